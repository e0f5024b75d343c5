/*
 * Checks two actions that take the sale window as parent: opening the video lessons page and
 * changing the background colour. Message boxes, the colour dialog and the launcher are answered
 * or recorded by the fixture, so a test prepares the reply first, calls the function and then
 * inspects what was recorded. For the colour, the returned value is also compared with the one
 * stored in table c1.
 */
#include "fixture.h"

#include "common/cor.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/retaguarda.h"

#include <QColorDialog>

namespace {

class Menu : public ProgramaTeste {
protected:
    // A missing row reads as 0, the same as black, so the test without a row counts rows instead
    // of calling this.
    qint64 corGravada()
    {
        Banco b = AbreArquivo(Arquivo::P1x);
        return b.valor("SELECT C1 FROM c1").value_or(QVariant()).toLongLong();
    }
    void escolhe(const QColor &cor)
    {
        janelas.aoAbrir("QColorDialog", [cor](QDialog &d) {
            static_cast<QColorDialog &>(d).setCurrentColor(cor);
            d.accept();
        });
    }
    void cancela()
    {
        // Blue is set before the rejection so that a cancelled choice leaking through would show
        // up as 0xFF0000 in the stored colour.
        janelas.aoAbrir("QColorDialog", [](QDialog &d) {
            static_cast<QColorDialog &>(d).setCurrentColor(Qt::blue);
            d.reject();
        });
    }
    QWidget venda;
};

const QString Pergunta = "Deseja abrir o site para assistir as vídeo aulas do nosso software?";

}

TEST_F(Menu, VideoAulasNaoAbreNada)
{
    escreveInstalacao("[instalacao]\nsite_videoaulas=https://exemplo.com.br/aulas\n");
    caixas.responderNao();
    AbreVideoAulas(&venda);
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, Pergunta);
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    EXPECT_TRUE(lancador.urls.isEmpty());
}

TEST_F(Menu, VideoAulasSimAbreSoEnderecoHttps)
{
    struct Caso {
        QString endereco;
        bool abre;
    };
    const QList<Caso> casos = {
        {"https://exemplo.com.br/aulas", true},
        {"http://exemplo.com.br/aulas", false},
        {"file:///etc/passwd", false},
        {"exemplo.com.br", false},
        {"", false},
    };
    for (const Caso &c : casos) {
        // The empty case leaves the key out altogether, which must behave like an address that is
        // not https.
        escreveInstalacao(c.endereco.isEmpty() ? "[instalacao]\n" : "[instalacao]\nsite_videoaulas=" + c.endereco + "\n");
        lancador.urls.clear();
        caixas.responderSim();
        AbreVideoAulas(&venda);
        ASSERT_EQ(lancador.urls.size(), c.abre ? 1 : 0) << c.endereco.toStdString();
        if (c.abre) {
            EXPECT_EQ(lancador.urls[0].toString(), c.endereco);
        }
    }
    EXPECT_TRUE(lancador.programas.isEmpty());
}

TEST_F(Menu, VermelhoGrava255EDevolveACorGravada)
{
    // The stored number keeps red in the low byte: 255 + 0 * 256 + 0 * 65536 = 255. With red in
    // the high byte, as in QRgb, it would be 16711680.
    escolhe(QColor(255, 0, 0));
    EXPECT_EQ(AlteraCorFundo(&venda), std::optional<quint32>(255));
    EXPECT_EQ(corGravada(), 255);
    EXPECT_EQ(janelas.abertas, QStringList{"QColorDialog"});
}

TEST_F(Menu, CancelarNaoMudaNemOGravadoNemOMostrado)
{
    escolhe(QColor(0, 128, 0));
    ASSERT_EQ(AlteraCorFundo(&venda), std::optional<quint32>(0x008000));
    cancela();
    EXPECT_EQ(AlteraCorFundo(&venda), std::nullopt);
    EXPECT_EQ(corGravada(), 0x008000);
    EXPECT_EQ(CorEscolhida(), 0x008000u);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(Menu, CancelarNaPrimeiraVezDeixaOCinzaDaInstalacao)
{
    cancela();
    EXPECT_EQ(AlteraCorFundo(&venda), std::nullopt);
    EXPECT_EQ(corGravada(), 0x00E0E0E0);
}

// O diálogo abre na cor gravada: confirmado sem mexer, nada muda.
TEST_F(Menu, DialogoAbreNaCorGravadaEConfirmarSemMexerNaoMuda)
{
    escolhe(QColor(0, 128, 0));
    ASSERT_EQ(AlteraCorFundo(&venda), std::optional<quint32>(0x008000));
    for (const quint32 gravada : {0x00008000u, 0x00E0E0E0u}) {
        Banco b = AbreArquivo(Arquivo::P1x);
        // Writing the colour straight to the table makes the dialog's starting colour depend on
        // the file and not on the last choice. Unpacked below, 0x00008000 gives (0, 128, 0) and
        // 0x00E0E0E0 gives (224, 224, 224).
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE c1 SET C1 = ?"), {qint64(gravada)}));
        QColor aberta;
        janelas.aoAbrir("QColorDialog", [&](QDialog &d) {
            aberta = static_cast<QColorDialog &>(d).currentColor();
            d.accept();
        });
        EXPECT_EQ(AlteraCorFundo(&venda), std::optional<quint32>(gravada));
        EXPECT_EQ(aberta, QColor::fromRgb(gravada & 0xFF, (gravada >> 8) & 0xFF, gravada >> 16));
        EXPECT_EQ(corGravada(), qint64(gravada));
    }
}

TEST_F(Menu, SemLinhaDeCorAvisaENaoPinta)
{
    {
        Banco b = AbreArquivo(Arquivo::P1x);
        ASSERT_TRUE(b.executa("DELETE FROM c1"));
    }
    // A colour is confirmed here, so the empty result comes from the failed write; the count of 0
    // shows that no row was inserted to make up for it.
    escolhe(QColor(255, 0, 0));
    EXPECT_EQ(AlteraCorFundo(&venda), std::nullopt);
    EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada."});
    Banco b = AbreArquivo(Arquivo::P1x);
    EXPECT_EQ(b.valor("SELECT count(*) FROM c1").value_or(QVariant()).toInt(), 0);
}
