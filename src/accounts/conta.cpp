/*
 * Reads and writes the accounts kept in table Cada, and reads name lists from other files. List
 * reads pass through LeLinhas, which returns a reading state beside the rows, so an empty list can
 * be told from a failed read. Searches are built as a FROM/WHERE fragment with its bound values,
 * which can be read whole here or paged and summed elsewhere. IncluiConta picks the code and
 * writes the account and the day's record in one transaction.
 */
#include "accounts/conta.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlRecord>

// ContaDaLinha reads these columns by position, 0 to 15. A column added, removed or moved here
// needs the same change there, or the fields receive each other's values.
const QString ColunasConta = QStringLiteral("CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX, VP, DVP, PG");

Conta ContaDaLinha(const QSqlQuery &q)
{
    Conta c;
    c.codigo = TextoDoBanco(q.value(0));
    c.d1 = TextoDoBanco(q.value(1));
    c.d2 = DataDoBanco(q.value(2));
    c.d3 = DataDoBanco(q.value(3));
    c.d4 = TextoDoBanco(q.value(4));
    c.d5 = ValorDoBanco(q.value(5));
    c.d6 = TextoDoBanco(q.value(6));
    c.d7 = TextoDoBanco(q.value(7));
    c.d8 = TextoDoBanco(q.value(8));
    c.d9 = TextoDoBanco(q.value(9));
    c.d10 = TextoDoBanco(q.value(10));
    c.nome = TextoDoBanco(q.value(11));
    c.bx = TextoDoBanco(q.value(12));
    c.vp = ValorDoBanco(q.value(13));
    c.dvp = TextoDoBanco(q.value(14));
    c.pg = DataDoBanco(q.value(15));
    return c;
}

bool LeituraAvisada(Leitura estado)
{
    return estado == Leitura::Bloqueada || (estado == Leitura::Falhou && FalhaDeArquivo());
}

namespace {

const QString &Colunas = ColunasConta;

Leitura EstadoDoErro(const Banco &b) { return b.bloqueado() ? Leitura::Bloqueada : Leitura::Falhou; }

// Lê todas as linhas da consulta até o fim (nenhuma instrução fica aberta).
template <class Lista, class Converte>
Leitura LeLinhas(const char *arquivo, const QString &sql, const QVariantList &valores, Lista &lista, Converte converte)
{
    // A file that does not open is reported as Falhou; Bloqueada can only come from a connection
    // that opened and then failed in the query or while reading rows.
    Banco b = AbreArquivo(arquivo);
    if (!b.aberto())
        return Leitura::Falhou;
    auto q = b.consulta(sql, valores);
    if (!q)
        return EstadoDoErro(b);
    while (q->next())
        lista.append(converte(*q));
    // next() returns false both at the end and on an error, and this check tells them apart. On an
    // error the rows already read stay in the list, so callers must look at the state first.
    if (!b.leuTudo(*q))
        return EstadoDoErro(b);
    return Leitura::Lida;
}

ContasLidas LeContas(const char *arquivo, const QString &sql, const QVariantList &valores)
{
    ContasLidas r;
    r.estado = LeLinhas(arquivo, sql, valores, r.contas, ContaDaLinha);
    return r;
}

QString Ignorando(const QString &sql) { return sql.arg(QLatin1String(Colacao)); }

// Returns false both when the code is absent and when the count could not be read; callers must
// test falhou before taking false as "free".
bool CodigoExiste(Banco &b, const QString &codigo, bool &falhou)
{
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM Cada WHERE CODIGO = ?"), {codigo});
    falhou = !v.has_value();
    return v && v->toLongLong() > 0;
}

}

NomesLidos NomesDaConsulta(const char *arquivo, const QString &sql, const QVariantList &valores)
{
    NomesLidos r;
    r.estado = LeLinhas(arquivo, sql, valores, r.nomes, [](const QSqlQuery &q) { return TextoDoBanco(q.value(0)); });
    return r;
}

// Each optional condition adds its placeholder and its value together, which keeps the two in the
// same order. With only de and pessoa set, the text ends in "BX = ? AND D3 >= ? AND D9 = ?" and
// the values are situation, date, name. An unset optional adds nothing, but one holding "" still
// filters for an empty column.
SelecaoContas SelecaoPorVencimento(const FiltroContas &f)
{
    SelecaoContas s{QStringLiteral("FROM Cada WHERE D3 IS NOT NULL AND D3 <> '' AND BX = ?"), {f.situacao}};
    if (f.de.isValid()) {
        s.origem += QStringLiteral(" AND D3 >= ?");
        s.valores << DataParaBanco(f.de);
    }
    if (f.ate.isValid()) {
        s.origem += QStringLiteral(" AND D3 <= ?");
        s.valores << DataParaBanco(f.ate);
    }
    if (f.operacao) {
        s.origem += QStringLiteral(" AND D1 = ?");
        s.valores << *f.operacao;
    }
    if (f.plano) {
        s.origem += QStringLiteral(" AND D8 = ?");
        s.valores << *f.plano;
    }
    if (f.pessoa) {
        s.origem += QStringLiteral(" AND D9 = ?");
        s.valores << *f.pessoa;
    }
    return s;
}

SelecaoContas SelecaoPorDocumento(const QString &documento)
{
    return {Ignorando(QStringLiteral("FROM Cada WHERE D4 = ? COLLATE %1 AND BX = ?")), {documento, Aberta}};
}

namespace {
// As contas da seleção, lidas de uma vez, por vencimento.
ContasLidas LeSelecao(const SelecaoContas &s)
{
    // rowid breaks ties, so accounts due on the same day keep a stable order.
    return LeContas(Arquivo::Contas,
                    QStringLiteral("SELECT ") + Colunas + QLatin1Char(' ') + s.origem
                        + QStringLiteral(" ORDER BY D3, rowid"),
                    s.valores);
}
}

ContasLidas ContasPorVencimento(const FiltroContas &f) { return LeSelecao(SelecaoPorVencimento(f)); }

ContasLidas ContasPorDocumento(const QString &documento) { return LeSelecao(SelecaoPorDocumento(documento)); }

ContasLidas ContasVencendoEm(const QString &operacao, const QDate &dia)
{
    // Codes are sorted as numbers: as text, "1000000" would come before "999999".
    return LeContas(Arquivo::Contas,
                    QStringLiteral("SELECT ") + Colunas
                        + QStringLiteral(" FROM Cada WHERE D3 = ? AND D1 = ? AND BX = ? "
                                         "ORDER BY CAST(CODIGO AS INTEGER), CODIGO"),
                    {DataParaBanco(dia), operacao, Aberta});
}

Busca<Conta> ContaPorCodigo(const QString &codigo)
{
    Banco b = AbreArquivo(Arquivo::Contas);
    return BuscaPrimeiraLinha(
        b, QStringLiteral("SELECT ") + Colunas + QStringLiteral(" FROM Cada WHERE CODIGO = ? ORDER BY rowid LIMIT 1"),
        {codigo}, ContaDaLinha);
}

Relancamento UltimaConta()
{
    Relancamento r;
    Banco b = AbreArquivo(Arquivo::Contas);
    if (!b.aberto()) {
        r.estado = Leitura::Falhou;
        return r;
    }
    // O maior código pela mesma regra da numeração (como número).
    auto q = b.consulta(QStringLiteral("SELECT ") + Colunas
                        + QStringLiteral(" FROM Cada ORDER BY CAST(CODIGO AS INTEGER) DESC, CODIGO DESC LIMIT 1"));
    if (!q) {
        r.estado = EstadoDoErro(b);
        return r;
    }
    // No row and no error means an empty table: ultima stays unset and the numbering below still
    // runs.
    if (q->next()) {
        r.ultima = ContaDaLinha(*q);
    } else if (!b.leuTudo(*q)) {
        r.estado = EstadoDoErro(b);
        return r;
    }
    // Releases the finished query before the next one runs on the same connection.
    q.reset();
    if (const auto proximo = ProximoCodigoConta(b))
        r.proximoCodigo = *proximo;
    else
        r.estado = EstadoDoErro(b);
    return r;
}

std::optional<QString> ProximoCodigoConta(Banco &banco) { return ProximoCodigo(banco, Arquivo::Contas); }

QString CodigoSeisDigitos(const QString &texto)
{
    bool numero = !texto.isEmpty();
    // Digits are checked one by one because toLongLong would also accept a sign or surrounding
    // spaces, as in "-7" or " 7".
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            numero = false;
    if (!numero)
        return texto;
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    // A run of digits too long for 64 bits fails the conversion and is returned as typed.
    return ok ? CodigoNaLargura(n, 6) : texto;
}

ResultadoInclusao IncluiConta(const Conta &c, const QString &codigoNaTela, const QDate &hoje)
{
    // The state starts as Falhou, so each bare return below reports failure and leaves the
    // transaction unconfirmed.
    ResultadoInclusao r;
    Banco b = AbreArquivo(Arquivo::Contas);
    // dt is attached before the transaction begins, so both inserts belong to the same one.
    if (!b.aberto() || !b.anexa(Arquivo::Dt, "dt"))
        return r;
    Transacao t(b);
    if (!t.iniciada())
        return r;
    bool falhou = false;
    if (!codigoNaTela.isEmpty() && CodigoExiste(b, codigoNaTela, falhou)) {
        r.estado = ResultadoInclusao::Estado::JaIncluida;
        return r;
    }
    if (falhou)
        return r;
    const auto codigo = ProximoCodigoConta(b);
    if (!codigo)
        return r;
    if (CodigoExiste(b, *codigo, falhou)) {
        r.estado = ResultadoInclusao::Estado::CodigoOcupado;
        return r;
    }
    if (falhou)
        return r;
    // BX is written as Aberta whatever c.bx holds, and c.codigo is ignored in favour of the code
    // chosen above. VP, DVP and PG are left out, since they belong to the later settlement.
    const bool gravou = b.executa(
        QStringLiteral("INSERT INTO Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {*codigo, c.d1, DataParaBanco(c.d2), DataParaBanco(c.d3), c.d4, ValorParaBanco(c.d5), c.d6, c.d7, c.d8,
         c.d9, c.d10, c.nome, Aberta});
    if (!gravou || !b.executa(QStringLiteral("INSERT INTO dt.Dt (Dt) VALUES (?)"), {DataParaBanco(hoje)}))
        return r;
    if (!t.confirma())
        return r;
    r.estado = ResultadoInclusao::Estado::Gravada;
    r.codigo = *codigo;
    return r;
}

ResultadoExclusaoBaixadas ApagaContasBaixadas()
{
    ResultadoExclusaoBaixadas r;
    Banco b = AbreArquivo(Arquivo::Contas);
    if (!b.aberto())
        return r;
    // Uma instrução só: ou todas as baixadas saem, ou nenhuma.
    auto q = b.consulta(QStringLiteral("DELETE FROM Cada WHERE BX = ?"), {Baixada});
    if (!q)
        return r;
    // True means the statement ran, even if no account was settled and quantas is 0.
    r.apagou = true;
    r.quantas = q->numRowsAffected();
    return r;
}

NomesLidos NomeEmpresa()
{
    NomesLidos r = NomesDaConsulta(Arquivo::C15, Ignorando(QStringLiteral("SELECT NOME FROM C15 ORDER BY NOME COLLATE %1, rowid LIMIT 1")));
    return r;
}

NomesLidos NomesPessoas(const QString &operacao)
{
    // Only the exact text of Pagar selects the suppliers; another value reads the customers.
    const char *arquivo = operacao == Pagar ? Arquivo::Cadafor : Arquivo::Cada;
    return NomesDaConsulta(arquivo, Ignorando(QStringLiteral("SELECT A1 FROM Cada ORDER BY A1 COLLATE %1, rowid")));
}

NomesLidos ProcuraClientes(const QString &parte)
{
    // The test A1 <> '' also drops null names, because a comparison with NULL is not true in SQL.
    return NomesDaConsulta(Arquivo::Cada,
                   Ignorando(QStringLiteral("SELECT A1 FROM Cada WHERE A1 <> '' AND CONTEM(A1, ?) "
                                            "ORDER BY A1 COLLATE %1, rowid")),
                   {parte.trimmed()});
}
