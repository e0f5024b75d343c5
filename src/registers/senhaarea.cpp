/*
 * Decides whether an action in an area may go on, asking for the area's password when there is
 * one. AutorizaArea looks at the area's situation first and opens the dialog only for a protected
 * area. The dialog checks the typed text in confere and accepts only on a match, and that accepted
 * result is what AutorizaArea turns into true.
 */
#include "registers/senhaarea.h"

#include "admin/senhas.h"
#include "common/campos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString NaoAutorizado = QStringLiteral("Acesso não autorizado.");
}

SenhaArea::SenhaArea(const QString &campo, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint),
      campo_(campo), Text1(new QLineEdit(this)), Command1(new QPushButton(QStringLiteral("&OK "), this)),
      Command2(new QPushButton(QStringLiteral("&VOLTA"), this))
{
    setWindowTitle(QStringLiteral("Senha"));
    auto *rotulo = new QLabel(QStringLiteral("SENHA DE ACESSO"), this);
    rotulo->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(rotulo, 240, 180, 3000, 240);
    Text1->setObjectName(QStringLiteral("Text1"));
    MascaraSenha(Text1);
    Text1->setMaxLength(16);
    PoeEmTwips(Text1, 240, 480, 3000, 315);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    PoeEmTwips(Command1, 240, 960, 1400, 400);
    PoeEmTwips(Command2, 1840, 960, 1400, 400);
    // Enter in the password field presses this button.
    Command1->setDefault(true);
    // Keeps focus on this button from making it the default in place of OK.
    Command2->setAutoDefault(false);
    setFixedSize(Twips(3480), Twips(1560));
    CentraForm(this);
    connect(Command1, &QPushButton::clicked, this, &SenhaArea::confere);
    MarcaBotaoDeSaida(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void SenhaArea::confere()
{
    // Only a match closes the dialog. A failed check returns with the typed text still there, so
    // it can be sent again; a refusal clears the field for a new attempt.
    switch (VerificaSenhaArea(campo_, Text1->text())) {
    case ConferenciaArea::Confere:
        accept();
        return;
    case ConferenciaArea::Falhou:
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    // A wrong password and an unavailable check get the same message, so the user can't tell them
    // apart.
    case ConferenciaArea::NaoConfere:
    case ConferenciaArea::Indisponivel:
        break;
    }
    Mensagens::mostra(NaoAutorizado);
    Text1->clear();
    Text1->setFocus();
}

bool AutorizaArea(const QString &campo, QWidget *pai)
{
    switch (SituacaoDaArea(campo)) {
    case SituacaoArea::Livre:
        return true;
    // No password is asked here: with the area unavailable there is nothing to check one against.
    case SituacaoArea::Indisponivel:
        Mensagens::mostra(NaoAutorizado);
        return false;
    case SituacaoArea::Falhou:
        Mensagens::mostra(MensagemNaoRealizada());
        return false;
    case SituacaoArea::Protegida:
        break;
    }
    Ampulheta::desliga();
    SenhaArea s(campo, pai);
    // Leaving by "&VOLTA" or by the window's close button is not Accepted, so the action is
    // denied.
    return Janelas::abre(s) == QDialog::Accepted;
}
