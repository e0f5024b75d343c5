/*
 * Writes bytes to a character device or FIFO through a replaceable port. Callers reach it by
 * PortaDispositivoAtual, which prefers the installed object and otherwise uses one built on first
 * use; the installed pointer is not owned, so it must outlive its use.
 */
#include "platform/dispositivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
class PortaSistema : public PortaDispositivo {
public:
    bool escreve(const QString &caminho, const QByteArray &dados) override
    {
        const QByteArray nome = caminho.toLocal8Bit();
        // Sem bloquear na abertura: uma linha serial sem portadora não trava a venda.
        const int fd = ::open(nome.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return false;
        struct stat st {};
        // Checked on the open descriptor rather than the path, so the object tested is the one
        // written to.
        if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
            ::close(fd);
            return false;
        }
        qsizetype feito = 0;
        int tentativas = 0;
        while (feito < dados.size()) {
            const ssize_t n = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
            if (n > 0) {
                feito += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // The count covers the whole write and is not reset by progress: at most 199 pauses of
            // 5 ms, about one second.
            if (n < 0 && errno == EAGAIN && ++tentativas < 200) {
                ::usleep(5000);
                continue;
            }
            break;
        }
        ::close(fd);
        return feito == dados.size();
    }
};

PortaDispositivo *instalada = nullptr;
}

PortaDispositivo &PortaDispositivoAtual()
{
    static PortaSistema sistema;
    return instalada ? *instalada : sistema;
}

void DefinePortaDispositivo(PortaDispositivo *porta) { instalada = porta; }
