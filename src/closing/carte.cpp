/*
 * Runs the dialog that charges a sale, or the part of it not paid at once, to a customer's
 * account. Leaving the name box loads the customer into the labels, and these then serve as
 * working state: limit, balance and amount are read back from their text. Confirming loads the
 * customer again, checks the limit, records the sale and fills Codigo, which from then on marks
 * the window as done. An event filter on the child widgets leads the function keys to the same
 * methods as the buttons. Both papers can be printed before or after confirming.
 */
#include "closing/carte.h"

#include "common/alternaopcao.h"
#include "common/janelas.h"
#include "registers/clientes.h"

#include "closing/comprovante.h"
#include "closing/fecha.h"
#include "closing/fechamento.h"
#include "common/carteira.h"
#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/impressao_pagina.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "platform/relogio.h"
#include "sale/vendaatual.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

const QColor Branco = CorVB(0x00FFFFFF);
const QColor Laranja = CorVB(0x00C0E0FF);
const QColor FundoJanela = CorVB(0x00E0E0E0);

QLabel *Legenda(QWidget *pai, const QString &texto, double x, double y, double l)
{
    QLabel *r = RotuloEmTwips(pai, texto, x, y, l, 195);
    r->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    return r;
}

QLabel *Figura(QWidget *pai, double x, double y)
{
    QLabel *f = RotuloEmTwips(pai, QString(), x, y, 1695, 375);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setFrameShape(QFrame::Box);
    f->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
    PoeCorFundo(f, FundoJanela);
    AjustaFonteAoTexto(f);
    return f;
}

QLabel *Verde(QWidget *pai, double x, double y, double l)
{
    QLabel *v = RotuloEmTwips(pai, QString(), x, y, l, 285);
    v->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
    PoeCorTexto(v, CorVB(0x00008000));
    AjustaFonteAoTexto(v);
    return v;
}

void Avisa(const ResultadoFechamento &r)
{
    Mensagens::mostra(r.mensagem, Mensagens::Botoes::Ok, r.icone, r.titulo);
}

}

CARTE::CARTE(VendaAtual &venda, fecha &fechamento, Moeda aCobrar, Moeda pagoAgora, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      venda_(venda), fecha_(fechamento), pagoAgora_(pagoAgora), fundoA6_(FundoJanela)
{
    Janelas::FechaComEsc(this);
    setWindowTitle(QStringLiteral("Recebimento em Carteira"));
    TamanhoEmTwips(this, 7200, 4980);
    setFixedSize(size());
    PoeCorFundo(this, FundoJanela);

    Legenda(this, QStringLiteral("NOME DO CLIENTE:"), 120, 120, 5400);
    A1 = new QComboBox(this);
    A1->setEditable(true);
    A1->setInsertPolicy(QComboBox::NoInsert);
    PoeEmTwips(A1, 120, 330, 5400, 375);
    Legenda(this, QStringLiteral("DIA PGTO:"), 5640, 120, 1335);
    A2 = Verde(this, 5640, 330, 1335);
    A2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Legenda(this, QStringLiteral("LIMITE:"), 120, 840, 1695);
    A3 = Figura(this, 120, 1035);
    Legenda(this, QStringLiteral("SALDO DEV.:"), 1860, 840, 1695);
    A4 = Figura(this, 1860, 1035);
    Legenda(this, QStringLiteral("VLR. COMPRA:"), 3600, 840, 1695);
    A5 = Figura(this, 3600, 1035);
    Legenda(this, QStringLiteral("NV.SALDO DEV.:"), 5340, 840, 1695);
    A6 = Figura(this, 5340, 1035);

    Legenda(this, QStringLiteral("AUTORIZADO:"), 120, 1590, 1080);
    A7 = Verde(this, 1200, 1545, 5880);
    Legenda(this, QStringLiteral("AUTORIZADO:"), 120, 1950, 1080);
    A8 = Verde(this, 1200, 1905, 5880);

    A30 = new QTextEdit(this);
    A30->setEnabled(false);
    A30->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    A30->setFont(Fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
    PoeCorTexto(A30, CorVB(0x000000FF));
    // The box is disabled, and Qt draws disabled text with a colour group of its own, so the red
    // has to be set there as well.
    QPalette p = A30->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, CorVB(0x000000FF));
    A30->setPalette(p);
    PoeEmTwips(A30, 120, 2280, 6960, 1215);

    // Never shown. It holds the code of the account entry that was written, and while it is empty
    // ConfirmaCarteira takes the sale as not yet confirmed here.
    Codigo = new QLineEdit(this);
    Codigo->hide();

    Confirma = new QPushButton(QStringLiteral("> F1 - CONFIRMA               "), this);
    PoeEmTwips(Confirma, 120, 3660, 3420, 495);
    Recibo = new QPushButton(QStringLiteral(">F2 - IMPRIME  RECIBO"), this);
    PoeEmTwips(Recibo, 3660, 3660, 3420, 495);
    Compras = new QPushButton(QStringLiteral(">F3 - IMPRIME  COMPRAS"), this);
    PoeEmTwips(Compras, 120, 4260, 3420, 495);
    Voltar = new QPushButton(QStringLiteral("> F4 - VOLTAR               "), this);
    PoeEmTwips(Voltar, 3660, 4260, 3420, 495);
    for (QPushButton *b : {Confirma, Recibo, Compras, Voltar}) {
        b->setFocusPolicy(Qt::StrongFocus);
        // Push buttons in a QDialog are auto-default from the start, and Enter in the name box
        // would then press one of them.
        b->setAutoDefault(false);
        PoeCorFundo(b, Branco);
    }
    InstalaAutoCompleta(A1);
    connect(Confirma, &QPushButton::clicked, this, &CARTE::ConfirmaCarteira);
    connect(Recibo, &QPushButton::clicked, this, &CARTE::ImprimeRecibo);
    connect(Compras, &QPushButton::clicked, this, &CARTE::ImprimeCompras);
    MarcaBotaoDeSaida(Voltar);
    connect(Voltar, &QPushButton::clicked, this, &CARTE::reject);

    // Tab goes from the name to confirm, receipt, return and purchases, which is not the order in
    // which the buttons are laid out.
    setTabOrder(A1, Confirma);
    setTabOrder(Confirma, Recibo);
    setTabOrder(Recibo, Voltar);
    setTabOrder(Voltar, Compras);

    pisca_ = new QTimer(this);
    pisca_->setInterval(300);
    connect(pisca_, &QTimer::timeout, this, &CARTE::pisca);

    // Must come after the last child is created, or that child would miss the function keys. The
    // search is recursive, so it also reaches the line edit inside the combo, where the typing
    // takes place.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    AcrescentaNomes(A1, NomesClientes());
    // The first item added to an empty combo becomes the current one, so the text is cleared to
    // open the window with no customer chosen.
    A1->setEditText(QString());
    MostraValor(A3, Moeda());
    MostraValor(A4, Moeda());
    MostraValor(A5, aCobrar);
    // Needs pisca_ to exist already, because showing a value in A6 starts or stops that timer. The
    // new balance stays at zero until a customer is loaded, even though A5 already shows the
    // amount to charge.
    MostraValor(A6, Moeda());
    CentraForm(this);
    A1->setFocus(Qt::OtherFocusReason);
}

bool CARTE::eventFilter(QObject *objeto, QEvent *evento)
{
    QWidget *campo = qobject_cast<QWidget *>(objeto);
    // An editable combo and its inner line edit are separate objects, and a focus change may be
    // reported for either, so both count as the name.
    const bool doNome = campo && (campo == A1 || campo == A1->lineEdit());
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        switch (tecla->key()) {
        // Keys handled here return true and go no further, so the field that has the focus never
        // sees them.
        case Qt::Key_F1: ConfirmaCarteira(); return true;
        case Qt::Key_F2: ImprimeRecibo(); return true;
        case Qt::Key_F3: ImprimeCompras(); return true;
        case Qt::Key_F4:
        case Qt::Key_Escape: reject(); return true;
        default: break;
        }
        break;
    }
    case QEvent::FocusIn:
        if (doNome && FocoDeUsuario(static_cast<QFocusEvent *>(evento))) {
            Ampulheta::desliga();
            if (A1->lineEdit())
                A1->lineEdit()->selectAll();
            PintaComFoco(A1);
        }
        break;
    case QEvent::FocusOut:
        if (doNome && FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
            CarregaCliente();
        break;
    default:
        break;
    }
    // Focus events are only observed above and still go on to the widget, which needs them for its
    // cursor and selection.
    return QDialog::eventFilter(objeto, evento);
}

Moeda CARTE::valorDe(const QLabel *figura) const { return LeValorOuZero(figura->text()); }

void CARTE::MostraValor(QLabel *figura, Moeda valor)
{
    figura->setText(FormataMoeda(valor));
    PoeCorTexto(figura, valor.negativo() ? CorVB(0x000000FF) : CorVB(0x00C00000));
    // Only the new balance controls the blinking, and it is compared with what A3 shows at that
    // moment, so the limit has to be set before A6. With a limit of 500,00, a new balance of
    // 500,00 does not blink and 500,01 does.
    if (figura != A6)
        return;
    // Compara como mostrados, com duas casas.
    if (valorDe(A6) > valorDe(A3))
        pisca_->start();
    else
        pisca_->stop();
}

void CARTE::pisca()
{
    // The colour begins as the window background, so the first tick paints white, the second
    // orange, and they alternate from there.
    fundoA6_ = fundoA6_ == Branco ? Laranja : Branco;
    PoeCorFundo(A6, fundoA6_);
}

bool CARTE::piscando() const { return pisca_->isActive(); }

bool CARTE::CarregaCliente()
{
    const QString nome = A1->currentText();
    // An empty name gives no message and leaves the customer and the labels as they were.
    // ConfirmaCarteira tests for it beforehand in order to show its own warning.
    if (nome.isEmpty())
        return false;
    PintaSemFoco(A1);
    const auto c = LeClienteCarteira(nome);
    if (c.falhou()) {
        // O saldo que não se leu fica em branco, nunca 0,00; o resto da janela fica.
        cliente_.reset();
        A4->clear();
        A6->clear();
        pisca_->stop();
        Mensagens::mostra(c.mensagem());
        return false;
    }
    // Unlike a failed read, which leaves the name in place, an unknown name is erased. With the
    // box empty, leaving it again stops at the first test and does not repeat the message.
    if (c.nenhum()) {
        Mensagens::mostra(QStringLiteral("Cliente não cadastrado"));
        A1->setEditText(QString());
        A1->setFocus(Qt::OtherFocusReason);
        cliente_.reset();
        return false;
    }
    cliente_ = *c;
    A1->setEditText(c->nome);
    A2->setText(c->dia);
    MostraValor(A3, c->limite);
    A7->setText(c->autorizado1);
    A8->setText(c->autorizado2);
    A30->setPlainText(c->observacoes);
    MostraValor(A4, c->saldo);
    // Adds the two labels just as displayed, so A4 has to be filled first: a balance of 120,00 and
    // a purchase of 35,50 give 155,50.
    MostraValor(A6, valorDe(A4) + valorDe(A5));
    return true;
}

// Each return before FechaEmCarteira leaves the sale open and unrecorded. Codigo, gravado_, fecha_
// and the coupon number change only after the result says that it was written, so a failed attempt
// can be repeated.
void CARTE::ConfirmaCarteira()
{
    // Antes de ler o cliente de novo: o saldo lido agora já traria esta venda.
    if (!Codigo->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Este lançamento já foi confirmado."));
        return;
    }
    if (A1->currentText().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe o nome do Cliente antes de confirmar."));
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // O cliente é o do nome que está na caixa, mesmo sem ter saído dela.
    if (!CarregaCliente())
        return;
    // Reaching the limit exactly is accepted: with a limit of 300,00 and a balance of 250,00, a
    // purchase of 50,00 passes and one of 50,01 is refused.
    if (valorDe(A6) > valorDe(A3)) {
        Mensagens::erro(QStringLiteral("Cliente sem limite. Operação Cancelada."), QStringLiteral("Dirija-se ao balcão"));
        return;
    }
    // Codigo only knows about confirmations made in this window; fecha_ tells whether the sale was
    // closed by another route.
    if (fecha_.fechada()) {
        Mensagens::mostra(QStringLiteral("Venda já foi fechada."));
        return;
    }
    // The adjusted day goes back to the label before it is used, so the due date and the receipt
    // start from the same text.
    A2->setText(DiaPagamentoValido(A2->text()));
    // One instant serves both the due date and the recording, so the two cannot fall on different
    // days around midnight.
    const QDateTime agora = Relogio::agora();
    Ampulheta::liga();
    const auto r = FechaEmCarteira(venda_, cliente_->nome, cliente_->limite, VencimentoCarteira(A2->text(), agora.date()),
                                   valorDe(A5), pagoAgora_, agora);
    Ampulheta::desliga();
    if (!r.gravado()) {
        Avisa(r);
        return;
    }
    Codigo->setText(r.codigoConta);
    // The returned balance already includes this purchase, so it is taken off again to show the
    // earlier one: 155,50 returned with 35,50 charged puts 120,00 in A4.
    MostraValor(A4, r.novoSaldo - valorDe(A5));
    MostraValor(A6, r.novoSaldo);
    // Copied only after A6 has received the final balance, since the receipt takes the text of the
    // labels and not the amounts.
    gravado_ = ValoresRecibo{cliente_->nome, A2->text(), A5->text(), A6->text()};
    fecha_.marcaFechada();
    // ImprimeCompras prints this number once fecha_ is closed; until then it leaves the number
    // blank.
    venda_.Text7 = r.numeroCupom;
    venda_.avisaMudanca();
}

void CARTE::ImprimeRecibo()
{
    if (!Mensagens::pergunta(QStringLiteral("Confirma impressão?")))
        return;
    // Depois da confirmação vale o que foi gravado, mesmo que outro cliente tenha sido lido.
    const ValoresRecibo v = gravado_.value_or(ValoresRecibo{A1->currentText(), A2->text(), A5->text(), A6->text()});
    if (!ImpressaoJatoTinta(9, LinhasRecibo(venda_, v, Relogio::hoje())))
        Mensagens::avisa(QStringLiteral("Operação não realizada. Verifique a impressora."));
}

void CARTE::ImprimeCompras()
{
    const QString numero = fecha_.fechada() ? venda_.Text7 : QString();
    if (!ImpressaoJatoTinta(9, LinhasCompras(venda_, numero, Relogio::agora())))
        Mensagens::avisa(QStringLiteral("Operação não realizada. Verifique a impressora."));
}
