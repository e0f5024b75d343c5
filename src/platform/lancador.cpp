#include "platform/lancador.h"

#include "platform/pasta.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {
class LancadorSistema : public Lancador {
public:
    bool iniciaPrograma(const QString &caminho, const QStringList &argumentos) override
    {
        return QProcess::startDetached(caminho, argumentos);
    }
    bool abreUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

Lancador *instalado = nullptr;
}

Lancador &LancadorAtual()
{
    static LancadorSistema sistema;
    return instalado ? *instalado : sistema;
}

void DefineLancador(Lancador *lancador) { instalado = lancador; }

bool IniciaProgramaVizinho(const QString &nome)
{
    const QFileInfo programa(PastaExecutavel() + QLatin1Char('/') + nome);
    if (!programa.exists() || !programa.isExecutable())
        return false;
    return LancadorAtual().iniciaPrograma(programa.absoluteFilePath(), {});
}

bool AbreEnderecoHttps(const QString &endereco)
{
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return false;
    return LancadorAtual().abreUrl(url);
}

bool AbrePastaLocal(const QString &pasta)
{
    if (!QFileInfo(pasta).isDir())
        return false;
    return LancadorAtual().abreUrl(QUrl::fromLocalFile(pasta));
}
