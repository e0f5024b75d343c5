#include "../admin/teclas.h"
#include "colar.h"
#include "contas_teste.h"
#include "fixture.h"

#include "accounts/contas.h"
#include "common/formatos.h"

namespace {

class ValoresContas : public ProgramaTeste {
protected:
    void abre()
    {
        j = std::make_unique<Contas>();
        j->show();
        QApplication::processEvents();
        Foca(j->D1);
    }
    qint64 gravadas() { return Conta1("SELECT count(*) FROM Cada", {}, Arquivo::Contas); }
    std::unique_ptr<Contas> j;
};

}

// Colado no valor: o sinal sai, como na tecla, e o valor fica positivo; o número grande
// demais nunca é gravado como zero com a mensagem de sucesso; "12.50" é doze e cinquenta.
TEST_F(ValoresContas, ValorColadoNuncaNegativoNemZeroPorEstouro)
{
    const struct {
        const char *colado;
        const char *noCampo;
        std::optional<Moeda> gravado;   // nada: "Valor inválido." nomeando o campo e nada gravado
    } casos[] = {
        {"-50,00", "50,00", Reais(5000)},
        {"12345678901234567890", "12345678901234567890", std::nullopt},
        {"12.50", "12,50", Reais(1250)},
    };
    abre();
    for (const auto &c : casos) {
        caixas.caixas.clear();
        const qint64 antes = gravadas();
        j->D6->setEditText(QStringLiteral("Luz"));
        Foca(j->D5);
        ColaNoCampo(j->D5, QString::fromUtf8(c.colado));
        EXPECT_EQ(j->D5->text(), QString::fromUtf8(c.noCampo)) << c.colado;
        Foca(j->D10);
        j->Command16->click();
        if (c.gravado) {
            EXPECT_EQ(caixas.textos(), QStringList({"Inclusão realizada com sucesso."})) << c.colado;
            ASSERT_EQ(gravadas(), antes + 1) << c.colado;
            const auto codigo = QStringLiteral("%1").arg(antes + 1, 6, 10, QLatin1Char('0'));
            EXPECT_EQ(ContaPorCodigo(codigo)->d5, *c.gravado) << c.colado;
        } else {
            EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [VALOR]: ") + c.noCampo}) << c.colado;
            EXPECT_EQ(caixas.caixas.last().titulo, QStringLiteral("Verifique"));
            EXPECT_EQ(gravadas(), antes) << c.colado;
            j->D5->setText(QStringLiteral("0,00"));
        }
    }
}

// As quatro casas digitadas são guardadas; o campo mostra duas.
TEST_F(ValoresContas, ValorGuardaAsQuatroCasasDigitadas)
{
    abre();
    j->D6->setEditText(QStringLiteral("Luz"));
    Foca(j->D5);
    j->D5->clear();
    Digita(j->D5, "1234,56789");
    Foca(j->D10);
    EXPECT_EQ(j->D5->text(), "1.234,57");
    j->Command16->click();
    EXPECT_EQ(ContaPorCodigo("000001")->d5, LeValor(QStringLiteral("1234,5679")));
}
