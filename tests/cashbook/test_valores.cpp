#include "apoio.h"
#include "colar.h"

#include "cashbook/caixa.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/sangria.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class ValoresCaixa : public CaixaTeste {
protected:
    QStringList valoresGravados()
    {
        QStringList v;
        for (const QStringList &l : linhas(Arquivo::Caixa, QStringLiteral("SELECT A5 FROM Cada ORDER BY rowid")))
            v << l.first();
        return v;
    }
};

// O que cada texto colado no valor deve dar: o sinal sai, como na tecla, e o valor fica
// positivo; o número grande demais fica no campo e a gravação o recusa; "12.50" é doze e
// cinquenta.
struct Colagem {
    const char *colado;
    const char *noCampo;
    const char *gravado;   // nulo: nada gravado, com "Valor inválido." nomeando o campo
};
const Colagem Colagens[] = {
    {"-50,00", "50,00", "500000"},
    {"12345678901234567890", "12345678901234567890", nullptr},
    {"12.50", "12,50", "125000"},
};

}

TEST_F(ValoresCaixa, LivroCaixa_ValorColadoNuncaNegativoNemZeroPorEstouro)
{
    for (const Colagem &c : Colagens) {
        caixas.caixas.clear();
        const QStringList antes = valoresGravados();
        comJanela<CAIXA>([&](CAIXA &j) {
            j.a2->setCurrentIndex(0);   // Débito: um negativo aumentaria o saldo
            j.A6->setEditText(QStringLiteral("Colado"));
            ColaNoCampo(j.A5, QString::fromUtf8(c.colado));
            EXPECT_EQ(j.A5->text(), QString::fromUtf8(c.noCampo)) << c.colado;
            if (c.gravado)
                caixas.responderSim();
            else
                caixas.responderOk();
            j.Command16->click();
        });
        const QStringList depois = valoresGravados();
        if (c.gravado) {
            EXPECT_EQ(depois, antes + QStringList{QString::fromUtf8(c.gravado)}) << c.colado;
        } else {
            EXPECT_EQ(depois, antes) << c.colado;
            EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [VALOR]: ") + c.noCampo})
                << c.colado;
            EXPECT_EQ(caixas.caixas.last().titulo, QStringLiteral("Verifique"));
        }
    }
}

TEST_F(ValoresCaixa, Sangria_ValorColadoNuncaNegativoNemZeroPorEstouro)
{
    for (const Colagem &c : Colagens) {
        caixas.caixas.clear();
        const QStringList antes = valoresGravados();
        comJanela<sangria>(
            [&](sangria &j) {
                ColaNoCampo(j.A5, QString::fromUtf8(c.colado));
                EXPECT_EQ(j.A5->text(), QString::fromUtf8(c.noCampo)) << c.colado;
                if (c.gravado) {
                    caixas.responderSim();
                    caixas.responderOk();
                } else
                    caixas.responderOk();
                j.Command16->click();
            },
            QStringLiteral("Cx1"));
        const QStringList depois = valoresGravados();
        if (c.gravado)
            EXPECT_EQ(depois, antes + QStringList{QString::fromUtf8(c.gravado)}) << c.colado;
        else {
            EXPECT_EQ(depois, antes) << c.colado;
            EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [Valor R$]: ") + c.noCampo})
                << c.colado;
        }
    }
}

// O lançamento que levaria os débitos ou o saldo além da faixa dos valores não é gravado.
TEST_F(ValoresCaixa, Lancamento_SaldoForaDaFaixaOuValorNegativoNaoGrava)
{
    lancamento(hoje(), OperacaoCaixa::Debito, "922.337.203.685.000");
    NovoLancamento l;
    l.data = hoje();
    l.operacao = OperacaoCaixa::Debito;
    l.valor = M("999.999,99");
    EXPECT_EQ(GravaLancamento(l).estado, ResultadoLancamento::Estado::Falhou);
    l.operacao = OperacaoCaixa::Credito;
    l.valor = M("-50");
    EXPECT_EQ(GravaLancamento(l).estado, ResultadoLancamento::Estado::Falhou);
    EXPECT_EQ(valoresGravados().size(), 1);
    l.valor = M("50");
    EXPECT_EQ(GravaLancamento(l).estado, ResultadoLancamento::Estado::Gravado);
}

// O valor do livro caixa e o da sangria são o que a caixa mostra: gravados sem deixar a
// caixa (o clique que não lhe tira o foco), entram arredondados a centavos.
TEST_F(ValoresCaixa, ValorComTerceiraCasaGravaOMostrado)
{
    comJanela<CAIXA>([&](CAIXA &j) {
        j.a2->setCurrentIndex(0);
        j.A6->setEditText(QStringLiteral("Troco"));
        j.A5->setText(QStringLiteral("10,005"));
        caixas.responderSim();
        j.Command16->click();
    });
    comJanela<sangria>(
        [&](sangria &j) {
            j.A5->setText(QStringLiteral("20,004"));
            caixas.responderSim();
            caixas.responderOk();
            j.Command16->click();
        },
        QStringLiteral("Cx1"));
    EXPECT_EQ(valoresGravados(), (QStringList{QStringLiteral("100100"), QStringLiteral("200000")}));
    EXPECT_TRUE(caixas.textos().contains(QStringLiteral("Confirma operação no valor de: 20,00")));
}
