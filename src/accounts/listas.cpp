/*
 * Reads and edits the three name lists through one shared path. A ListaConta value picks the
 * database file and, separately, the editor title. Insert and delete both go through NaLista,
 * which opens the file, starts a transaction, looks up an equal name and passes the result to a
 * lambda that decides whether to write. Only a successful write is committed.
 */
#include "accounts/listas.h"

#include "data/arquivos.h"
#include "data/banco.h"

namespace {

const char *ArquivoDaLista(ListaConta lista)
{
    switch (lista) {
    case ListaConta::Plano: return Arquivo::C6;
    case ListaConta::Tipo: return Arquivo::C7;
    case ListaConta::Historico: return Arquivo::C8;
    }
    // A value outside the three enumerators falls back to the plan file, while TituloDaLista gives
    // it an empty title.
    return Arquivo::C6;
}

ResultadoLista Erro(const Banco &b)
{
    ResultadoLista r;
    r.estado = b.bloqueado() ? ResultadoLista::Estado::Bloqueado : ResultadoLista::Estado::Falhou;
    return r;
}

// With several equal names stored, the lowest rowid wins, so repeated lookups settle on the same
// row.
const QString ProcuraIgual =
    QStringLiteral("SELECT rowid, A1 FROM A1 WHERE A1 = ? COLLATE %1 ORDER BY rowid LIMIT 1").arg(QLatin1String(Colacao));

}

QString TituloDaLista(ListaConta lista)
{
    switch (lista) {
    case ListaConta::Plano: return QStringLiteral("CADASTRO DE PLANO DE CONTAS");
    case ListaConta::Tipo: return QStringLiteral("CADASTRO DE TIPO");
    case ListaConta::Historico: return QStringLiteral("CADASTRO DE HISTÓRICOS");
    }
    return {};
}

std::optional<ListaConta> ListaDoTitulo(const QString &titulo)
{
    for (ListaConta l : {ListaConta::Plano, ListaConta::Tipo, ListaConta::Historico})
        if (titulo == TituloDaLista(l))
            return l;
    return std::nullopt;
}

NomesLidos NomesDaLista(ListaConta lista)
{
    return NomesDaConsulta(ArquivoDaLista(lista),
                           QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE %1, rowid").arg(QLatin1String(Colacao)));
}

namespace {

// O nome igual guardado (sem distinguir maiúsculas): a linha e o texto como está.
struct Igual {
    qint64 linha;
    QString nome;
};

// Procura o nome igual numa transação e deixa a escrita à ação, que devolve o nome
// afetado (nada para não fazer nada) e confirma só quando a escrita deu certo.
template <class Acao>
ResultadoLista NaLista(ListaConta lista, const QString &nome, Acao acao)
{
    // From here on, an early plain return means nothing to do; real failures leave through Erro,
    // which tells a locked file from other errors.
    ResultadoLista r;
    r.estado = ResultadoLista::Estado::NadaAFazer;
    if (nome.isEmpty())
        return r;
    Banco b = AbreArquivo(ArquivoDaLista(lista));
    if (!b.aberto())
        return Erro(b);
    Transacao t(b);
    if (!t.iniciada())
        return Erro(b);
    auto q = b.consulta(ProcuraIgual, {nome});
    if (!q)
        return Erro(b);
    // A false next() can mean no row or a broken read. leuTudo separates them; otherwise a failed
    // read would pass for a missing name and the insert could add a duplicate.
    std::optional<Igual> igual;
    if (q->next())
        igual = Igual{q->value(0).toLongLong(), TextoDoBanco(q->value(1))};
    else if (!b.leuTudo(*q))
        return Erro(b);
    // The lookup ends before the write starts on the same connection; igual already holds its own
    // row number and text.
    q.reset();
    bool escreveu = true;
    const std::optional<QString> afetado = acao(b, igual, escreveu);
    if (!afetado)
        return r;
    if (!escreveu || !t.confirma())
        return Erro(b);
    r.estado = ResultadoLista::Estado::Feito;
    r.nome = *afetado;
    return r;
}

}

ResultadoLista IncluiNomeNaLista(ListaConta lista, const QString &nome)
{
    return NaLista(lista, nome, [&nome](Banco &b, const std::optional<Igual> &igual, bool &escreveu) -> std::optional<QString> {
        // With "Luz" stored, including "LUZ" finds a match and writes nothing.
        if (igual)
            return std::nullopt;
        escreveu = b.executa(QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"), {nome});
        return nome;
    });
}

ResultadoLista ApagaNomeDaLista(ListaConta lista, const QString &nome)
{
    return NaLista(lista, nome, [](Banco &b, const std::optional<Igual> &igual, bool &escreveu) -> std::optional<QString> {
        if (!igual)
            return std::nullopt;
        // Deleting by rowid removes just the matched row, even if another equal name exists.
        escreveu = b.executa(QStringLiteral("DELETE FROM A1 WHERE rowid = ?"), {igual->linha});
        return igual->nome;
    });
}
