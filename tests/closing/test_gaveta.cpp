/*
 * Checks which bytes AbreGaveta sends for each printer model and what it returns when there is
 * nothing to send or the port fails, using a fake port that records its writes.
 */
#include "fixture.h"

#include "closing/gaveta.h"

class Gaveta : public ProgramaTeste {
protected:
    void comPorta() { escreveInstalacao(QStringLiteral("[instalacao]\ngaveta_porta=/dev/ttyS0\n")); }
};

TEST_F(Gaveta, BytesDeCadaModelo)
{
    comPorta();
    const struct {
        const char *modelo;
        // The explicit length is needed because one sequence contains a zero byte, where a plain C
        // string would end.
        QByteArray bytes;
    } casos[] = {
        {"DARUMA", QByteArray("\x1b\x70\x0d\x0a", 4)},
        {"BEMATECH", QByteArray("\x1b\x76\x8c", 3)},
        {"ELGIN XPRINT", QByteArray("\x1b\x70\x00\x32\x32", 5)},
    };
    for (const auto &c : casos) {
        // Cleared each round so that exactly one write is expected per model.
        porta.escritas.clear();
        EXPECT_EQ(AbreGaveta(QString::fromUtf8(c.modelo)), ResultadoGaveta::Aberta) << c.modelo;
        ASSERT_EQ(porta.escritas.size(), 1) << c.modelo;
        EXPECT_EQ(porta.escritas[0].first, QStringLiteral("/dev/ttyS0"));
        EXPECT_EQ(porta.escritas[0].second, c.bytes) << c.modelo;
    }
}

TEST_F(Gaveta, ModeloSemGavetaOuEmOutraCaixaDeLetraNaoMandaNada)
{
    comPorta();
    // The model must match in full and in the same letter case; any other text sends nothing.
    for (const char *modelo : {"NÃO USO GAVETA", "", "daruma", "Bematech", "ELGIN", "OUTRA"}) {
        EXPECT_EQ(AbreGaveta(QString::fromUtf8(modelo)), ResultadoGaveta::Nada) << modelo;
    }
    EXPECT_TRUE(porta.escritas.isEmpty());
}

TEST_F(Gaveta, SemDispositivoConfiguradoNenhumModeloMandaNada)
{
    // comPorta is not called here, so even known models have no device to write to.
    for (const char *modelo : {"DARUMA", "BEMATECH", "ELGIN XPRINT"})
        EXPECT_EQ(AbreGaveta(QString::fromUtf8(modelo)), ResultadoGaveta::Nada) << modelo;
    EXPECT_TRUE(porta.escritas.isEmpty());
}

TEST_F(Gaveta, DispositivoQueNaoAbreEFalhaDaPortaEmTodoModelo)
{
    comPorta();
    porta.falhar = true;
    for (const char *modelo : {"DARUMA", "BEMATECH", "ELGIN XPRINT"})
        EXPECT_EQ(AbreGaveta(QString::fromUtf8(modelo)), ResultadoGaveta::FalhaPorta) << modelo;
}
