#include "closing/fecha.h"

#include "closing/carte.h"
#include "closing/cupom.h"
#include "closing/desco.h"
#include "closing/fechamento.h"
#include "closing/gaveta.h"
#include "closing/pgtos.h"
#include "closing/recebimento.h"
#include "common/campos.h"
#include "common/figura.h"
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
    AjustaFonteAoTexto(m);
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

    dt = RotuloEmTwips(this, DataBr(Relogio::hoje()), 240, 120, 1455, 375);
    dt->setAlignment(Qt::AlignCenter);

    FPG = new QLineEdit(this);
    FPG->setFont(Fonte(QStringLiteral("MS Sans Serif"), 24, true));
    PoeEmTwips(FPG, 960, 1560, 495, 675);
    RotuloEmTwips(this, QStringLiteral("1 - DINHEIRO"), 1560, 1560, 1680, 255);
    RotuloEmTwips(this, QStringLiteral("2 - EM CARTEIRA"), 1560, 1800, 1680, 255);
    RotuloEmTwips(this, QStringLiteral("3 - OUTROS"), 1560, 2040, 1680, 255);

    RotuloEmTwips(this, QStringLiteral("VALOR DA COMPRA"), 3240, 240, 2295, 255);
    VC = Mostrador(this, 3240, 480);
    VC->setText(valor);
    RotuloEmTwips(this, QStringLiteral("VALOR PAGO"), 3240, 1320, 2295, 255);
    a7 = new QLineEdit(valor, this);
    a7->setAlignment(Qt::AlignRight);
    a7->setFont(Fonte(QStringLiteral("Arial"), 26.25));
    PoeEmTwips(a7, 3240, 1560, 2295, 735);
    AjustaFonteAoTexto(a7);
    RotuloEmTwips(this, QStringLiteral("VALOR DO TROCO"), 3240, 2400, 2295, 255);
    A8 = Mostrador(this, 3240, 2640);

    Concluir = new QPushButton(QStringLiteral("> F1 CONCLUIR"), this);
    PoeEmTwips(Concluir, 840, 3600, 2295, 615);
    BotaoNovaVenda = new QPushButton(QStringLiteral("> F2 NOVA VENDA"), this);
    PoeEmTwips(BotaoNovaVenda, 3240, 3600, 2295, 615);

    vd = new QLineEdit(this);
    vd->hide();
    TP = RotuloEmTwips(this, QString(), 4200, 4320, 1335, 255);
    TP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TP->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
    PoeCorTexto(TP, CorVB(0x000000FF));
    Dica = RotuloEmTwips(this, QStringLiteral("F5-> Reimprimir"), 240, 4320, 1455, 255);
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
    // A forma de pagamento só aceita dígitos.
    AoDigitar(FPG, [this](CodigoTecla &c) {
        EnterTab(FPG, c);
        FiltraDigito(c);
    });
    InstalaFiltroValor(a7);
    AoSair(a7, [this] { calculaTroco(); });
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

    CentraForm(this);
    FPG->setFocus(Qt::OtherFocusReason);
    entraFPG();
}

bool fecha::fechada() const { return TP->text() == Fechado; }

void fecha::marcaFechada()
{
    TP->setText(Fechado);
    // O pago e o troco entregues: a reimpressão os repete, mude o que mudar na janela depois.
    pagoGravado_ = a7->text();
    trocoGravado_ = A8->text();
}

QString fecha::valorAPagar() const { return VC->text(); }

void fecha::defineFPG(const QString &texto) { FPG->setText(texto); }

bool fecha::teclaDaJanela(int tecla)
{
    switch (tecla) {
    case Qt::Key_F1: ConcluiVenda(); return true;
    case Qt::Key_F2: NovaVenda(); return true;
    case Qt::Key_F5: immm(); return true;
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
            PintaSemFoco(FPG);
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
        if (entra) {
            // Também pelo clique, que poria o cursor no meio do texto.
            a7->selectAll();
            SelecionaTudoDepois(a7);
        }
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
    PintaComFoco(FPG);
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
    // Pago vazio, um dos valores que não é número ou um pago além do limite do campo (que
    // a conclusão recusa): o troco fica como estava.
    const auto pago = LeMostradoNaFaixa(a7->text(), FaixaDoPago(VC->text()));
    const auto aPagar = LeValor(VC->text());
    if (!pago || !aPagar)
        return;
    a7->setText(FormataMoeda(*pago));
    A8->setText(FormataMoeda(*pago - *aPagar));
}

bool fecha::confereValores()
{
    const auto recusa = ConfereValores(VC->text(), a7->text(), QStringLiteral("VALOR PAGO"));
    if (!recusa)
        return true;
    Mensagens::mostra(recusa->mensagem, Mensagens::Botoes::Ok, recusa->icone, recusa->titulo);
    VoltaAoCampo(a7);
    return false;
}

void fecha::ConcluiVenda()
{
    // Na venda gravada nada muda, nem o que a janela mostra: o troco é o que foi entregue.
    if (fechada()) {
        Mensagens::mostra(QStringLiteral("Venda já foi fechada."));
        return;
    }
    ConcluiCampo(this);
    // O troco mostrado e impresso é o do pago sobre o valor a pagar de agora: também com o F1
    // dado na forma de pagamento, e depois de um desconto.
    calculaTroco();
    if (!confereFPG())
        return;
    if (!confereValores())
        return;
    if (FPG->text() == QLatin1String("2")) {
        abreCarteira();
        return;
    }
    const auto r = FechaEmDinheiro(venda_, *LeValor(VC->text()), Relogio::agora());
    if (!r.gravado()) {
        Mensagens::mostra(r.mensagem, Mensagens::Botoes::Ok, r.icone, r.titulo);
        return;
    }
    marcaFechada();
    venda_.Text7 = r.numeroCupom;
    venda_.imper = QStringLiteral("1");
    venda_.avisaMudanca();

    if (AbreGaveta(venda_.config.X8) == ResultadoGaveta::FalhaPorta)
        Mensagens::mostra(QStringLiteral("Problemas ao abrir a porta de Comunicação. Verifique!!!."));
    if (Mensagens::pergunta(QStringLiteral("Deseja imprimir o cupom?")))
        Impe();
}

void fecha::Impe()
{
    const ValoresDinheiro v{vd->text(), VC->text(), a7->text(), A8->text()};
    if (!ImprimeCupomDinheiro(venda_, v, Relogio::agora()))
        Mensagens::avisa(QStringLiteral("Operação não realizada. Verifique a impressora."));
}

void fecha::immm()
{
    // Antes de a venda ser gravada não há número de cupom para ela.
    const bool gravada = fechada();
    const QString numero = gravada ? venda_.Text7 : QString();
    if (!Reimprime(venda_, numero, gravada ? pagoGravado_ : a7->text(), gravada ? trocoGravado_ : A8->text(),
                   Relogio::agora()))
        Mensagens::avisa(QStringLiteral("Operação não realizada. Verifique a impressora."));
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
    if (!confereValores())
        return;
    const auto v = CalculaCarteira(*LeValor(VC->text()), FormataMostrado(a7->text()));
    CARTE janela(venda_, *this, v.aCobrar, v.pagoAgora, this);
    Janelas::abre(janela);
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
