/*
 * Lists the accounts of one plan, for a chosen type and due period, and totals them. There is no
 * search button: when the user leaves D8, eventFilter calls BuscaPorPlano, which fills in the
 * dates, checks the two combos and builds a filter. MostraContas then fills Grid1 from that filter
 * and returns the sum shown in D12. The position chosen in D6 is also the index into Estados(), so
 * the combo must be filled from that table and keep its order.
 */
#include "accounts/buspla.h"

#include "accounts/campos_contas.h"
#include "accounts/conta.h"
#include "accounts/listas.h"
#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/tela.h"

#include <QFocusEvent>
#include <QFrame>

namespace {

// One entry of D6: the text the user sees and the two filter values it stands for.
struct Estado {
    QString texto;
    QString situacao;
    QString operacao;
};

const QList<Estado> &Estados()
{
    // Built on the first call and not at program start, so the values copied from other files need
    // only be ready by then.
    static const QList<Estado> e = {
        {QStringLiteral("A PAGAR"), Aberta, Pagar},
        {QStringLiteral("A RECEBER"), Aberta, Receber},
        {QStringLiteral("PAGAS"), Baixada, Pagar},
        {QStringLiteral("RECEBIDAS"), Baixada, Receber},
    };
    return e;
}

}

BUSPLA::BUSPLA(QWidget *pai) : QDialog(pai)
{
    PreparaJanelaConta(this, QStringLiteral("Busca por Plano de Contas"), 9540, 7170, false);
    PoeFundoJanela(this);

    QFrame *topo = Moldura(this, 120, 60, 9300, 1035);
    CamposPeriodo(topo, 120, 360, A2, A3);
    Rotulo(topo, QStringLiteral("TIPO DE CONTAS:"), 2520, 120);
    D6 = new QComboBox(topo);
    PoeEmTwips(D6, 2520, 360, 1575, 315);
    Rotulo(topo, QStringLiteral("PLANO DE CONTAS:"), 4200, 120);
    D8 = new QComboBox(topo);
    D8->setEditable(true);
    D8->setInsertPolicy(QComboBox::NoInsert);
    PoeEmTwips(D8, 4200, 360, 3855, 315);
    SSCommand2 = BotaoVolta(topo, 8280, 150);

    QFrame *caixa = Moldura(this, 120, 1200, 9300, 5520);
    Grid1 = GradeContas(caixa, {{QStringLiteral("Venc."), 1050},
                                {QStringLiteral("NºDoc."), 1000},
                                {QStringLiteral("Valor"), 1000},
                                {QStringLiteral("Controle"), 900},
                                {QStringLiteral("Histórico"), 3300},
                                {QStringLiteral("Cliente"), 3300}});
    PoeEmTwips(Grid1, 60, 60, 9180, 4935);
    Rotulo(caixa, QStringLiteral("TOTAL RECEBER:"), 6360, 5115);
    D12 = new QLineEdit(caixa);
    D12->setAlignment(Qt::AlignRight);
    PoeEmTwips(D12, 7560, 5085, 1575, 315);
    AjustaFonteAoTexto(D12);

    setTabOrder(A2, A3);
    setTabOrder(A3, D6);
    setTabOrder(D6, D8);
    setTabOrder(D8, SSCommand2);
    setTabOrder(SSCommand2, D12);
    setTabOrder(D12, Grid1);
    for (QWidget *c : std::initializer_list<QWidget *>{A2, A3, D6})
        InstalaEnterTab(c);
    InstalaAutoCompleta(D8);
    for (QWidget *c : std::initializer_list<QWidget *>{A2, A3, D8})
        c->installEventFilter(this);
    connect(SSCommand2, &QPushButton::clicked, this, &QDialog::accept);

    CentraForm(this);
    D12->setText(QStringLiteral("0,00"));
    for (const Estado &e : Estados())
        D6->addItem(e.texto);
    // Adding items to an empty combo selects the first one. Going back to -1 leaves no type
    // chosen, so BuscaPorPlano asks for one instead of searching "A PAGAR" unasked.
    D6->setCurrentIndex(-1);
    const NomesLidos planos = NomesDaLista(ListaConta::Plano);
    // The return value is ignored on purpose of use: after the warning the window still opens,
    // with whatever names were read.
    AvisaLeituraFalha(planos.estado);
    D8->addItems(planos.nomes);
    D8->setCurrentIndex(-1);
    D8->setEditText(QString());
    // Antes da primeira busca a grade mostra uma linha vazia.
    AcrescentaLinhaConta(Grid1, {});
    Grid1->setSelectionMode(QAbstractItemView::NoSelection);
    Ampulheta::desliga();
    A2->setFocus(Qt::OtherFocusReason);
}

bool BUSPLA::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
        if (obj == A2)
            CompletaData(A2, PrimeiraData);
        else if (obj == A3)
            CompletaData(A3, UltimaData);
        else if (obj == D8)
            BuscaPorPlano();
    }
    return QDialog::eventFilter(obj, e);
}

void BUSPLA::BuscaPorPlano()
{
    // Runs before the combos are checked, so the dates are filled in even when the search stops
    // below. With both fields blank the period becomes 01/01/1900 to 30/12/2099.
    CompletaPeriodo(A2, A3, UltimaData);
    if (D6->currentIndex() < 0) {
        Mensagens::mostra(QStringLiteral("Selecione o tipo de conta."));
        FocaDepois(D6);
        return;
    }
    if (D8->currentText().isEmpty()) {
        Mensagens::mostra(QStringLiteral("Selecione o plano de conta."));
        FocaDepois(D8);
        return;
    }
    Ampulheta::liga();
    // Reset before reading, so a failed search does not leave the previous total beside an empty
    // grid.
    D12->setText(QStringLiteral("0,00"));
    // The check above rules out -1. Choosing "PAGAS", for example, is index 2 and gives Baixada
    // with Pagar.
    const Estado &estado = Estados().at(D6->currentIndex());
    FiltroContas f = FiltroDoPeriodo(A2, A3, estado.situacao);
    f.operacao = estado.operacao;
    f.plano = D8->currentText();
    const SelecaoContas selecao = SelecaoPorVencimento(f);
    const ContasMostradas r = MostraContas(
        Grid1, selecao,
        [](const Conta &c) { return QStringList{DataBr(c.d3), c.d4, ValorNaGrade(c.d5), c.codigo, c.d6, c.d9}; },
        QStringLiteral("sum(D5)"));
    // The hourglass was already turned off by AvisaLeituraFalha, so this return does not leave it
    // on.
    if (AvisaLeituraFalha(r.estado))
        return;
    if (!r.somas.isEmpty())
        D12->setText(FormataMoeda(r.somas.first()));
    Ampulheta::desliga();
    FocaDepois(A2);
}
