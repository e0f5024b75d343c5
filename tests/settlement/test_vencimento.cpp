#include "common/carteira.h"

#include <gtest/gtest.h>

TEST(VencimentoCarteira, DiaDePagamentoNoMesCorrenteOuNoSeguinte)
{
    const struct {
        QDate hoje;
        const char *dia;
        QDate vencimento;
    } casos[] = {
        {{2026, 3, 15}, "10", {2026, 4, 10}},     // dia já passou: mês seguinte
        {{2026, 12, 20}, "5", {2027, 1, 5}},      // virada de ano
        {{2026, 1, 31}, "30", {2026, 2, 28}},     // o mês seguinte não tem o dia: último dia
        {{2024, 3, 5}, "5", {2024, 3, 5}},        // hoje fica
        {{2024, 3, 5}, "20", {2024, 3, 20}},
        {{2024, 4, 10}, "31", {2024, 4, 30}},     // mês de 30 dias
        {{2024, 2, 10}, "31", {2024, 2, 29}},     // fevereiro bissexto
        {{2024, 3, 5}, "0", {2024, 4, 1}},
        {{2024, 3, 5}, "00", {2024, 4, 1}},
        {{2024, 3, 5}, "", {2024, 4, 1}},
        {{2024, 3, 1}, "", {2024, 3, 1}},         // dia 1 e hoje é dia 1
        {{2024, 3, 5}, "05", {2024, 3, 5}},
        {{2024, 3, 5}, "ab", {2024, 4, 1}},       // não é número: dia 1
        {{2024, 3, 5}, "  ", {2024, 4, 1}},
        {{2024, 3, 5}, "-3", {2024, 4, 1}},
        {{2024, 3, 5}, "45", {2024, 4, 1}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(VencimentoCarteira(QString::fromLatin1(c.dia), c.hoje), c.vencimento)
            << c.hoje.toString(Qt::ISODate).toStdString() << " dia '" << c.dia << "'";
}
