/*
 * Asks for a period and one of four options, then shows the cash-book report on the screen. The
 * constructor lays out the window with both dates set to today. Imprime works in two stages:
 * PreencheRelatorioCaixa prepares the data for the option and period, and only if that succeeds
 * does ImprimeRelatorio show the matching model. The cash-book window supplies the plan of
 * accounts and takes the focus back when none is chosen.
 */
#include "cashbook/impecx.h"

#include "cashbook/caixa.h"
#include "cashbook/camposcaixa.h"
#include "cashbook/relatoriocaixa.h"
#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/molduraimpressao.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/falha.h"
#include "platform/relogio.h"

#include <QFrame>

// The cash-book window is kept by reference, so it must outlive this dialog; the Qt parent is a
// separate argument.
Impecx::Impecx(CAIXA &caixa, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      caixa_(caixa)
{
    setWindowTitle(QStringLiteral("Impressão"));
    TamanhoEmTwips(this, 6270, 3000);
    setFixedSize(size());

    const MolduraImpressao m = CriaMolduraImpressao(this, {60, 60, 6150, 1140}, {120, 120, 3000, 900}, 24);
    QFrame *moldura = m.quadro;
    Label1 = m.titulo;
    auto botao = [&](const QString &nome, const QString &texto, QStyle::StandardPixmap figura, double esquerda) {
        auto *b = new QToolButton(moldura);
        b->setObjectName(nome);
        b->setText(texto);
        b->setIcon(FiguraDoEstilo(style(), figura));
        b->setIconSize(QSize(Twips(360), Twips(360)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(Fonte(QStringLiteral("Arial"), 7.5));
        // By default a tool button takes focus from Tab but not from a click. With StrongFocus a
        // click also moves the focus, so the date field being edited is left and completed first.
        b->setFocusPolicy(Qt::StrongFocus);
        PoeEmTwips(b, esquerda, 180, 960, 840);
        return b;
    };
    SSCommand7 = botao(QStringLiteral("SSCommand7"), QStringLiteral("&Imprime"), QStyle::SP_FileIcon, 3120);
    SSCommand1 = botao(QStringLiteral("SSCommand1"), QStringLiteral("&Seleciona"), QStyle::SP_ComputerIcon, 4110);
    SSCommand5 = botao(QStringLiteral("SSCommand5"), QStringLiteral("&Volta"), QStyle::SP_ArrowBack, 5100);

    Rotulo(this, QStringLiteral("DATA INICIAL"), 120, 1320, 1400);
    A2 = CriaCampoData(this, QStringLiteral("A2"));
    PoeEmTwips(A2, 120, 1560, 1400, 315);
    Rotulo(this, QStringLiteral("DATA FINAL:"), 1620, 1320, 1400);
    A3 = CriaCampoData(this, QStringLiteral("A3"));
    PoeEmTwips(A3, 1620, 1560, 1400, 315);
    Rotulo(this, QStringLiteral("OPÇÃO:"), 3120, 1320, 3000);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Imprime casts the index to OpcaoRelatorioCaixa, so these texts must stay in the order of
    // that enum.
    Combo1->addItems({QStringLiteral("COMPLETO"), QStringLiteral("SOMENTE DÉBITOS"), QStringLiteral("SOMENTE CRÉDITOS"),
                      QStringLiteral("POR PLANO DE CONTAS")});
    // Filling an empty combo box selects its first item, so the selection is cleared after
    // addItems. Imprime turns a missing choice into the complete report.
    Combo1->setCurrentIndex(-1);
    PoeEmTwips(Combo1, 3120, 1560, 3030, 315);
    auto *dica = new QLabel(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), this);
    PoeEmTwips(dica, 120, 2160, 6030, 300);

    setTabOrder(A2, A3);
    setTabOrder(A3, Combo1);
    // From here Tab visits the buttons from right to left as they stand on the screen: back,
    // printer choice, print.
    setTabOrder(Combo1, SSCommand5);
    setTabOrder(SSCommand5, SSCommand1);
    setTabOrder(SSCommand1, SSCommand7);
    InstalaEnterTab(A2);
    InstalaEnterTab(A3);
    AoSair(A2, [this] { CompletaData(A2, Relogio::hoje()); });
    AoSair(A3, [this] { CompletaData(A3, Relogio::hoje()); });
    connect(SSCommand7, &QToolButton::clicked, this, &Impecx::Imprime);
    connect(SSCommand1, &QToolButton::clicked, this, [this] { EscolheImpressora(this); });
    MarcaBotaoDeSaida(SSCommand5);
    connect(SSCommand5, &QToolButton::clicked, this, &QDialog::reject);

    PoeData(A2, Relogio::hoje());
    PoeData(A3, Relogio::hoje());
    CentraForm(this);
    A2->setFocus(Qt::OtherFocusReason);
    // O caixa abriu esta janela com a ampulheta; ela sai quando a data recebe o foco.
    Ampulheta::desliga();
}

void Impecx::Imprime()
{
    // With nothing chosen the index is -1 and this is not yet a valid option; it becomes Completo
    // below, before its first use.
    auto opcao = static_cast<OpcaoRelatorioCaixa>(Combo1->currentIndex());
    if (Combo1->currentIndex() == int(OpcaoRelatorioCaixa::PorPlano) && caixa_.textoPlano().isEmpty()) {
        Mensagens::informa(QStringLiteral("Selecione o plano de contas antes de imprimir"));
        // The dialog closes before the focus goes to the plan field of the cash-book window. No
        // report data has been prepared at this point.
        reject();
        caixa_.focaPlano();
        return;
    }
    if (Combo1->currentIndex() < 0) {
        Combo1->setCurrentIndex(int(OpcaoRelatorioCaixa::Completo));
        opcao = OpcaoRelatorioCaixa::Completo;
    }
    // The fields also complete themselves when left, but completing them here yields the QDate
    // values for the report and does not depend on how Imprime was called.
    const QDate inicio = CompletaData(A2, Relogio::hoje());
    const QDate fim = CompletaData(A3, Relogio::hoje());
    Ampulheta::liga();
    const ResultadoRelatorioCaixa preenchido = PreencheRelatorioCaixa(opcao, inicio, fim, caixa_.textoPlano());
    Ampulheta::desliga();
    // Stopping here keeps a report from being shown over data that was not prepared. The hourglass
    // is already off when the message appears.
    if (!preenchido.ok) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    if (opcao == OpcaoRelatorioCaixa::PorPlano)
        Ampulheta::liga();
    const ResultadoRelatorio r =
        ImprimeRelatorio(Report1, Arquivo::Rela2, ModeloRelatorioCaixa(opcao), QString(), QString(), Destino::Tela);
    Ampulheta::desliga();
    AvisaFalhaRelatorio(r);
}
