/*
 * Holds what the account filter windows share: layout, date boxes, focus behaviour and the print
 * call. A derived constructor adds its fields through legenda and opcao, ties them to acompanha
 * and sets the tab order. A click on "&Imprime" reaches the derived imprime, which checks its own
 * fields and calls imprimeCom with its report table. The dates are repaired on leaving a box, and
 * are passed through the report generator and written back at printing.
 */
#include "account_reports/janelafiltro.h"

#include "common/campos.h"
#include "common/mensagens.h"
#include "common/molduraimpressao.h"
#include "common/preparajanela.h"
#include "common/tela.h"

#include <QFrame>
#include <QRadioButton>

namespace {

// In twips. Blocks start at 120 and take Largura - 240 = 6600, leaving 120 on the right as well.
const double Largura = 6840;

// With this mask an untouched box does not give an empty text, because the slashes remain; test
// for a valid date, not for emptiness.
QLineEdit *CaixaData(QWidget *pai, const QString &nome, double esquerda, double topo)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    // Brancos onde ainda não há dígito, como a máscara "##/##/####".
    c->setInputMask(QStringLiteral("99/99/9999; "));
    PoeEmTwips(c, esquerda, topo, 1400, 315);
    PintaSemFoco(c);
    return c;
}

}

JanelaFiltroConta::JanelaFiltroConta(QWidget *pai, double altura, double alturaQuadro, const QString &dica,
                                     std::function<QString()> inicioAoSair)
    : QDialog(pai), inicioAoSair_(std::move(inicioAoSair))
{
    PreparaJanela(this, QStringLiteral("Impressão"), Largura, altura);
    PoeCorFundo(this, CorVB(CorFundoJanela));

    barra_ = BarraImpressao(this, Largura);
    botaoImprime = BotaoDaBarra(barra_, QStringLiteral("&Imprime"), 3600);
    botaoSeleciona = BotaoDaBarra(barra_, QStringLiteral("&Seleciona"), 4560);
    botaoVolta = BotaoDaBarra(barra_, QStringLiteral("&Volta"), 5520);
    // The lambda calls the virtual method at click time, when the derived object is complete, so
    // its override runs.
    connect(botaoImprime, &QPushButton::clicked, this, [this] { imprime(); });
    connect(botaoSeleciona, &QPushButton::clicked, this, [this] { EscolheImpressora(this); });
    MarcaBotaoDeSaida(botaoVolta);
    connect(botaoVolta, &QPushButton::clicked, this, &QDialog::reject);

    TT = new QLabel(this);
    TT->setFont(Fonte(QStringLiteral("Arial"), 9, true));
    TT->setAlignment(Qt::AlignCenter);
    PoeEmTwips(TT, 120, 1470, Largura - 240, 300);

    quadro_ = new QFrame(this);
    quadro_->setFrameShape(QFrame::Box);
    PoeEmTwips(quadro_, 120, 1860, Largura - 240, alturaQuadro);
    legenda(QStringLiteral("DATA INICIAL:"), 240, 150, 1400);
    a2 = CaixaData(quadro_, QStringLiteral("a2"), 240, 390);
    legenda(QStringLiteral("DATA FINAL:"), 1800, 150, 1400);
    A3 = CaixaData(quadro_, QStringLiteral("A3"), 1800, 390);
    InstalaEnterTab(a2);
    InstalaEnterTab(A3);

    auto *pe = new QLabel(dica, this);
    pe->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    pe->setWordWrap(true);
    // The hint follows the frame: with a frame height of 1740 it starts at 1860 + 1740 + 90 = 3690
    // and ends at 4110, inside a window of 4560. A taller frame needs a taller window.
    PoeEmTwips(pe, 120, 1860 + alturaQuadro + 90, Largura - 240, 420);
}

QLabel *JanelaFiltroConta::legenda(const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, quadro_);
    l->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    PoeEmTwips(l, esquerda, topo, largura, 240);
    return l;
}

// Having quadro_ as parent makes the options exclude one another.
QRadioButton *JanelaFiltroConta::opcao(const QString &texto, double topo)
{
    auto *t = new QRadioButton(texto, quadro_);
    t->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    PoeEmTwips(t, 3600, topo, 2800, 300);
    return t;
}

// Empty when none is marked.
std::optional<OrdemConta> OrdemMarcada(const QRadioButton *T1, const QRadioButton *T2, const QRadioButton *T3)
{
    if (T1->isChecked())
        return OrdemConta::Vencimento;
    if (T2->isChecked())
        return OrdemConta::Emissao;
    if (T3->isChecked())
        return OrdemConta::Operacao;
    return std::nullopt;
}

QFrame *BarraImpressao(QWidget *janela, double largura)
{
    return CriaMolduraImpressao(janela, {120, 120, largura - 240, 1260}, {120, 180, 3300, 900}).quadro;
}

// Buttons are 900 wide, so the 960 steps used by the filter windows leave gaps of 60.
QPushButton *BotaoDaBarra(QFrame *barra, const QString &texto, double esquerda)
{
    auto *b = new QPushButton(texto, barra);
    b->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    // A click takes the focus, so the field being edited loses it before the button acts, and a
    // date box can be repaired first.
    b->setFocusPolicy(Qt::StrongFocus);
    // Inside a dialog, Qt would otherwise let Enter press the button.
    b->setAutoDefault(false);
    PoeEmTwips(b, esquerda, 210, 900, 840);
    return b;
}

// Qt links controls in pairs: {a2, A3, a1} becomes a2 to A3, then A3 to a1. The controls must
// already exist.
void JanelaFiltroConta::ordemDeTab(std::initializer_list<QWidget *> controles)
{
    QWidget *anterior = nullptr;
    for (QWidget *w : controles) {
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    }
}

// Call it after the field is created, since the pointer is captured by value. Only a2 and A3 get
// the date repair; other fields just change colour and selection.
void JanelaFiltroConta::acompanha(QWidget *campo, bool comCor)
{
    AoEntrar(campo, [campo, comCor] {
        if (comCor)
            PintaComFoco(campo);
        SelecionaTudoDepois(campo);
    });
    AoSair(campo, [this, campo, comCor] {
        if (comCor)
            PintaSemFoco(campo);
        // A caixa de data deixada sem data válida recebe o padrão da janela.
        if (campo == a2 || campo == A3) {
            auto *caixa = static_cast<QLineEdit *>(campo);
            // ReparaData works on a copy, and the box is rewritten only when it returns true. The
            // initial default is computed on leaving, so a window open past midnight proposes the
            // new day if it uses today's date.
            QString texto = caixa->text();
            if (ReparaData(texto, campo == a2 ? inicioAoSair_() : FimPadrao))
                caixa->setText(texto);
        }
    });
}

// inicio and fim go in as variables and are written back even on failure, so the boxes show the
// dates as the generator left them. tabela is passed by address and must outlive the call.
void JanelaFiltroConta::imprimeCom(const QList<RelatorioConta> &tabela, std::optional<OrdemConta> opcao,
                                   const FiltroConta &filtro)
{
    QString inicio = a2->text(), fim = A3->text();
    const auto r = GeraRelatorioConta(inicio, fim, {&tabela, TT->text(), opcao, filtro}, Report1, Report2);
    a2->setText(inicio);
    A3->setText(fim);
    // Only Falhou brings up a message; other outcomes end silently.
    if (r.estado == ResultadoImpressaoConta::Estado::Falhou)
        Mensagens::mostra(r.mensagem);
}
