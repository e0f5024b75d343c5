#include "apoio.h"

#include "closing/cupom.h"
#include "closing/fecha.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/lancamento.h"

#include <QLineEdit>

using namespace Apoio;

namespace {

class ImpressaoControles : public ProgramaTeste {
protected:
    void SetUp() override
    {
        escreveInstalacao(QStringLiteral("[instalacao]\ngaveta_porta=/dev/ttyS0\n"));
        ProgramaTeste::SetUp();
        venda.config.X8 = QStringLiteral("DARUMA");
    }
    VendaAtual venda;
};

const QByteArray Pulso("\x1b\x70\x0d\x0a", 4);

}

// Uma descrição gravada por outra ferramenta com ESC p NUL (abrir a gaveta) e um salto de
// página sai no cupom como "?"; o pulso da gaveta só vem do fechamento.
TEST_F(ImpressaoControles, DescricaoComBytesDeControleSaiComoInterrogacao)
{
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A21) VALUES ('0000000000009', '900', "
                                             "'BOLO' || char(27, 112, 0) || 'FESTA' || char(12), 150000)")));
    }
    const CodigoResolvido r = ResolveCodigo(QStringLiteral("900"), QStringLiteral("7"));
    ASSERT_EQ(r.estado, CodigoResolvido::Estado::Produto);
    ASSERT_TRUE(AdicionaLinha(venda, {QStringLiteral("1"), r.produto.A8, FormataMoeda(*r.produto.A21), r.produto.A1,
                                      r.produto.A2}));

    fecha f(venda, venda.A6);
    Mostra(f);
    caixas.responderSim();
    Tecla(f.FPG, Qt::Key_F1);
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    const QByteArray &cupom = impressora.trabalhos[0];
    EXPECT_TRUE(cupom.contains("BOLO?p?FESTA?\r\n")) << cupom.toStdString();
    EXPECT_FALSE(cupom.contains('\0'));
    EXPECT_FALSE(cupom.contains('\x0c'));
    EXPECT_FALSE(cupom.contains("\x1bp"));
    EXPECT_EQ(cupom.count("\x1b"), cupom.count("\x1b\x0f"));   // só o ESC SI de cada linha
    ASSERT_EQ(porta.escritas.size(), 1);
    EXPECT_EQ(porta.escritas[0].second, Pulso);
}

// As observações de duas linhas da entrega saem em duas linhas do cupom, a segunda
// alinhada com o começo do texto.
TEST_F(ImpressaoControles, ObservacoesDeDuasLinhasSaemEmDuasLinhas)
{
    VendaDeTres(venda);
    venda.entrega = {QStringLiteral("Ana"), QStringLiteral("Rua 1"), QStringLiteral("3222-0000"),
                     QStringLiteral("Portão azul\nTocar duas vezes")};
    const QByteArray cupom = CupomBrutoDinheiro(venda, ValoresDinheiro{}, QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    const QByteArray esperado = QByteArray("\x1b\x0f    Obs.: Port\xe3o azul\r\n") + QByteArray(12, ' ')
                                + "Tocar duas vezes\r\n";
    EXPECT_TRUE(cupom.contains(esperado)) << cupom.toStdString();
    EXPECT_FALSE(cupom.contains("azul\nTocar"));
}
