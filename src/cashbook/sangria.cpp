/*
 * Builds the cash withdrawal window and runs its save step. The constructor lays out the fields in
 * twips, wires each button and its menu entry to the same action, and fills in the till, date and
 * time. Grava then checks the password, reads the amount, asks for confirmation and writes the
 * entry through GravaSangria. The window closes as accepted only after a successful write; the
 * other outcomes leave it open with the typed text in place.
 */
#include "cashbook/sangria.h"

#include "cashbook/camposcaixa.h"
#include "cashbook/sangriacaixa.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"

#include <QFrame>

sangria::sangria(const QString &caixa, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      caixa_(caixa)
{
    setWindowTitle(QStringLiteral("Sangria"));
    PoeFundoJanela(this);
    const BarraJanela barra =
        MontaBarra(this,
                   {{QStringLiteral("Command16"), QStringLiteral("dfdf"), QStringLiteral("Grava   "),
                     QStyle::SP_DialogSaveButton},
                    {QStringLiteral("Command3"), QStringLiteral("dfdfd"), QStringLiteral("Volta"), QStyle::SP_ArrowBack}},
                   6585, 4545);
    setFixedSize(size());
    menu = barra.menu;
    // Buttons and menu entries are taken by their position in the list above: 0 saves and 1 goes
    // back.
    Command16 = barra.botoes[0];
    Command3 = barra.botoes[1];
    dfdf = barra.entradas[0];
    dfdfd = barra.entradas[1];
    QWidget *corpo = barra.corpo;

    DT = Quadro(corpo, QStringLiteral("DT"), 0x00FF0000, Qt::AlignCenter, 4500, 60, 1965, 345);
    HR = Quadro(corpo, QStringLiteral("HR"), 0x00FF0000, Qt::AlignCenter, 4500, 435, 1965, 345);

    auto *moldura = new QFrame(corpo);
    moldura->setFrameShape(QFrame::Box);
    PoeEmTwips(moldura, 120, 960, 6345, 3060);
    // The labels are children of moldura, which deletes them, so no pointer is kept, and 'topo'
    // counts from the top of the frame.
    auto rotulo = [&](const QString &texto, double topo) {
        auto *l = new QLabel(texto, moldura);
        l->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
        PoeEmTwips(l, 240, topo, 1800, 345);
    };
    rotulo(QStringLiteral("Operador:"), 360);
    nome = Quadro(moldura, QStringLiteral("nome"), 0x00000000, Qt::AlignCenter, 2160, 360, 3000, 345);
    rotulo(QStringLiteral("Valor R$:"), 1200);
    A5 = CriaCampoValor(moldura, QStringLiteral("A5"));
    PoeEmTwips(A5, 2160, 1200, 3000, 345);
    RealcaFoco(A5);
    rotulo(QStringLiteral("Senha:"), 2040);
    A8 = new QLineEdit(moldura);
    A8->setObjectName(QStringLiteral("A8"));
    MascaraSenha(A8);
    PoeEmTwips(A8, 2160, 2040, 3000, 345);

    setTabOrder(A5, A8);
    setTabOrder(A8, Command16);
    setTabOrder(Command16, Command3);
    connect(Command16, &QPushButton::clicked, this, &sangria::Grava);
    connect(dfdf, &QAction::triggered, this, &sangria::Grava);
    MarcaBotaoDeSaida(Command3);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(dfdfd, &QAction::triggered, this, &QDialog::reject);

    CentraForm(this);
    nome->setText(caixa_);
    DT->setText(DataBr(Relogio::hoje()));
    // Set once, when the window opens. Grava passes this text on, so the entry's history shows the
    // opening time, not the moment of saving.
    HR->setText(HoraBr(Relogio::agora().time()));
    A5->setText(QStringLiteral("0,00"));
    A5->setFocus(Qt::OtherFocusReason);
}

// The password comes first, so a wrong one stops everything before the amount is looked at. A
// password that could not be checked gets the general failure message instead of the refusal, and
// focus is not moved.
void sangria::Grava()
{
    switch (ConfereSenhaSangria(A8->text())) {
    case ConferenciaSangria::NaoConfere:
        Mensagens::mostra(QStringLiteral("Acesso não autorizado."));
        // A correção da senha entra no campo dela, não no botão clicado.
        VoltaAoCampo(A8);
        return;
    case ConferenciaSangria::Falhou:
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    case ConferenciaSangria::Confere:
        break;
    }
    // Empty when the text does not give an amount within FaixaValor; nothing has been written by
    // then.
    const auto valor = LeMostradoNaFaixa(A5->text(), FaixaValor);
    if (!valor) {
        AvisaValorInvalido(A5, QStringLiteral("Valor R$"));
        return;
    }
    if (!Mensagens::pergunta(QStringLiteral("Confirma operação no valor de: ") + FormataMoeda(*valor)))
        return;
    if (GravaSangria(caixa_, *valor, HR->text()).estado != ResultadoLancamento::Estado::Gravado) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    Mensagens::mostra(QStringLiteral("Operação realizada com sucesso."));
    accept();
}
