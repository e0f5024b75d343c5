/*
 * Asks for the password of one back-office area and opens that area's window when it matches. The
 * opener writes the area's column name into the hidden NN before the user confirms; confere reads
 * it together with Text1, lets VerificaSenhaArea decide, and uses the same name to find the window
 * to open. Only a match closes the dialog with accept; the other outcomes leave it open.
 */
#include "admin/senha2.h"

#include "admin/senhas.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "data/falha.h"

#include <QLabel>

SENHA2::SENHA2(QWidget *pai) : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Senha"));
    const int largura = Twips(4080), altura = Twips(1410);
    setFixedSize(largura, altura);

    auto *titulo = new QLabel(QStringLiteral("SENHA DE ACESSO"), this);
    titulo->setFont(Fonte(QStringLiteral("Arial"), 9, true));
    PoeEmTwips(titulo, 120, 240, 2520, 255);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    MascaraSenha(Text1);
    Text1->setMaxLength(16);
    PoeEmTwips(Text1, 120, 600, 2520, 345);

    Command1 = new QPushButton(QStringLiteral("&OK "), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    PoeEmTwips(Command1, 2880, 180, 1035, 435);

    Command2 = new QPushButton(QStringLiteral("&VOLTA"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    PoeEmTwips(Command2, 2880, 720, 1035, 435);

    NN = new QLineEdit(this);
    NN->setObjectName(QStringLiteral("NN"));
    NN->hide();

    for (QPushButton *b : {Command1, Command2}) {
        b->setFocusPolicy(Qt::StrongFocus);
        // An auto-default button with the focus is pressed by Enter in a QDialog, so after the
        // first Enter has moved on from the password, a second one confirms it.
        b->setAutoDefault(true);
    }
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    // Enter na senha passa ao "&OK ", sem conferir.
    InstalaEnterTab(Text1);

    connect(Command1, &QPushButton::clicked, this, &SENHA2::confere);
    MarcaBotaoDeSaida(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void SENHA2::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Ampulheta::desliga();
    Text1->setFocus(Qt::OtherFocusReason);
}

// An unavailable area returns without a message, a failed read warns but keeps the typed text, and
// a wrong password is wiped so that the next try starts from an empty box.
void SENHA2::confere()
{
    const QString campo = NN->text();
    switch (VerificaSenhaArea(campo, Text1->text())) {
    case ConferenciaArea::Indisponivel:
        return;
    case ConferenciaArea::Falhou:
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    case ConferenciaArea::NaoConfere:
        Mensagens::mostra(QStringLiteral("Acesso não autorizado."));
        Text1->clear();
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    case ConferenciaArea::Confere:
        Ampulheta::liga();
        RegistroJanelas::abre(JanelaDaArea(campo), this);
        // A janela da área volta a seta ao abrir; se não voltou, a ampulheta não fica.
        Ampulheta::desliga();
        // Comes after the opening call because the area's window has this dialog as its parent.
        accept();
        return;
    }
}
