#include "closing/fecha.h"

#include "closing/campos.h"
#include "closing/desco.h"
#include "closing/fechamento.h"
#include "closing/gaveta.h"
#include "closing/pgtos.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "platform/relogio.h"
#include "sale/vendaatual.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Fechado = QStringLiteral("FECHADO");


QLabel *Mostrador(QWidget *pai, double x, double y)
{
    auto *m = new QLabel(pai);
    m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m->setFrameShape(QFrame::Box);
    m->setFont(Fonte(QStringLiteral("Arial"), 26.25));
    m->setAutoFillBackground(true);
    PoeEmTwips(m, x, y, 2295, 735);
    return m;
}

}

fecha::fecha(VendaAtual &venda, const QString &valor, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), venda_(venda),
      valorOriginal_(LeValor(valor))
{
    setWindowTitle(QStringLiteral("Fechamento"));
    TamanhoEmTwips(this, 5850, 4890);
    setFixedSize(size());
    PoeCorFundo(this, CorVB(0x00E0E0E0));

    dt = CamposFechamento::Rotulo(this, DataBr(Relogio::hoje()), 240, 120, 1455, 375);
    dt->setAlignment(Qt::AlignCenter);

    FPG = new QLineEdit(this);
    FPG->setFont(Fonte(QStringLiteral("MS Sans Serif"), 24, true));
    PoeEmTwips(FPG, 960, 1560, 495, 675);
    CamposFechamento::Rotulo(this, QStringLiteral("1 - DINHEIRO"), 1560, 1560, 1680, 255);
    CamposFechamento::Rotulo(this, QStringLiteral("2 - EM CARTEIRA"), 1560, 1800, 1680, 255);
    CamposFechamento::Rotulo(this, QStringLiteral("3 - OUTROS"), 1560, 2040, 1680, 255);

    CamposFechamento::Rotulo(this, QStringLiteral("VALOR DA COMPRA"), 3240, 240, 2295, 255);
    VC = Mostrador(this, 3240, 480);
    VC->setText(valor);
    CamposFechamento::Rotulo(this, QStringLiteral("VALOR PAGO"), 3240, 1320, 2295, 255);
    a7 = new QLineEdit(valor, this);
    a7->setAlignment(Qt::AlignRight);
    a7->setFont(Fonte(QStringLiteral("Arial"), 26.25));
    PoeEmTwips(a7, 3240, 1560, 2295, 735);
    CamposFechamento::Rotulo(this, QStringLiteral("VALOR DO TROCO"), 3240, 2400, 2295, 255);
    A8 = Mostrador(this, 3240, 2640);

    Concluir = new QPushButton(QStringLiteral("> F1 CONCLUIR"), this);
    PoeEmTwips(Concluir, 840, 3600, 2295, 615);
    BotaoNovaVenda = new QPushButton(QStringLiteral("> F2 NOVA VENDA"), this);
    PoeEmTwips(BotaoNovaVenda, 3240, 3600, 2295, 615);

    vd = new QLineEdit(this);
    vd->hide();
    TP = CamposFechamento::Rotulo(this, QString(), 4200, 4320, 1335, 255);
    TP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TP->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
    PoeCorTexto(TP, CorVB(0x000000FF));
    Dica = CamposFechamento::Rotulo(this, QStringLiteral("F5-> Reimprimir"), 240, 4320, 1455, 255);
    Dica->hide();

    // Abaixo da área visível: só se chega a eles pelo Tab.
    Botao2 = new QPushButton(QStringLiteral("2"), this);
    PoeEmTwips(Botao2, 2760, 5280, 255, 255);
    Botao3 = new QPushButton(QStringLiteral("3"), this);
    PoeEmTwips(Botao3, 3240, 5280, 255, 255);

    for (QPushButton *b : {Concluir, BotaoNovaVenda, Botao2, Botao3}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(false);
    }
    connect(Concluir, &QPushButton::clicked, this, &fecha::ConcluiVenda);
    connect(BotaoNovaVenda, &QPushButton::clicked, this, &fecha::NovaVenda);
    connect(Botao2, &QPushButton::clicked, this, [this] {
        if (A8->text().isEmpty())
            A8->setText(VC->text());
        abreCarteira();
    });
    connect(Botao3, &QPushButton::clicked, this, &fecha::abreOutros);

    setTabOrder(FPG, a7);
    setTabOrder(a7, Concluir);
    setTabOrder(Concluir, BotaoNovaVenda);
    setTabOrder(BotaoNovaVenda, Botao2);
    setTabOrder(Botao2, Botao3);

    // As teclas passam pela janela antes do campo.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    CamposFechamento::CentraForm(this);
    FPG->setFocus(Qt::OtherFocusReason);
    entraFPG();
}

bool fecha::fechada() const { return TP->text() == Fechado; }

void fecha::marcaFechada() { TP->setText(Fechado); }

QString fecha::valorAPagar() const { return VC->text(); }

void fecha::defineFPG(const QString &texto) { FPG->setText(texto); }

bool fecha::teclaDaJanela(int tecla)
{
    switch (tecla) {
    case Qt::Key_F1: ConcluiVenda(); return true;
    case Qt::Key_F2: NovaVenda(); return true;
    case Qt::Key_F7: abreDesconto(); return true;
    default: return false;
    }
}

bool fecha::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (teclaDaJanela(tecla->key()))
            return true;
        if (CamposFechamento::EnterNoBotao(qobject_cast<QWidget *>(objeto), tecla))
            return true;
        if (objeto == FPG) {
            if (CamposFechamento::EnterTab(FPG, tecla))
                return true;
            const QString t = tecla->text();
            if (!t.isEmpty() && !t.at(0).isDigit() && t.at(0) != QChar(8))
                return true;
        } else if (objeto == a7) {
            if (CamposFechamento::EnterTab(a7, tecla) || CamposFechamento::FiltraTeclaValor(a7, tecla))
                return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return QDialog::eventFilter(objeto, evento);
    if (!FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
        return QDialog::eventFilter(objeto, evento);
    const bool entra = evento->type() == QEvent::FocusIn;
    if (objeto == FPG) {
        if (entra)
            entraFPG();
        else {
            CamposFechamento::Destaca(FPG, false);
            // Confere depois que o foco saiu de vez: a volta do foco à caixa não pode
            // ser desfeita pela saída que ainda está em curso.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isVisible() && !saindo_)
                        confereFPG();
                },
                Qt::QueuedConnection);
        }
    } else if (objeto == a7) {
        if (entra)
            a7->selectAll();
        else
            calculaTroco();
    }
    return QDialog::eventFilter(objeto, evento);
}

void fecha::keyPressEvent(QKeyEvent *e)
{
    if (teclaDaJanela(e->key()))
        return;
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void fecha::closeEvent(QCloseEvent *e)
{
    if (!saindo_)
        e->ignore();
}

void fecha::reject()
{
    // Esc e Alt+F4 não fecham: só a nova venda sai.
    if (saindo_)
        QDialog::reject();
}

void fecha::entraFPG()
{
    FPG->setText(QStringLiteral("1"));
    FPG->selectAll();
    CamposFechamento::Destaca(FPG, true);
}

bool fecha::confereFPG()
{
    const QString t = FPG->text();
    if (t == QLatin1String("1") || t == QLatin1String("2"))
        return true;
    if (t == QLatin1String("3")) {
        abreOutros();
        return false;
    }
    Mensagens::mostra(QStringLiteral("Digite 1,2 ou 3"));
    FPG->setFocus(Qt::OtherFocusReason);
    entraFPG();
    return false;
}

void fecha::calculaTroco()
{
    // Pago vazio, ou um dos valores que não é número: o troco fica como estava.
    const auto pago = LeValor(a7->text());
    const auto aPagar = LeValor(VC->text());
    if (!pago || !aPagar)
        return;
    a7->setText(FormataMoeda(*pago));
    A8->setText(FormataMoeda(*pago - *aPagar));
}

void fecha::ConcluiVenda()
{
    if (focusWidget() == a7)
        calculaTroco();
    if (fechada()) {
        Mensagens::mostra(QStringLiteral("Venda já foi fechada."));
        return;
    }
    if (!confereFPG())
        return;
    if (const auto recusa = ConfereValores(VC->text(), a7->text())) {
        Mensagens::avisa(recusa->mensagem, recusa->titulo);
        return;
    }
    if (FPG->text() == QLatin1String("2")) {
        abreCarteira();
        return;
    }
    const auto r = FechaEmDinheiro(venda_, *LeValor(VC->text()), Relogio::agora());
    if (!r.gravado()) {
        Mensagens::avisa(r.mensagem, r.titulo);
        return;
    }
    marcaFechada();
    venda_.Text7 = r.numeroCupom;
    venda_.imper = QStringLiteral("1");
    venda_.avisaMudanca();

    if (AbreGaveta(venda_.config.X8) == ResultadoGaveta::FalhaPorta)
        Mensagens::mostra(QStringLiteral("Problemas ao abrir a porta de Comunicação. Verifique!!!."));
    if (Mensagens::pergunta(QStringLiteral("Deseja imprimir o cupom?"))) {
        // O cupom vem com a impressão dos cupons.
    }
}

void fecha::NovaVenda()
{
    venda_.novaVenda();
    saindo_ = true;
    done(QDialog::Accepted);
}

void fecha::abreOutros()
{
    pgtos janela(venda_, *this, this);
    Janelas::abre(janela);
}

void fecha::abreCarteira()
{
    // A venda em carteira chega com a janela de recebimento em carteira.
}

void fecha::abreDesconto()
{
    desco janela(VC->text(), this);
    Janelas::abre(janela);
    const auto d = janela.confirmado();
    if (!d)
        return;
    // O desconto guardado é o total dado até aqui, para o cupom fechar a conta.
    const auto vp = LeValor(d->VP);
    vd->setText(valorOriginal_ && vp ? FormataMoeda(*valorOriginal_ - *vp) : d->VD);
    VC->setText(d->VP);
}
