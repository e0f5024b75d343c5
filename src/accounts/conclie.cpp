/*
 * Lists the open accounts of one person in a due-date period, with payable and receivable amounts
 * in separate columns and a total for each. The search runs when the focus leaves D9: eventFilter
 * then calls lista(), which builds a selection, fills the grid from it and takes both sums from
 * the database. busca() does not search. It opens the picker, whose signal writes the name through
 * recebeNome, and then puts the focus in D9 so that leaving it starts the listing.
 */
#include "accounts/conclie.h"

#include "accounts/campos_contas.h"
#include "accounts/conta.h"
#include "accounts/pescli.h"
#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"

#include <QFocusEvent>
#include <QFrame>

CONCLIE::CONCLIE(QWidget *pai) : QDialog(pai)
{
    PreparaJanelaConta(this, QStringLiteral("Busca por Cliente"), 9540, 7080);
    PoeFundoJanela(this);

    QFrame *topo = Moldura(this, 120, 60, 9300, 1035);
    CamposPeriodo(topo, 120, 360, A2, A3);
    Rotulo(topo, QStringLiteral("SELECIONE O CLIENTE:"), 2520, 120);
    D9 = new QLineEdit(topo);
    D9->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(D9, 2520, 360, 4215, 315);
    SSCommand1 = Botao(topo, QStringLiteral("&Busca"), 6840, 330, 900, 375);
    SSCommand2 = BotaoVolta(topo, 8280, 150);

    Grid1 = GradeContas(this, {{QStringLiteral("Venc."), 1050},
                               {QStringLiteral("NºDoc."), 1000},
                               {QStringLiteral("Pagar"), 1000},
                               {QStringLiteral("Receber"), 1000},
                               {QStringLiteral("Controle"), 900},
                               {QStringLiteral("Histórico"), 4300}});
    PoeEmTwips(Grid1, 120, 1200, 9300, 4935);
    auto total = [this](const QString &rotulo, double esquerda) {
        Rotulo(this, rotulo, esquerda, 6240);
        auto *t = new QLineEdit(this);
        t->setAlignment(Qt::AlignRight);
        t->setReadOnly(true);
        PoeEmTwips(t, esquerda, 6480, 1575, 315);
        AjustaFonteAoTexto(t);
        return t;
    };
    D11 = total(QStringLiteral("TOTAL PAGAR:"), 6000);
    D12 = total(QStringLiteral("TOTAL RECEBER:"), 7800);

    setTabOrder(A2, A3);
    setTabOrder(A3, D9);
    setTabOrder(D9, SSCommand2);
    setTabOrder(SSCommand2, SSCommand1);
    setTabOrder(SSCommand1, D11);
    setTabOrder(D11, D12);
    setTabOrder(D12, Grid1);
    for (QWidget *c : std::initializer_list<QWidget *>{A2, A3, D9}) {
        InstalaEnterTab(c);
        c->installEventFilter(this);
    }
    connect(SSCommand1, &QPushButton::clicked, this, &CONCLIE::busca);
    connect(SSCommand2, &QPushButton::clicked, this, &QDialog::accept);

    CentraForm(this);
    D11->setText(QStringLiteral("0,00"));
    D12->setText(QStringLiteral("0,00"));
    AcrescentaLinhaConta(Grid1, {});
    Ampulheta::desliga();
    A2->setFocus(Qt::OtherFocusReason);
}

bool CONCLIE::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
        if (obj == A2)
            CompletaData(A2, PrimeiraData);
        else if (obj == A3)
            CompletaData(A3, UltimaData);
        else if (obj == D9)
            lista();
    }
    return QDialog::eventFilter(obj, e);
}

void CONCLIE::lista()
{
    CompletaPeriodo(A2, A3, UltimaData);
    Ampulheta::desliga();
    // Without a name the method stops here, and the grid and totals keep what they had.
    if (D9->text().isEmpty())
        return;
    // Zeroed before the read, so a failed one does not leave the previous person's sums on screen.
    D11->setText(QStringLiteral("0,00"));
    D12->setText(QStringLiteral("0,00"));
    AmpulhetaAcesa ampulheta;
    // The operation stays unset in the filter, so both kinds of account come back and the row
    // converter below has to separate them.
    FiltroContas f = FiltroDoPeriodo(A2, A3, Aberta);
    f.pessoa = D9->text();
    const SelecaoContas selecao = SelecaoPorVencimento(f);
    const ContasMostradas r = MostraContas(
        Grid1, selecao,
        [](const Conta &c) {
            // An account fills one value column at most: 150,00 with D1 "Pagar" goes in the third
            // column and leaves the fourth empty. The comparison is exact, so another D1 leaves
            // both blank.
            const bool ePagar = c.d1 == Pagar;
            const bool eReceber = c.d1 == Receber;
            return QStringList{DataBr(c.d3), c.d4, ePagar ? ValorNaGrade(c.d5) : QString(),
                               eReceber ? ValorNaGrade(c.d5) : QString(), c.codigo, c.d6};
        },
        QStringLiteral("sum(CASE WHEN D1 = ? THEN D5 END), sum(CASE WHEN D1 = ? THEN D5 END)"), {Pagar, Receber});
    if (AvisaLeituraFalha(r.estado))
        return;
    // The sums come in the order of the two bound values, Pagar first, which is why index 0 goes
    // to D11. Swapping the values would swap the totals.
    if (r.somas.size() == 2) {
        D11->setText(FormataMoeda(r.somas[0]));
        D12->setText(FormataMoeda(r.somas[1]));
    }
}

void CONCLIE::busca()
{
    CompletaPeriodo(A2, A3, Relogio::hoje());
    Ampulheta::liga();
    PESCLI picker(this);
    connect(&picker, &PESCLI::nomeEscolhido, this, &CONCLIE::recebeNome);
    const bool escolheu = Janelas::abre(picker) == QDialog::Accepted;
    Ampulheta::desliga();
    // Runs after the picker has closed and D9 already holds the name; the user leaving D9 then
    // triggers lista().
    if (escolheu)
        D9->setFocus(Qt::OtherFocusReason);
}

void CONCLIE::recebeNome(const QString &nome) { D9->setText(nome); }
