#include "admin/senhas.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/segredo.h"

#include <QMap>

#include <optional>

namespace {

const QMap<QString, QString> &Areas()
{
    static const QMap<QString, QString> areas = {
        {QStringLiteral("A2"), QStringLiteral("Cadastro")}, {QStringLiteral("A3"), QStringLiteral("Contas")},
        {QStringLiteral("A5"), QStringLiteral("Cadafor")},  {QStringLiteral("A10"), QStringLiteral("ESTOQUE")},
        {QStringLiteral("A19"), QStringLiteral("CAIXA")},   {QStringLiteral("A20"), QStringLiteral("MAPA")},
    };
    return areas;
}

// O valor guardado na coluna da área; nada quando nulo, sem linha ou ilegível.
std::optional<QString> Guardado(const QString &campo)
{
    if (!CampoDeArea(campo))
        return std::nullopt;
    Banco b = AbreArquivo(Arquivo::Cdse);
    // O nome da coluna vem da lista fixa acima.
    const auto v = b.valor(QStringLiteral("SELECT %1 FROM CDSEN WHERE CODIGO = ?").arg(campo), {QStringLiteral("1")});
    if (!v || v->isNull())
        return std::nullopt;
    return v->toString();
}

}

bool CampoDeArea(const QString &campo) { return Areas().contains(campo); }

QString JanelaDaArea(const QString &campo) { return Areas().value(campo); }

SituacaoArea SituacaoDaArea(const QString &campo)
{
    const auto g = Guardado(campo);
    if (!g)
        return SituacaoArea::Indisponivel;
    return g->isEmpty() ? SituacaoArea::Livre : SituacaoArea::Protegida;
}

bool ConfereSenhaArea(const QString &campo, const QString &digitado)
{
    const auto g = Guardado(campo);
    if (!g || g->isEmpty())
        return false;
    return ConfereSegredo(digitado.toUpper(), *g);
}
