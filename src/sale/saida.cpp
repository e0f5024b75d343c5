/*
 * Keeps the exit counter and the backup reminder date, both in the row of a1 with the lowest
 * conta. Each function reads that row and updates it inside one transaction, and reports success
 * only if confirma also succeeds.
 */
#include "sale/saida.h"

#include "data/arquivos.h"
#include "data/banco.h"

SaidaRegistrada RegistraSaida(const QDate &hoje)
{
    SaidaRegistrada r;
    Banco b = AbreArquivo(Arquivo::Backup);
    Transacao t(b);
    auto q = b.consulta(QStringLiteral("SELECT rowid, conta, data FROM a1 ORDER BY conta LIMIT 1"));
    if (!t.iniciada() || !q || !q->next())
        return r;
    const qint64 linha = q->value(0).toLongLong();
    const qint64 conta = q->value(1).toLongLong();   // sem valor conta como 0
    r.lembrete = DataDoBanco(q->value(2));
    // Releases the SELECT so that its cursor is not open during the update and the commit.
    q.reset();
    r.contada = b.executa(QStringLiteral("UPDATE a1 SET conta = ? WHERE rowid = ?"), {conta + 1, linha})
        && t.confirma();
    // Independent of contada: a reminder dated today or earlier is due even if the count was not
    // saved.
    r.mostraLembrete = r.lembrete.isValid() && r.lembrete <= hoje;
    return r;
}

bool GravaDataLembrete(int dias, const QDate &hoje)
{
    Banco b = AbreArquivo(Arquivo::Backup);
    Transacao t(b);
    auto q = b.consulta(QStringLiteral("SELECT rowid FROM a1 ORDER BY conta LIMIT 1"));
    if (!t.iniciada() || !q || !q->next())
        return false;
    const qint64 linha = q->value(0).toLongLong();
    q.reset();
    return b.executa(QStringLiteral("UPDATE a1 SET data = ? WHERE rowid = ?"), {DataParaBanco(hoje.addDays(dias)), linha})
        && t.confirma();
}
