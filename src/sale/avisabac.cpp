/*
 * Shows the backup reminder and lets the user choose in how many days it should come back. The
 * constructor builds the window and wires its two buttons. GravaLembrete sends the chosen days and
 * today's date to GravaDataLembrete; on success it reports it, calls the program's shutdown and
 * accepts, and on failure the window stays open for another try.
 */
#include "sale/avisabac.h"

#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"
#include "platform/terminador.h"
#include "sale/saida.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// Creates a label of fixed height, owned by its parent. The positions are relative to that parent,
// so the same numbers land elsewhere inside the frame than in the window.
QLabel *Texto(const QString &texto, QWidget *pai, double x, double y, double largura, bool negrito = false)
{
    auto *l = new QLabel(texto, pai);
    PoeEmTwips(l, x, y, largura, 285);
    l->setFont(Fonte(QStringLiteral("MS Sans Serif"), negrito ? 9.75 : 8.25, negrito));
    return l;
}
}

avisabac::avisabac(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("avisabac"));
    setWindowTitle(QStringLiteral("Lembrete de backup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TamanhoEmTwips(this, 7200, 3360);
    // Freezes the size set on the line above, so it must come after it.
    setFixedSize(size());

    auto *moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::Box);
    PoeEmTwips(moldura, 120, 120, 6960, 2400);

    Texto(QStringLiteral("Agendamento de Lembrete"), moldura, 240, 120, 6480, true);
    Texto(QStringLiteral("Desejo ser lembrado novamente de fazer backup do software em:"), moldura, 240, 600, 4920);
    a1 = new QComboBox(moldura);
    a1->setObjectName(QStringLiteral("a1"));
    // Each entry must stay a plain whole number, because GravaLembrete converts the text itself:
    // "05" becomes 5, and a text that is no number would become 0.
    a1->addItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                  QStringLiteral("05"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                  QStringLiteral("120")});
    a1->setCurrentIndex(0);
    PoeEmTwips(a1, 5220, 555, 840, 315);
    Texto(QStringLiteral("dias."), moldura, 6120, 600, 720);
    Texto(QStringLiteral("Backup é cópia dos dados do software."), moldura, 240, 1080, 6480);

    Command1 = new QPushButton(QStringLiteral("< Grava novo lembrete >"), moldura);
    Command1->setObjectName(QStringLiteral("Command1"));
    PoeEmTwips(Command1, 240, 1560, 3000, 495);

    // A child of the window and not of the frame: it sits at 2640, below the frame, which ends at
    // 120 + 2400 = 2520.
    Command5 = BotaoFigura(this, QStyle::SP_ArrowBack, QStringLiteral("Command5"), 240);
    Command5->setToolTip(QStringLiteral("Volta"));
    PoeEmTwips(Command5, 6360, 2640, 720, 555);

    Texto(QStringLiteral("* Para fazer o backup entre no módulo Operacional - Backup."), this, 120, 2640, 6120);

    // Stops the button from becoming the dialog's default on focus, so Enter does not save by that
    // route; saving also shuts the program down.
    Command1->setAutoDefault(false);
    Command1->setFocusPolicy(Qt::StrongFocus);
    connect(Command1, &QPushButton::clicked, this, &avisabac::GravaLembrete);
    MarcaBotaoDeSaida(Command5);
    connect(Command5, &QPushButton::clicked, this, &avisabac::reject);
    CentraForm(this);
}

void avisabac::GravaLembrete()
{
    // Nothing is closed unless the date was saved.
    if (!GravaDataLembrete(a1->currentText().toInt(), Relogio::hoje())) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    Mensagens::mostra(QStringLiteral("Lembrete gravado com  sucesso."));
    // The shutdown is called before accept, while the window is still open.
    Terminador::encerra();
    accept();
}
