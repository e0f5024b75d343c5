/*
 * Gives the cashbook tests their data and their means of checking it: the CaixaTeste methods write
 * rows straight into the data files with SQL, without going through the windows, and read them
 * back as counts or text. Each method opens its own Banco and lets it go on return, so no
 * connection is held between calls. The inserts use ASSERT, which ends only the helper and not the
 * test that called it. Fotografa is separate and takes screenshots on request.
 */
#include "apoio.h"

#include "common/formatos.h"
#include "platform/segredo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

Moeda M(const char *texto) { return LeValorOuZero(QString::fromUtf8(texto)); }

// The values are bound in column order, which is not the parameter order: documento goes to A3,
// tipo to A4, valor to A5 and historico to A6.
void CaixaTeste::lancamento(const QDate &data, const QString &operacao, const char *valor, const QVariant &plano,
                            const QVariant &tipo, const QVariant &historico, const QVariant &documento)
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    // The code is taken on the same connection that inserts, and a missing one stops the helper
    // before it is dereferenced.
    const auto codigo = ProximoCodigo(b, Arquivo::Caixa);
    ASSERT_TRUE(codigo.has_value());
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO) VALUES (?,?,?,?,?,?,?,?)"),
                          {*codigo, DataParaBanco(data), operacao, documento, tipo, ValorParaBanco(M(valor)), historico,
                           plano}));
}

// Returns -1 when the query gives no value, so a failure is not mistaken for an empty table, which
// gives 0. The table name is joined into the text because SQL placeholders cannot stand for
// identifiers.
int CaixaTeste::linhasDe(const char *arquivo, const char *tabela)
{
    Banco b = AbreArquivo(arquivo);
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabela));
    return v ? v->toInt() : -1;
}

// A query that fails yields an empty list, just like one that finds no rows.
QList<QStringList> CaixaTeste::linhas(const char *arquivo, const QString &sql)
{
    Banco b = AbreArquivo(arquivo);
    auto q = b.consulta(sql);
    QList<QStringList> r;
    while (q && q->next()) {
        QStringList l;
        // NULL becomes "<nulo>" so that a test can tell it from an empty string, which toString()
        // would make identical.
        for (int i = 0; i < q->record().count(); ++i)
            l << (q->value(i).isNull() ? QStringLiteral("<nulo>") : q->value(i).toString());
        r << l;
    }
    return r;
}

void CaixaTeste::venda(const QDate &data, const QString &caixa, const QString &tipo, const char *valor)
{
    Banco b = AbreArquivo(Arquivo::Total);
    const auto codigo = ProximoCodigo(b, Arquivo::Total);
    ASSERT_TRUE(codigo.has_value());
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO TOTAL (codigo, DT, TL, cx, Tipo) VALUES (?,?,?,?,?)"),
                          {*codigo, DataParaBanco(data), ValorParaBanco(M(valor)), caixa, tipo}));
}

// Every item gets the same sale code and time, so tests can tell rows apart only by the values
// they pass in.
void CaixaTeste::itemVendido(const QDate &data, const QString &cod, const QString &produto, const char *qtda,
                             const char *preco, const QString &cliente, std::optional<Moeda> sub)
{
    Banco b = AbreArquivo(Arquivo::Vendas);
    const Moeda q = M(qtda), p = M(preco);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO cada (Codigo, VENDEDOR, CLIENTE, DATA, HORA, COD, PRODUTO, QTDA, "
                                         "VENDA, SUB) VALUES ('00000001', '', ?, ?, '10:00:00', ?, ?, ?, ?, ?)"),
                          {cliente.isNull() ? QStringLiteral("") : cliente, DataParaBanco(data), cod, produto,
                           ValorParaBanco(q), ValorParaBanco(p), ValorParaBanco(sub ? *sub : q * p)}));
}

// The caller chooses A2, while A1 comes from ProximoCodigo and the description is fixed.
void CaixaTeste::produto(const QString &a2, std::optional<Moeda> custo)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    const auto codigo = ProximoCodigo(b, Arquivo::Esto);
    ASSERT_TRUE(codigo.has_value());
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A36) VALUES (?,?,?,?)"),
                          {*codigo, a2, QStringLiteral("PRODUTO"), ValorParaBanco(custo)}));
}

void CaixaTeste::nomeNaLista(const char *arquivo, const QString &nome)
{
    Banco b = AbreArquivo(arquivo);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"), {nome}));
}

void CaixaTeste::cliente(const QString &codigo, const QString &nome)
{
    Banco b = AbreArquivo(Arquivo::Cada);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES (?,?)"), {codigo, nome}));
}

// An UPDATE, so the row with CODIGO '1' must already exist: with no such row the statement still
// succeeds and stores nothing. The text is written as given, so the caller passes it in its stored
// form.
void CaixaTeste::senhaSangria(const QString &guardada)
{
    Banco b = AbreArquivo(Arquivo::Cdse);
    ASSERT_TRUE(b.executa(QStringLiteral("UPDATE CDSEN SET A4 = ? WHERE CODIGO = '1'"), {guardada}));
}


// Does nothing unless CAIXA_TELA names a folder and the window is visible, so normal runs skip the
// wait. Call it from inside a running test, because current_test_info() is null elsewhere.
void Fotografa(QWidget &janela, const char *momento)
{
    const QString pasta = qEnvironmentVariable("CAIXA_TELA");
    if (pasta.isEmpty() || !janela.isVisible())
        return;
    // The capture takes the whole screen, so the window has to be on top.
    janela.raise();
    janela.activateWindow();
    // Só para a fotografia: dá tempo ao servidor de mostrar a janela pintada.
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QString nome = pasta + QLatin1Char('/') + QString::fromLatin1(janela.metaObject()->className()) + QLatin1Char('_')
        + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) + QLatin1Char('_')
        + QLatin1String(momento) + QStringLiteral(".png");
    // Waits for the command to finish, and its result is ignored, so a machine without "import"
    // does not fail the test.
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), nome});
}
