#include "fixture.h"

#include "registers/caixavalor.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>

namespace {

void Sai(QWidget *campo, Qt::FocusReason razao)
{
    QFocusEvent saida(QEvent::FocusOut, razao);
    QApplication::sendEvent(campo, &saida);
}

void Entra(QWidget *campo, Qt::FocusReason razao)
{
    QFocusEvent entrada(QEvent::FocusIn, razao);
    QApplication::sendEvent(campo, &entrada);
}

}

// Sem o foco a caixa mostra "#,##0.00", seja qual for o caminho da saída; o digitado fica
// guardado inteiro e volta com o foco. Só a saída do usuário faz do vazio "0,00".
TEST_F(ProgramaTeste, CaixaValor_SemOFocoMostraFormatadoPorQualquerSaida)
{
    const struct {
        const char *caso;
        Qt::FocusReason razao;
        QString digitado, mostrado, guardado;
    } casos[] = {
        {"clique", Qt::MouseFocusReason, "6899999,99", "6.899.999,99", "6899999,99"},
        {"caixa de mensagem", Qt::ActiveWindowFocusReason, "6899999,99", "6.899.999,99", "6899999,99"},
        {"caixa, quatro casas", Qt::ActiveWindowFocusReason, "1,2345", "1,23", "1,2345"},
        {"caixa, vazia", Qt::ActiveWindowFocusReason, "", "", ""},
        {"Tab, vazia", Qt::TabFocusReason, "", "0,00", "0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QDialog janela;
        auto *caixa = new CaixaValor(&janela);
        caixa->poeTexto(QStringLiteral("0,00"));
        Entra(caixa, Qt::TabFocusReason);
        caixa->setText(c.digitado);
        Sai(caixa, c.razao);
        EXPECT_EQ(caixa->text(), c.mostrado);
        EXPECT_EQ(caixa->texto(), c.guardado);
        // A saída pendente de um botão de saída chega depois, com a caixa já formatada.
        Sai(caixa, Qt::OtherFocusReason);
        EXPECT_EQ(caixa->texto(), c.guardado.isEmpty() ? QStringLiteral("0,00") : c.guardado);
        Entra(caixa, Qt::ActiveWindowFocusReason);
        EXPECT_EQ(caixa->text(), c.guardado.isEmpty() ? QStringLiteral("0,00") : c.guardado);
    }
}

// A caixa de duas casas vale o que mostra; a de quatro guarda as quatro casas digitadas.
TEST_F(ProgramaTeste, CaixaValor_DuasCasasValeOMostradoQuatroGuardaAsQuatro)
{
    const struct {
        CaixaValor::Casas casas;
        QString digitado, mostrado, valor;
    } casos[] = {
        {CaixaValor::Casas::Duas, "150,555", "150,56", "150,56"},
        {CaixaValor::Casas::Duas, "150,55499", "150,55", "150,55"},
        {CaixaValor::Casas::Quatro, "150,555", "150,56", "150,555"},
        {CaixaValor::Casas::Quatro, "1,2345", "1,23", "1,2345"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        QDialog janela;
        auto *caixa = new CaixaValor(&janela, c.casas);
        Entra(caixa, Qt::TabFocusReason);
        caixa->setText(c.digitado);
        // Lida ainda com o foco (o F1 que não sai da caixa) e depois de deixada: o mesmo número.
        EXPECT_EQ(caixa->valor(FaixaValor), LeValor(c.valor));
        Sai(caixa, Qt::TabFocusReason);
        EXPECT_EQ(caixa->text(), c.mostrado);
        EXPECT_EQ(caixa->valor(FaixaValor), LeValor(c.valor));
    }
}
