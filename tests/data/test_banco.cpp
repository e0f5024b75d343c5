#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"

#include <QSqlQuery>

TEST_F(ProgramaTeste, Banco_AbreArquivoDoEsquema)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    ASSERT_TRUE(b.aberto());
}

// Uma página danificada no meio da tabela faz next() parar como no fim: leuTudo() diz que a
// leitura não acabou e nomeia o arquivo, também quando a tabela é de um arquivo anexado; a
// leitura que acabou de fato dá verdadeiro.
TEST_F(ProgramaTeste, Banco_LeituraParadaNoMeioNaoPassaPorFimENomeiaOArquivo)
{
    danificaNoMeio(Arquivo::Rela14, QStringLiteral("INSERT INTO Rela14 (NOME) VALUES (?)"));
    struct Caso {
        const char *arquivo, *anexo, *sql;
    };
    for (const Caso &c : {Caso{Arquivo::Rela14, nullptr, "SELECT NOME FROM Rela14"},
                          Caso{Arquivo::Caixa, "rela", "SELECT NOME FROM rela.Rela14"}}) {
        SCOPED_TRACE(c.sql);
        Banco b = AbreArquivo(c.arquivo);
        if (c.anexo) {
            ASSERT_TRUE(b.anexa(Arquivo::Rela14, c.anexo));
        }
        auto q = b.consulta(QString::fromLatin1(c.sql));
        ASSERT_TRUE(q.has_value());
        int linhas = 0;
        while (q->next())
            ++linhas;
        EXPECT_GT(linhas, 0);
        EXPECT_LT(linhas, 400);
        EXPECT_FALSE(b.leuTudo(*q));
        EXPECT_EQ(UltimaFalhaDados().tipo, FalhaDados::Tipo::Arquivo);
        EXPECT_EQ(UltimaFalhaDados().arquivo, QLatin1String(Arquivo::Rela14));
    }
    Banco b = AbreArquivo(Arquivo::Caixa);
    auto q = b.consulta(QStringLiteral("SELECT codigo FROM Cada"));
    ASSERT_TRUE(q.has_value());
    while (q->next()) {
    }
    EXPECT_TRUE(b.leuTudo(*q));
}
