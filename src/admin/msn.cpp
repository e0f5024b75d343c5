#include "admin/msn.h"

#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "platform/instalacao.h"
#include "platform/lancador.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

msn::msn(QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Suporte On-Line"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setModal(false);

    Text2 = new QLineEdit(this);
    Text2->hide();

    Command1 = BotaoFigura(this, QStyle::SP_DriveNetIcon, QStringLiteral("Command1"), 480);
    PoeEmTwips(Command1, 240, 240, 900, 780);

    auto *conectado = new QLabel(QStringLiteral("Você precisa estar conectado a internet para usar este serviço."), this);
    PoeEmTwips(conectado, 240, 1260, 6600, 255);
    auto *horario = new QLabel(QStringLiteral("Atendimento das 09:00 às 12:00 e das 14:00 às 17:00 horas."), this);
    PoeEmTwips(horario, 240, 1560, 6600, 255);

    connect(Command1, &QPushButton::clicked, this, &msn::conecta);

    // Os controles ficam onde foram desenhados, qualquer que seja o tamanho da janela.
    TamanhoEmTwips(this, 7080, 2100);
    carrega();
}

void msn::carrega()
{
    Text2->setText(ConfiguracaoInstalacao().siteSuporte);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    CentraForm(this);
    // A janela de venda segue usável ao lado: o suporte não fica por cima dos campos dela.
    if (parentWidget())
        PoeSemCobrirCampos(this, parentWidget()->window());
}

void msn::keyPressEvent(QKeyEvent *e)
{
    // Fecha-se pela caixa de fechar; Esc não fecha a janela.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void msn::conecta()
{
    // Só um endereço https se abre; sem ele o botão responde, e diz o que falta.
    QString aviso = QStringLiteral("Aguarde alguns segundos para conectar.");
    if (!EnderecoHttps(Text2->text()))
        aviso += QStringLiteral("\nNenhum endereço https da página de suporte está configurado nesta instalação.");
    else
        AbreEnderecoHttps(Text2->text());
    Mensagens::mostra(aviso);
}

msn *MostraMsn(QWidget *pai)
{
    static QPointer<msn> janela;
    if (!janela)
        janela = new msn(pai);
    else if (!janela->isVisible())
        janela->carrega();
    else if (janela->isMinimized())
        janela->showNormal();
    janela->show();
    janela->raise();
    janela->activateWindow();
    return janela;
}
