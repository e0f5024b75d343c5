/*
 * Shows the cash entries of a period, with or without an account plan, and the totals up to its
 * last day. The search has no button: leaving the end date runs it by date alone, and leaving the
 * plan box runs it again with the plan. Both go to BuscaLancamentos, which asks for the sum first
 * and fetches rows only if the sum counted some. Going back to the start date resets the dates and
 * empties the list.
 */
#include "cashbook/buscaixa.h"

#include "cashbook/buscacaixa.h"
#include "cashbook/camposcaixa.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/zeramovimento.h"
#include "common/alternaopcao.h"
#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"

#include <QFrame>
#include <QLabel>

namespace {

const QDate PrimeiroDia{2000, 1, 1};

// The legend starts 960 to the left of the box and is 900 wide, which leaves a gap of 60. For A7,
// at 4680, it runs from 3720 to 4620.
QLineEdit *Total(QWidget *pai, const QString &legenda, const QString &nome, double esquerda, double topo)
{
    Rotulo(pai, legenda, esquerda - 960, topo + 60, 900, Qt::AlignRight | Qt::AlignVCenter);
    auto *c = new QLineEdit(QStringLiteral("0,00"), pai);
    c->setObjectName(nome);
    c->setAlignment(Qt::AlignRight);
    c->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    PoeEmTwips(c, esquerda, topo, 1575, 345);
    return c;
}

}

BUSCAIXA::BUSCAIXA(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Busca - Caixa"));
    PoeFundoJanela(this);
    TamanhoEmTwips(this, 13740, 7020);
    setFixedSize(size());

    auto *quadro = new QFrame(this);
    quadro->setFrameShape(QFrame::Box);
    PoeEmTwips(quadro, 120, 60, 13500, 1020);
    Rotulo(quadro, QStringLiteral("DATA INICIAL:"), 120, 120, 1400);
    A2 = CriaCampoData(quadro, QStringLiteral("A2"));
    PoeEmTwips(A2, 120, 360, 1400, 345);
    Rotulo(quadro, QStringLiteral("DATA FINAL:"), 1680, 120, 1400);
    A3 = CriaCampoData(quadro, QStringLiteral("A3"));
    PoeEmTwips(A3, 1680, 360, 1400, 345);
    Rotulo(quadro, QStringLiteral("PLANO DE CONTAS:"), 3240, 120, 4500);
    Combo1 = CriaLista(quadro, QStringLiteral("Combo1"), true);
    PoeEmTwips(Combo1, 3240, 360, 4500, 345);
    SSCommand1 = new QPushButton(QStringLiteral("&Volta"), quadro);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setIcon(FiguraDoEstilo(style(), QStyle::SP_ArrowBack));
    SSCommand1->setFocusPolicy(Qt::StrongFocus);
    SSCommand1->setAutoDefault(false);
    PoeEmTwips(SSCommand1, 12180, 180, 1200, 660);

    Grid1 = CriaGradeLancamentos(this, 3100);
    SoLeitura(Grid1);
    PoeEmTwips(Grid1, 120, 1200, 13500, 5040);

    Command1 = new QPushButton(QStringLiteral("> APAGA TODAS AS VENDAS"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    PoeEmTwips(Command1, 120, 6420, 3000, 420);
    A7 = Total(this, QStringLiteral("DEBITO:"), QStringLiteral("A7"), 4680, 6420);
    A8 = Total(this, QStringLiteral("CRÉDITO:"), QStringLiteral("A8"), 7380, 6420);
    A9 = Total(this, QStringLiteral("TOTAL:"), QStringLiteral("A9"), 10080, 6420);

    // Each pair of neighbours is chained in turn, so the order of this list is the Tab order,
    // whatever the order of creation.
    const QList<QWidget *> ordem = {A2, A3, Combo1, SSCommand1, Grid1, A7, A8, A9, Command1};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    for (QWidget *c : {static_cast<QWidget *>(A2), static_cast<QWidget *>(A3), static_cast<QWidget *>(Combo1)})
        RealcaFoco(c);
    InstalaEnterTab(A2);
    InstalaEnterTab(A3);
    InstalaAutoCompleta(Combo1);

    // Voltar à data inicial recomeça: as duas datas de novo e a lista vazia.
    AoEntrar(A2, [this] {
        PoeData(A2, PrimeiroDia);
        PoeData(A3, Relogio::hoje());
        Grid1->modelo()->limpa();
    });
    // Completes the start date as soon as the user leaves it, but does not search yet: the period
    // is known only once the end date has been left too.
    AoSair(A2, [this] { CompletaData(A2, Relogio::hoje()); });
    AoSair(A3, [this] { BuscaLancamentos(std::nullopt); });
    AoSair(Combo1, [this] { BuscaLancamentos(Combo1->currentText()); });
    connect(SSCommand1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, [] { ZeraMovimento(); });

    AcrescentaNomes(Combo1, LePlanosConta());
    Combo1->addItem(QStringLiteral("Vendas-Balcão."));
    // Filling an empty combo box makes Qt select its first item, so it is emptied after the last
    // item goes in; otherwise a plan would seem already chosen.
    Esvazia(Combo1);
    PoeData(A2, PrimeiroDia);
    PoeData(A3, Relogio::hoje());
    CentraForm(this);
    A2->setFocus(Qt::OtherFocusReason);
    Ampulheta::desliga();
}

// Without a plan it searches by date alone; with one, both the rows and the totals are limited to
// that plan.
void BUSCAIXA::BuscaLancamentos(const std::optional<QString> &plano)
{
    // Totais que não se leram ficam em branco, nunca 0,00.
    for (QLineEdit *t : {A7, A8, A9})
        t->clear();
    Ampulheta::liga();
    // The dates are completed again here, so the search does not depend on the fields having been
    // left in a given order.
    const QDate inicio = CompletaData(A2, Relogio::hoje());
    const QDate fim = CompletaData(A3, Relogio::hoje());
    // Uma soma só dá quantos a lista terá e os totais; sem nenhum lançamento achado a
    // lista fica como estava.
    const std::optional<SomaCaixa> soma = TotaisProcura(inicio, fim, plano);
    bool lidas = soma.has_value();
    // With entries only on the 5th and a search from the 10th to the 12th, the count is 0 and the
    // list stays untouched, yet the totals below still show the entry of the 5th, because they
    // have no lower limit.
    if (soma && soma->contadas > 0) {
        auto fonte = FonteLancamentos(ConsultaProcura(inicio, fim, plano));
        // The sum has already counted the rows, so the list need not count them again.
        fonte->contagemConhecida(soma->contadas);
        lidas = Grid1->modelo()->mostra(std::move(fonte));
    }
    // Depends on the sum alone: if the rows fail to load, the totals that were read still appear
    // and the warning follows.
    if (soma) {
        A7->setText(FormataMoeda(soma->totais.debitos));
        A8->setText(FormataMoeda(soma->totais.creditos));
        A9->setText(FormataMoeda(soma->totais.saldo()));
    }
    Ampulheta::desliga();
    // Left for last, so that the hourglass is off while the message waits for an answer.
    if (!lidas)
        Mensagens::mostra(MensagemNaoRealizada());
}
