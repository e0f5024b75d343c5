/*
 * Resolves the program's data folder anew on each call, taking the folder set in code first, then
 * the environment variable, then the home default.
 */
#include "platform/pasta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
QString definida;

void GaranteExiste(const QString &pasta)
{
    QDir d(pasta);
    // An existing folder keeps its permissions; only one created here is restricted to its owner.
    if (d.exists())
        return;
    d.mkpath(QStringLiteral("."));
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
}

QString PastaPrograma()
{
    QString pasta = definida;
    if (pasta.isEmpty())
        pasta = qEnvironmentVariable("ORVIK_PASTA");
    if (pasta.isEmpty())
        pasta = QDir::homePath() + QStringLiteral("/.local/share/orvik");
    // A relative path is resolved against the current working directory.
    pasta = QDir::cleanPath(QDir(pasta).absolutePath());
    GaranteExiste(pasta);
    return pasta;
}

QString CaminhoNaPasta(const QString &nome) { return PastaPrograma() + QLatin1Char('/') + nome; }

void DefinePastaPrograma(const QString &pasta) { definida = pasta; }

QString PastaExecutavel() { return QCoreApplication::applicationDirPath(); }
