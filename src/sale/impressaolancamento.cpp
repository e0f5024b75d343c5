/*
 * Sends the sale to the printer in text lines while it is still going on: a heading, two lines for
 * an item added and two for an item removed. Two tests on the configuration tell the caller
 * whether this printing applies. Each printing function opens its own job, writes its lines
 * through the same condensed-line helper and returns what closing the job gives, so no state is
 * left between calls.
 */
#include "sale/impressaolancamento.h"

#include "common/formatos.h"
#include "common/linhaimpressao.h"

namespace {

LinhaImpressao Linha(const QString &texto)
{
    LinhaImpressao l = LinhaImpressao::condensada();
    l.texto(texto);
    return l;
}

}

bool MomentoPorLancamento(const CopiaDadosCupom &config)
{
    return config.MomentoImpressao == QStringLiteral("A CADA LANÇAMENTO");
}

bool ImprimePorLancamento(const CopiaDadosCupom &config)
{
    // Both conditions must hold: with "JATO DE TINTA OU LASER" in Text9 nothing prints per item,
    // even when the moment is "A CADA LANÇAMENTO".
    return config.Text9 != QLatin1String("JATO DE TINTA OU LASER") && MomentoPorLancamento(config);
}

bool ImprimeCabecalhoCupom(const CopiaDadosCupom &config, const QDateTime &agora)
{
    ImpressaoMatricial job;
    job.escreve(Linha(QStringLiteral(" ")))
        .escreve(Linha(QStringLiteral("    ") + config.Text3))
        .escreve(Linha(QStringLiteral("    ") + config.Text4))
        .escreve(Linha(QStringLiteral("    ") + config.Text5))
        .escreve(Linha(QStringLiteral("    ")))
        .escreve(Linha(QStringLiteral("     Data: ") + DataBr(agora.date()) + QStringLiteral(" Hora: ")
                       + HoraBr(agora.time())))
        .escreve(Linha(QStringLiteral("    ")))
        .escreve(Linha(QStringLiteral("    Item  Produto    Qtda   Vlr.Unit.  Sub Total")))
        .escreve(Linha(QStringLiteral("  ")));
    return job.fecha();
}

bool ImprimeLancamento(const QString &item, const QString &descricao, const QString &unitarioCaixa,
                       const QString &quantidadeCaixa)
{
    const Moeda quantidade = LeValorOuZero(quantidadeCaixa);
    // Worked out again from the box texts instead of taken from the sale: "2,50" and "3,000" give
    // 7,50.
    const Moeda subtotal = LeValorOuZero(unitarioCaixa) * quantidade;
    ImpressaoMatricial job;
    job.escreve(Linha(QStringLiteral("    ") + item + QLatin1Char('-') + descricao));
    LinhaImpressao valores = Linha(QStringLiteral("    "));
    // The unit price goes out exactly as the box shows it, while quantity and subtotal both take
    // the money format.
    valores.texto(unitarioCaixa)
        .texto(QStringLiteral("  x "))
        .coluna(17)
        .texto(FormataMoeda(quantidade))
        .coluna(35)
        .texto(FormataMoeda(subtotal));
    job.escreve(valores);
    return job.fecha();
}

bool ImprimeRemocao(const LinhaVenda &linha)
{
    ImpressaoMatricial job;
    job.escreve(Linha(QStringLiteral("      REMOVIDO: ") + linha.descricao))
        .escreve(Linha(QStringLiteral("      (-) ") + linha.unitario));
    return job.fecha();
}
