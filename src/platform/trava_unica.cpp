/*
 * Keeps one copy running with a non-blocking flock on a file each object opens once. Closing the
 * descriptor in the destructor gives the lock up, so the object must live as long as the lock is
 * wanted.
 */
#include "platform/trava_unica.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
void (*antesDePrender)() = nullptr;
}

void DefineAntesDePrenderTrava(void (*antes)()) { antesDePrender = antes; }

TravaUnica::TravaUnica(const QString &caminho) : caminho_(caminho) {}

TravaUnica::~TravaUnica()
{
    if (descritor_ >= 0)
        close(descritor_);
}

bool TravaUnica::prende()
{
    if (descritor_ < 0) {
        // Nunca truncado nem apagado; sem herança: um programa iniciado daqui não a segura.
        descritor_ = open(QFile::encodeName(caminho_).constData(),
                          O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (descritor_ < 0)
            return true;
    }
    if (antesDePrender)
        antesDePrender();
    int rc;
    // A signal only repeats the attempt.
    do
        rc = flock(descritor_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    // EWOULDBLOCK means another holder.
    return rc == 0 || errno != EWOULDBLOCK;
}
