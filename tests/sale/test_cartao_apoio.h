/*
 * Prepares the product, card and card item files for the tests and reads back what was saved. The
 * Poe functions write rows directly by SQL, without passing through the sale code, so a test can
 * set up states of its own choosing; Linhas, Conta and SituacaoGravada check the outcome the same
 * way. Each helper opens its own Banco for the call. GravaSemEsperar goes further and uses a
 * separate Qt connection, to find out whether a file is locked.
 */
#pragma once
#include "fixture.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/cartoes.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

// Montagem dos arquivos de cartões e produtos para os testes de cartões e do terminal.
namespace ApoioCartao {

// Reads a value written as in the program, so the text must be one that LeValor accepts.
inline Moeda M(const char *texto) { return LeValor(QString::fromUtf8(texto)).value(); }

// Fills up to 29 characters with spaces: "PAO" gets 26 of them. A longer text is not cut.
inline QString Descricao(const QString &texto) { return texto.leftJustified(29, QLatin1Char(' ')); }

inline void PoeProduto(const QString &a1, const QString &a2, const QString &a8, std::optional<Moeda> a21)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A21) VALUES (?, ?, ?, ?)"),
                          {a1, a2, Descricao(a8), ValorParaBanco(a21)}))
        << b.erro().toStdString();
}

inline void PoeMuitosProdutos(int quantos)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    // One transaction covers all the rows, which is much faster in SQLite than a commit per
    // insert. If an insert fails, the ASSERT leaves the function before confirma.
    Transacao t(b);
    for (int i = 1; i <= quantos; ++i)
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A21) VALUES (?, ?, ?, ?)"),
                              {CodigoNaLargura(i, 13), QString::number(i), Descricao(QStringLiteral("PRODUTO %1").arg(i)),
                               ValorParaBanco(M("1"))}));
    ASSERT_TRUE(t.confirma());
}

// Grava numa transação por outra conexão que não espera trava nenhuma: falha na hora se
// alguém segura o arquivo.
inline QString GravaSemEsperar(const QString &caminho, const QString &sql)
{
    // Qt keeps connections by name, so the name is released at the end and can be used again by
    // the next call.
    const QString nome = QStringLiteral("outra_conexao");
    QString erro;
    {
        // The inner block makes db and q end before removeDatabase, which requires that no object
        // still use the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(caminho);
        // With a timeout of zero SQLite reports a busy file at once, where it would otherwise wait
        // for the lock.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open())
            erro = db.lastError().text();
        QSqlQuery q(db);
        // BEGIN IMMEDIATE asks for the write lock straight away, so a busy file shows up before
        // the SQL runs. After the first error the remaining commands are skipped and that error is
        // returned; an empty text means it was saved.
        for (const QString &s : {QStringLiteral("BEGIN IMMEDIATE"), sql, QStringLiteral("COMMIT")})
            if (erro.isEmpty() && !q.exec(s))
                erro = q.lastError().text();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return erro;
}

inline void PoeCartao(const QString &numero, const QString &situacao)
{
    Banco b = AbreArquivo(Arquivo::Cartao);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO a1 (A1, A2) VALUES (?, ?)"), {numero, situacao}));
}

// Returns the row id of the new item, or 0 if the insert failed. EXPECT is used because ASSERT
// needs a function that returns void.
inline qint64 PoeItem(const QString &cartao, const QString &ite, Moeda quantidade, const QString &codigo,
                      const QString &descricao, Moeda unitario, Moeda total)
{
    Banco b = AbreArquivo(Arquivo::Cartao1);
    auto q = b.consulta(QStringLiteral("INSERT INTO a1 (VENDA, ITE, A1, A2, A3, A4, A5) VALUES (?,?,?,?,?,?,?)"),
                        {cartao, ite, ValorParaBanco(quantidade), codigo, descricao, ValorParaBanco(unitario),
                         ValorParaBanco(total)});
    EXPECT_TRUE(q.has_value());
    return q ? q->lastInsertId().toLongLong() : 0;
}

// Todas as linhas de uma consulta, para conferir o que ficou gravado.
inline QList<QVariantList> Linhas(const char *arquivo, const QString &sql, const QVariantList &valores = {})
{
    Banco b = AbreArquivo(arquivo);
    QList<QVariantList> linhas;
    auto q = b.consulta(sql, valores);
    EXPECT_TRUE(q.has_value()) << b.erro().toStdString();
    // EXPECT marks the failure but does not stop, so the empty result has to be handled before it
    // is read.
    if (!q)
        return linhas;
    while (q->next()) {
        QVariantList l;
        for (int i = 0; i < q->record().count(); ++i)
            l << q->value(i);
        linhas << l;
    }
    return linhas;
}

inline qint64 Conta(const char *arquivo, const QString &sql, const QVariantList &valores = {})
{
    Banco b = AbreArquivo(arquivo);
    const auto v = b.valor(sql, valores);
    EXPECT_TRUE(v.has_value());
    // A failure gives -1, which cannot be taken for a count of zero.
    return v ? v->toLongLong() : -1;
}

inline QString SituacaoGravada(const QString &numero)
{
    Banco b = AbreArquivo(Arquivo::Cartao);
    const auto v = b.valor(QStringLiteral("SELECT A2 FROM a1 WHERE A1 = ?"), {numero});
    // A marker that differs from the real situations, so a failed read does not pass for an empty
    // one.
    return v ? TextoDoBanco(*v) : QStringLiteral("<falhou>");
}

}
