/*
 * Empties five tables, reached from one connection by attaching the other database files, so that
 * a single transaction covers them all, and ends the program only after that transaction has
 * committed.
 */
#include "cashbook/zeramovimento.h"

#include "common/mensagens.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/terminador.h"

bool EsvaziaMovimento()
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    if (!b.aberto() || !b.anexa(Arquivo::Contas, "contas") || !b.anexa(Arquivo::Total, "total")
        || !b.anexa(Arquivo::Vendas, "vendas") || !b.anexa(Arquivo::Movi, "movi"))
        return false;
    Transacao t(b);
    if (!t.iniciada())
        return false;
    // Leaving this loop before confirma() keeps none of the deletions, not even those of tables
    // already emptied.
    for (const char *tabela : {"main.Cada", "contas.Cada", "total.TOTAL", "vendas.cada", "movi.MOVI"})
        if (!b.executa(QStringLiteral("DELETE FROM ") + QLatin1String(tabela)))
            return false;
    return t.confirma();
}

void ZeraMovimento()
{
    if (!Mensagens::perguntaExclusao(QStringLiteral("Confirma exclusão?")))
        return;
    if (!EsvaziaMovimento()) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    Mensagens::mostra(QStringLiteral("Operação realizada."));
    Terminador::encerra();
}
