/*
 * Asks for a percentage and turns it into a discount and a value to pay over the purchase value it
 * was given. Leaving the percentage field runs calcula, which checks the range and fills both
 * result labels; confirming runs it once more and then tests the manager's password. The outcome
 * is held in confirmado_, which stays empty after a cancel or a wrong password, so the caller
 * reads it once the dialog has closed.
 */
#include "closing/desco.h"

#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/tela.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

desco::desco(const QString &valorCompra, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Desconto no Total"));
    TamanhoEmTwips(this, 4680, 3360);
    setFixedSize(size());
    move(Twips(3000), Twips(2400));

    RotuloEmTwips(this, QStringLiteral("Senha Gerente"), 240, 240, 1800, 255);
    a1 = new QLineEdit(this);
    MascaraSenha(a1);
    PoeEmTwips(a1, 2160, 180, 2055, 375);

    RotuloEmTwips(this, QStringLiteral("Valor da Compra"), 240, 720, 1800, 255);
    VC = new QLabel(valorCompra, this);
    VC->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VC->setFrameShape(QFrame::Box);
    PoeEmTwips(VC, 2160, 660, 2055, 375);

    RotuloEmTwips(this, QStringLiteral("Desconto"), 240, 1200, 1800, 255);
    a2 = new QLineEdit(QStringLiteral("0,00"), this);
    a2->setAlignment(Qt::AlignRight);
    PoeEmTwips(a2, 2160, 1140, 1695, 375);
    RotuloEmTwips(this, QStringLiteral("%"), 3960, 1200, 255, 255);

    RotuloEmTwips(this, QStringLiteral("Valor do Desconto"), 240, 1680, 1800, 255);
    VD = new QLabel(this);
    VD->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VD->setFrameShape(QFrame::Box);
    PoeEmTwips(VD, 2160, 1620, 2055, 375);

    RotuloEmTwips(this, QStringLiteral("Valor a Pagar"), 240, 2160, 1800, 255);
    VP = new QLabel(this);
    VP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VP->setFrameShape(QFrame::Box);
    PoeEmTwips(VP, 2160, 2100, 2055, 375);

    Confirma = new QPushButton(QStringLiteral("> CONFIRMA"), this);
    PoeEmTwips(Confirma, 240, 2700, 1935, 495);
    Volta = new QPushButton(QStringLiteral("> VOLTA       "), this);
    PoeEmTwips(Volta, 2280, 2700, 1935, 495);
    for (QPushButton *b : {Confirma, Volta}) {
        b->setFocusPolicy(Qt::StrongFocus);
        // QDialog clicks an auto-default button when Enter is pressed in a line edit; with this
        // off, Enter in a field does not confirm or cancel.
        b->setAutoDefault(false);
    }
    InstalaEnterTab(a1);
    InstalaFiltroValor(a2);
    RealcaFoco(a1);
    RealcaFoco(a2, {}, [this] { calcula(); });
    connect(Confirma, &QPushButton::clicked, this, &desco::confirma);
    MarcaBotaoDeSaida(Volta);
    connect(Volta, &QPushButton::clicked, this, &desco::reject);

    for (QLabel *figura : {VC, VD, VP})
        AjustaFonteAoTexto(figura);
    setTabOrder(a1, a2);
    setTabOrder(a2, Confirma);
    setTabOrder(Confirma, Volta);
    a1->setFocus(Qt::OtherFocusReason);
}

bool desco::calcula()
{
    // A blank percentage counts as no discount instead of being refused.
    if (a2->text().isEmpty())
        a2->setText(QStringLiteral("0,00"));
    const auto p = LeMostradoNaFaixa(a2->text(), FaixaDesconto);
    if (!p) {
        // Um desconto acima de 100 % daria venda negativa: o percentual não sai da caixa.
        VD->clear();
        VP->clear();
        Mensagens::avisa(TextoValorInvalido(QStringLiteral("Desconto"), a2->text()), QStringLiteral("Verifique"));
        // Depois da troca de foco em curso: devolvido dentro dela, a saída do campo rodaria de novo.
        FocaDepois(a2);
        return false;
    }
    // The field is rewritten before the sum, so the discount comes from the percentage as shown,
    // not from extra digits typed.
    a2->setText(FormataMoeda(*p));
    const auto d = CalculaDesconto(VC->text(), a2->text());
    // A purchase value that is not a number is no fault of the percentage, so the answer is still
    // true. VD was never filled in that case, and confirma then stores nothing.
    if (!d)
        return true;
    VD->setText(d->VD);
    VP->setText(d->VP);
    return true;
}

void desco::confirma()
{
    // Confirmado direto da senha, sem passar pelo percentual: o desconto sai do
    // percentual como está.
    if (!calcula())
        return;
    // A wrong password also closes the dialog, but without a stored discount.
    if (SenhaGerenteConfere(a1->text()) && !VD->text().isEmpty())
        confirmado_ = Desconto{VD->text(), VP->text()};
    accept();
}
