/*
 * Masking changes only what the line edit displays; the text read back stays as entered.
 */
#include "common/tela.h"

#include <QLineEdit>

#include <gtest/gtest.h>

TEST(MascaraSenha, MostraAsteriscosSejaQualForOEstilo)
{
    QLineEdit caixa;
    MascaraSenha(&caixa);
    caixa.setText(QStringLiteral("abc"));
    EXPECT_EQ(caixa.displayText(), QStringLiteral("***"));
    EXPECT_EQ(caixa.text(), QStringLiteral("abc"));
}
