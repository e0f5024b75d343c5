/*
 * Lists the paid or received accounts of a period with two totals, and can delete the settled
 * accounts. The search has no button: it runs when the user leaves A3, the end date. It turns the
 * fields into a filter, lets MostraContas fill Grid1 and puts the two sums in D11 and D12.
 * Deletion is separate from the search: it asks for confirmation, does not use the fields, and
 * closes the window when it succeeds.
 */
#include "accounts/conbx.h"

#include "accounts/campos_contas.h"
#include "accounts/conta.h"
#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"

#include <QFocusEvent>

namespace {
// These texts fill the combo and are also compared in busca, so both uses must share the same
// constants.
const QString Pagas = QStringLiteral("CONTAS PAGAS");
const QString Recebidas = QStringLiteral("CONTAS RECEBIDAS");
}

CONBX::CONBX(QWidget *pai) : QDialog(pai)
{
    PreparaJanelaConta(this, QStringLiteral("Busca Contas Pagas ou Recebidas"), 9495, 7095);
    PoeFundoJanela(this);

    Rotulo(this, QStringLiteral("SELECIONE O TIPO DE BUSCA:"), 120, 240);
    A26 = new QComboBox(this);
    PoeEmTwips(A26, 120, 480, 2295, 315);
    CamposPeriodo(this, 2520, 480, A2, A3);
    Apaga = Botao(this, QStringLiteral("&Apaga"), 7320, 120, 1000, 735);
    Apaga->setIcon(FiguraDoEstilo(style(), QStyle::SP_TrashIcon));
    Volta = BotaoVolta(this, 8340, 120);

    Grid1 = GradeContas(this, {{QStringLiteral("Venc."), 1050},
                               {QStringLiteral("NºDoc."), 800},
                               {QStringLiteral("Valor"), 1100},
                               {QStringLiteral("Vlr.Operação"), 1100},
                               {QStringLiteral("DT.Oper."), 1050},
                               {QStringLiteral("Tipo"), 1500},
                               {QStringLiteral("Cliente"), 2800},
                               {QStringLiteral("Controle"), 900},
                               {QStringLiteral("Histórico"), 4300}});
    PoeEmTwips(Grid1, 120, 960, 9135, 5175);
    // Places the label 600 twips to the left of its field: for 5160 the label starts at 4560, and
    // for 7800 at 7200.
    auto total = [this](double esquerda) {
        Rotulo(this, QStringLiteral("TOTAL:"), esquerda - 600, 6330);
        auto *t = new QLineEdit(this);
        t->setAlignment(Qt::AlignRight);
        // Cada busca troca os totais: não se digita neles.
        t->setReadOnly(true);
        PoeEmTwips(t, esquerda, 6300, 1455, 315);
        return t;
    };
    D11 = total(5160);
    D12 = total(7800);

    setTabOrder(A26, A2);
    setTabOrder(A2, A3);
    setTabOrder(A3, Apaga);
    setTabOrder(Apaga, Volta);
    setTabOrder(Volta, D11);
    setTabOrder(D11, D12);
    setTabOrder(D12, Grid1);
    for (QWidget *c : std::initializer_list<QWidget *>{A26, A2, A3}) {
        InstalaEnterTab(c);
        c->installEventFilter(this);
    }
    connect(Apaga, &QPushButton::clicked, this, &CONBX::apagaBaixadas);
    connect(Volta, &QPushButton::clicked, this, &QDialog::accept);

    CentraForm(this);
    A26->addItems({Pagas, Recebidas});
    // A type is selected from the start and the combo is not editable, so busca does not check for
    // a missing one.
    A26->setCurrentIndex(0);
    D11->setText(QStringLiteral("0,00"));
    D12->setText(QStringLiteral("0,00"));
    Ampulheta::desliga();
    A26->setFocus(Qt::OtherFocusReason);
    AbreListaDepois(A26);
}

bool CONBX::eventFilter(QObject *obj, QEvent *e)
{
    // The event type is tested first because the cast to QFocusEvent is valid only for focus
    // events.
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        && FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
        if (e->type() == QEvent::FocusIn && obj == A26)
            AbreListaDepois(A26);
        else if (e->type() == QEvent::FocusOut && obj == A2)
            CompletaData(A2, PrimeiraData);
        else if (e->type() == QEvent::FocusOut && obj == A3)
            busca();
    }
    return QDialog::eventFilter(obj, e);
}

void CONBX::busca()
{
    // An invalid end date becomes today, not the far limit BUSPLA uses. The period is by due date,
    // so an account settled early but due tomorrow appears only if a later end date is typed.
    CompletaData(A3, Relogio::hoje());
    // Both totals are cleared before reading, so a failure does not leave old sums on screen.
    D12->setText(QStringLiteral("0,00"));
    D11->setText(QStringLiteral("0,00"));
    AmpulhetaAcesa ampulheta;
    FiltroContas f = FiltroDoPeriodo(A2, A3, Baixada);
    // Whatever is not Recebidas counts as Pagar, which is enough for the two entries of the combo.
    f.operacao = A26->currentText() == Recebidas ? Receber : Pagar;
    const SelecaoContas selecao = SelecaoPorVencimento(f);
    const ContasMostradas r = MostraContas(
        Grid1, selecao,
        [](const Conta &c) {
            // The order must follow the nine columns of Grid1: d5 goes under "Valor", vp under
            // "Vlr.Operação", and codigo eighth, under "Controle".
            return QStringList{DataBr(c.d3), c.d4, ValorNaGrade(c.d5), ValorNaGrade(c.vp), DataBr(c.pg), c.d7, c.d9,
                               c.codigo, c.d6};
        },
        QStringLiteral("sum(D5), sum(VP)"));
    if (AvisaLeituraFalha(r.estado))
        return;
    // The sums come in the order requested above, D5 and then VP. The size check protects the two
    // indexes.
    if (r.somas.size() == 2) {
        D11->setText(FormataMoeda(r.somas[0]));
        D12->setText(FormataMoeda(r.somas[1]));
    }
}

void CONBX::apagaBaixadas()
{
    if (!Mensagens::perguntaExclusao(QStringLiteral("Deseja apagar todas as contas pagas e recebidas?")))
        return;
    Ampulheta::liga();
    // Receives neither type nor period, so what it deletes does not depend on what the grid is
    // showing.
    const ResultadoExclusaoBaixadas r = ApagaContasBaixadas();
    Ampulheta::desliga();
    if (!r.apagou) {
        // Nada foi apagado: a janela fica aberta para tentar de novo.
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    Mensagens::mostra(QStringLiteral("Exclusão realizada com sucesso."));
    // Closing here also means the grid does not stay open listing accounts that were just deleted.
    accept();
}
