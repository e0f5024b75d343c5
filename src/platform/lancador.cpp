/*
 * Starts neighbouring programs and opens pages or folders through a replaceable launcher. The free
 * functions validate their argument first and only then call LancadorAtual, so an installed
 * substitute receives just the requests that passed. A true result means the request was handed
 * over, not that the program or page finished well.
 */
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

namespace {
// Checking and opening both parse through here, so the address opened is the one that was checked.
QUrl UrlDe(const QString &endereco) { return QUrl(endereco.trimmed(), QUrl::StrictMode); }
}

bool EnderecoHttps(const QString &endereco)
{
    const QUrl url = UrlDe(endereco);
    // QUrl lowercases the scheme, so an address typed with HTTPS also passes.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool AbreEnderecoHttps(const QString &endereco)
{
    if (!EnderecoHttps(endereco))
        return false;
    return LancadorAtual().abreUrl(UrlDe(endereco));
}

bool AbrePastaLocal(const QString &pasta)
{
    if (!QFileInfo(pasta).isDir())
        return false;
    return LancadorAtual().abreUrl(QUrl::fromLocalFile(pasta));
}
