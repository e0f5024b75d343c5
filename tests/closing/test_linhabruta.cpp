#include "closing/linhabruta.h"

#include <gtest/gtest.h>

namespace {
const QByteArray EscSi("\x1b\x0f", 2);
}

TEST(LinhaBruta, TextoSimplesEVazia)
{
    const QByteArray l = LinhaBruta().texto(QStringLiteral("    ")).texto(QStringLiteral("0123456789")).bytes();
    EXPECT_EQ(l.size(), 16 + 2);
    EXPECT_EQ(l, EscSi + "    0123456789\r\n");
    EXPECT_EQ(LinhaBrutaDe(), EscSi + "\r\n");
}

TEST(LinhaBruta, ColunaCompletaOuQuebraALinha)
{
    // Os dois bytes de controle ocupam as colunas 1 e 2.
    EXPECT_EQ(LinhaBruta().texto(QStringLiteral("ab")).coluna(8).texto(QStringLiteral("X")).bytes(),
              EscSi + "ab   X\r\n");
    // Já na coluna: nada.
    EXPECT_EQ(LinhaBruta().texto(QString(14, QLatin1Char('a'))).coluna(17).texto(QStringLiteral("X")).bytes(),
              EscSi + QByteArray(14, 'a') + "X\r\n");
    // Passada: CR LF e n − 1 brancos; a linha de baixo não começa com ESC SI.
    EXPECT_EQ(LinhaBruta().texto(QStringLiteral("     1 ")).coluna(8).texto(QStringLiteral("PAO")).bytes(),
              EscSi + "     1 \r\n       PAO\r\n");
}

TEST(LinhaBruta, NumerosComBrancoOuSinal)
{
    EXPECT_EQ(LinhaBruta().numero(1).bytes(), EscSi + " 1 \r\n");
    EXPECT_EQ(LinhaBruta().numero(-2).bytes(), EscSi + "-2 \r\n");
    EXPECT_EQ(LinhaBruta().numero(12).bytes(), EscSi + " 12 \r\n");
}

TEST(LinhaBruta, Windows1252ComInterrogacaoNoQueFalta)
{
    EXPECT_EQ(LinhaBrutaDe(QStringLiteral("PÃO ÇÉ")), EscSi + "P\xc3O \xc7\xc9\r\n");
    EXPECT_EQ(LinhaBrutaDe(QStringLiteral("€ “x”")), EscSi + "\x80 \x93x\x94\r\n");
    EXPECT_EQ(LinhaBrutaDe(QStringLiteral("Ωa\u00A0")), EscSi + "?a\xa0\r\n");
    // Cada caractere, mesmo trocado, ocupa uma coluna.
    EXPECT_EQ(LinhaBruta().texto(QStringLiteral("ΩΩ")).coluna(6).texto(QStringLiteral("x")).bytes(),
              EscSi + "?? x\r\n");
}
