#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "data/criacao.h"
#include "data/ordem.h"

#include <sqlite3.h>

namespace {

QStringList Descricoes(Banco &b, const QString &ordem)
{
    QStringList l;
    auto q = b.consulta(QStringLiteral("SELECT A8 FROM esto ORDER BY ") + ordem + QStringLiteral(", rowid"));
    while (q && q->next())
        l << (q->value(0).isNull() ? QStringLiteral("(nulo)") : QLatin1Char('"') + q->value(0).toString() + QLatin1Char('"'));
    return l;
}

QString Plano(Banco &b, const QString &sql)
{
    QString p;
    auto q = b.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    while (q && q->next())
        p += q->value(3).toString() + QLatin1Char('\n');
    return p;
}

const QString IndiceOrdem = QStringLiteral("esto_ordem_A8");

QString PrimeiraPagina()
{
    return QStringLiteral("SELECT A2, A8, A21 FROM esto ORDER BY ") + OrdemIgnorandoCaixa(QStringLiteral("A8"))
        + QStringLiteral(", rowid LIMIT 200");
}

}

// A ordem que o índice serve é a da colação: maiúsculas, acentos (só desempatam), brancos,
// textos de um caractere, vazios, sem valor, e caracteres fora do Latin-1 no começo ou no
// segundo lugar.
TEST_F(ProgramaTeste, OrdemIgnorandoCaixa_PeloIndiceNaOrdemDaColacao)
{
    const QStringList descricoes = {
        QStringLiteral("pão doce"), QStringLiteral("PÃO FRANCÊS"), QStringLiteral("PAO"), QStringLiteral("pao"),
        QStringLiteral("Pap"), QStringLiteral("PA"), QStringLiteral("P"), QString(""), QStringLiteral(" espaço"),
        QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("Ábaco"), QStringLiteral("abacaxi"),
        QStringLiteral("ÁGUA"), QStringLiteral("agua"), QStringLiteral("Æther"), QStringLiteral("æ"),
        QStringLiteral("ÉCLAIR"), QStringLiteral("eclair"), QStringLiteral("Öl"), QStringLiteral("ol"),
        QStringLiteral("µg"), QStringLiteral("mu"), QStringLiteral("Ωmega"), QStringLiteral("ωmega"),
        QStringLiteral("€ EURO"), QStringLiteral("😀 festa"), QStringLiteral("Zebra"), QStringLiteral("zz"),
        QStringLiteral("ÿ"), QStringLiteral("Y"), QStringLiteral("Ýz"), QStringLiteral("×"), QStringLiteral("÷"),
        QStringLiteral("["), QStringLiteral("a["), QStringLiteral("À"), QStringLiteral("ª"), QStringLiteral("Ç"),
        QStringLiteral("caça"), QStringLiteral("ç"), QStringLiteral("ãb"), QStringLiteral("a€"),
        QStringLiteral("aΩ"), QStringLiteral("a😀"), QStringLiteral("ab"), QStringLiteral("Ab"), QStringLiteral("ÃB"),
        QStringLiteral("ñ"), QStringLiteral("Ñu"), QStringLiteral("nu")};
    Banco b = AbreArquivo(Arquivo::Esto);
    for (int i = 0; i < descricoes.size(); ++i)
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A8) VALUES (?, ?)"), {QString::number(i), descricoes.at(i)}));
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A8) VALUES ('sem', NULL)")));

    const QStringList esperada = Descricoes(b, QStringLiteral("A8 COLLATE IGNORACASO"));
    ASSERT_EQ(esperada.size(), descricoes.size() + 1);
    EXPECT_EQ(Descricoes(b, OrdemIgnorandoCaixa(QStringLiteral("A8"))).join(QLatin1Char(' ')).toStdString(),
              esperada.join(QLatin1Char(' ')).toStdString());
}

// O índice da ordem vem com o arquivo novo, serve a primeira página sem ler o arquivo
// inteiro, e a partida o acrescenta ao arquivo de antes, sem mexer nas linhas.
TEST_F(ProgramaTeste, OrdemIgnorandoCaixa_IndiceNoArquivoNovoENaPartidaDoAntigo)
{
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        EXPECT_TRUE(Plano(b, PrimeiraPagina()).contains(QStringLiteral("USING INDEX ") + IndiceOrdem))
            << Plano(b, PrimeiraPagina()).toStdString();
        ASSERT_TRUE(b.executa(QStringLiteral("DROP INDEX \"%1\"").arg(IndiceOrdem)));
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A8) VALUES ('1', 'PÃO')")));
        EXPECT_FALSE(Plano(b, PrimeiraPagina()).contains(IndiceOrdem));
    }
    AcrescentaColunasNovas();
    AcrescentaColunasNovas();   // numa segunda partida nada muda
    Banco b = AbreArquivo(Arquivo::Esto);
    EXPECT_TRUE(Plano(b, PrimeiraPagina()).contains(QStringLiteral("USING INDEX ") + IndiceOrdem))
        << Plano(b, PrimeiraPagina()).toStdString();
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM esto")).value_or(0).toInt(), 1);
    // Sem colação nem função do programa na definição: uma conexão crua, como a de outra
    // ferramenta, grava no arquivo e o confere.
    b.fecha();
    sqlite3 *cru = nullptr;
    ASSERT_EQ(sqlite3_open_v2(caminho(QString::fromLatin1(Arquivo::Esto)).toUtf8().constData(), &cru,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(cru, "INSERT INTO esto (A1, A8) VALUES ('2', 'Ñandu')", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(cru);
    sqlite3_stmt *confere = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(cru, "PRAGMA integrity_check", -1, &confere, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(confere), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(confere, 0)), "ok");
    sqlite3_finalize(confere);
    sqlite3_close(cru);
}
