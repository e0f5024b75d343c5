/*
 * Checks the support window msn: MostraMsn keeps reusing one non-modal window, and its button
 * shows a notice and hands the configured address to the launcher only when it is https. The
 * address comes from the installation file, which a test writes before it creates the window.
 */
#include "fixture.h"

#include "admin/msn.h"
#include "platform/instalacao.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

int JanelasDeSuporte()
{
    int n = 0;
    // topLevelWidgets also lists hidden windows, so a second one that was created but not shown
    // would still be counted.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<msn *>(w))
            ++n;
    return n;
}

}

TEST_F(ProgramaTeste, Msn_MostrarDeNovoTrazAMesmaJanela)
{
    QWidget venda;
    msn *primeira = MostraMsn(&venda);
    ASSERT_NE(primeira, nullptr);
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_FALSE(primeira->isModal());
    EXPECT_EQ(primeira->windowTitle(), "Suporte On-Line");

    primeira->showMinimized();
    msn *segunda = MostraMsn(&venda);

    EXPECT_EQ(segunda, primeira);
    EXPECT_FALSE(segunda->isMinimized());
    EXPECT_EQ(JanelasDeSuporte(), 1);

    // Closing must only hide the window: the same pointer is expected back, and it would dangle if
    // closing destroyed the object.
    primeira->close();
    EXPECT_EQ(MostraMsn(&venda), primeira);
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_EQ(JanelasDeSuporte(), 1);
}

TEST_F(ProgramaTeste, Msn_AbrirNaoConectaEMostraOsTextos)
{
    escreveInstalacao("[instalacao]\nsite_suporte=https://suporte.exemplo.com.br/atendimento\n");
    msn janela;

    QStringList textos;
    for (const QLabel *l : janela.findChildren<QLabel *>())
        textos << l->text();
    EXPECT_TRUE(textos.contains("Você precisa estar conectado a internet para usar este serviço."));
    EXPECT_TRUE(textos.contains("Atendimento das 09:00 às 12:00 e das 14:00 às 17:00 horas."));
    // The window was not shown, so isVisible would be false for any child. isVisibleTo asks
    // whether Text2 would appear once the window did.
    EXPECT_FALSE(janela.Text2->isVisibleTo(&janela));
    EXPECT_TRUE(lancador.urls.isEmpty());
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

// Cada clique responde com o aviso de sempre; sem endereço https, também com a linha que
// diz que nenhum está configurado, e nada abre.
TEST_F(ProgramaTeste, Msn_SoUmEnderecoHttpsAbreEOBotaoSempreResponde)
{
    const QList<QPair<QString, bool>> casos = {
        {"https://suporte.exemplo.com.br/atendimento", true},
        {"http://suporte.exemplo.com.br/atendimento", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto &[endereco, abre] : casos) {
        SCOPED_TRACE(endereco.toStdString());
        escreveInstalacao("[instalacao]\nsite_suporte=" + endereco + "\n");
        lancador.urls.clear();
        caixas.caixas.clear();
        msn janela;

        janela.Command1->click();
        // The second click shows that the button stays active after the first: two notices are
        // expected in each case, and two openings when the address is https.
        janela.Command1->click();

        const QString aviso = abre ? QStringLiteral("Aguarde alguns segundos para conectar.")
                                   : QStringLiteral("Aguarde alguns segundos para conectar.\nNenhum endereço https da "
                                                    "página de suporte está configurado nesta instalação.");
        EXPECT_EQ(caixas.textos(), (QStringList{aviso, aviso}));
        ASSERT_EQ(caixas.caixas.size(), 2);
        EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
        EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::Ok);
        if (abre)
            EXPECT_EQ(lancador.urls, (QList<QUrl>{QUrl(endereco), QUrl(endereco)}));
        else
            EXPECT_TRUE(lancador.urls.isEmpty());
    }
}
