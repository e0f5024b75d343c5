/*
 * Support for the closing tests: it fills the data files, reads them back and drives windows. The
 * record helpers open the file they need for the length of the call, so no connection is left
 * holding it between steps. OutraConexao does the opposite, keeping a second SQLite connection
 * open for as long as the object lives. Money is written through ValorParaBanco, so tests pass
 * ordinary values.
 */
#include "apoio.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/pasta.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace Apoio {

// A failed insert returns from this helper only, and the test goes on. The description is filled
// with spaces to 29 characters; a longer one isn't cut.
void CriaProduto(const QString &a1, const QString &a2, const QVariant &estoque)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A35) VALUES (?, ?, ?, ?)"),
                          {a1, a2, QStringLiteral("PRODUTO %1").arg(a2).leftJustified(29), estoque}));
}

QVariant Estoque(const QString &a1)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    // A null result can mean a null stock, no such product or a failed query.
    return b.valor(QStringLiteral("SELECT A35 FROM esto WHERE A1 = ?"), {a1}).value_or(QVariant());
}

void CriaCartao(const QString &numero, const QString &situacao)
{
    Banco b = AbreArquivo(Arquivo::Cartao);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO a1 (A1, A2) VALUES (?, ?)"), {numero, situacao}));
}

// Returns the id of the new row, or -1 if the insert fails. EXPECT is used because ASSERT needs a
// function that returns void. The total is worked out here: 2 at 2,50 is saved as 5,00.
qint64 CriaItemCartao(const QString &cartao, const QString &codigo, const QString &descricao, Moeda qtd, Moeda preco)
{
    Banco b = AbreArquivo(Arquivo::Cartao1);
    auto q = b.consulta(QStringLiteral("INSERT INTO a1 (VENDA, ITE, A1, A2, A3, A4, A5) VALUES (?, '1', ?, ?, ?, ?, ?)"),
                        {cartao, ValorParaBanco(qtd), codigo, descricao, ValorParaBanco(preco),
                         ValorParaBanco(qtd * preco)});
    EXPECT_TRUE(q.has_value());
    return q ? q->lastInsertId().toLongLong() : -1;
}

QString SituacaoCartao(const QString &numero)
{
    Banco b = AbreArquivo(Arquivo::Cartao);
    return TextoDoBanco(b.valor(QStringLiteral("SELECT A2 FROM a1 WHERE A1 = ?"), {numero}).value_or(QVariant()));
}

int ItensNoCartao(const QString &numero)
{
    Banco b = AbreArquivo(Arquivo::Cartao1);
    // A failed query also gives 0, so an expected 0 doesn't prove by itself that the file could be
    // read.
    return b.valor(QStringLiteral("SELECT count(*) FROM a1 WHERE VENDA = ?"), {numero}).value_or(0).toInt();
}

void CriaCliente(const QString &codigo, const QString &nome, const QString &dia, const QString &limite,
                 const QString &autorizado1, const QString &autorizado2, const QString &obs)
{
    Banco b = AbreArquivo(Arquivo::Cada);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1, A3, A5, A28, A29, A30) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {codigo, nome, dia, limite, autorizado1, autorizado2, obs}));
}

void CriaConta(const QString &codigo, const QString &d1, const QString &nome, Moeda valor, const QString &bx)
{
    Banco b = AbreArquivo(Arquivo::Contas);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX) VALUES (?, ?, ?, ?, ?)"),
                          {codigo, d1, ValorParaBanco(valor), nome, bx}));
}

LinhaVenda Linha(const QString &item, const QString &qtd, const QString &descricao, const QString &unitario,
                 const QString &subtotal, const QString &a1, const QString &a2)
{
    LinhaVenda l;
    l.item = item;
    l.quantidade = qtd;
    l.descricao = descricao;
    l.unitario = unitario;
    l.subtotal = subtotal;
    l.codigoInterno = a1;
    l.codigo = a2;
    return l;
}

void VendaDeTres(VendaAtual &v)
{
    // The newest item comes first. The figures set below must agree with these lines: 0,5 + 2 + 1
    // = 3,5 units and 10,00 + 5,00 + 2,50 = 17,50, with 0003 as the latest item number.
    v.linhas = {
        Linha(QStringLiteral("0003"), QStringLiteral("0,500"), QStringLiteral("QUEIJO"), QStringLiteral("20,00"),
              QStringLiteral("10,00"), QStringLiteral("0000000000003"), QStringLiteral("789003")),
        Linha(QStringLiteral("0002"), QStringLiteral("2,000"), QStringLiteral("LEITE"), QStringLiteral("2,50"),
              QStringLiteral("5,00"), QStringLiteral("0000000000002"), QStringLiteral("789002")),
        Linha(QStringLiteral("0001"), QStringLiteral("1"), QStringLiteral("PÃO FRANCÊS"), QStringLiteral("2,50"),
              QStringLiteral("2,50"), QStringLiteral("0000000000001"), QStringLiteral("789001")),
    };
    v.A4 = QStringLiteral("0003");
    v.item = QStringLiteral("3,5");
    v.A6 = QStringLiteral("17,50");
}

QList<QVariantMap> Linhas(const char *arquivo, const QString &tabela)
{
    Banco b = AbreArquivo(arquivo);
    QList<QVariantMap> linhas;
    auto q = b.consulta(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabela));
    // A missing table gives the same empty list as a table without rows, and Conta then returns 0
    // for both.
    if (!q)
        return linhas;
    while (q->next()) {
        QVariantMap m;
        const QSqlRecord r = q->record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), q->value(i));
        linhas << m;
    }
    return linhas;
}

int Conta(const char *arquivo, const QString &tabela) { return int(Linhas(arquivo, tabela).size()); }

OutraConexao::OutraConexao(const char *arquivo) : nome_(QStringLiteral("outra_conexao"))
{
    // The connection name is fixed, so two of these objects can't live at once: Qt would replace
    // the first connection with the second.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    db.setDatabaseName(CaminhoNaPasta(QString::fromLatin1(arquivo)));
    EXPECT_TRUE(db.open());
}

OutraConexao::~OutraConexao()
{
    {
        // The inner block destroys this handle before removeDatabase, as Qt warns that the
        // connection is still in use while a copy exists. The false argument avoids opening it
        // again just to close it.
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

bool OutraConexao::executa(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    const bool ok = q.exec(sql);
    // Frees the statement, not the transaction: after a BEGIN the lock remains until this
    // connection commits, rolls back or closes.
    q.finish();
    return ok;
}

void Mostra(QWidget &janela)
{
    janela.show();
    // Focus is given to fields of the active window, so tests that check it need the window
    // activated.
    janela.activateWindow();
    Processa();
}

void Foca(QWidget *campo)
{
    // The Tab reason makes the field react as it does to the keyboard; a QLineEdit, for one,
    // selects its text.
    campo->setFocus(Qt::TabFocusReason);
    Processa();
}

void Processa()
{
    // Handling one event can post others, so a single pass might leave some waiting.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

}
