/*
 * Lets the user pick one of four customer reports and prints it. The constructor builds the
 * window, and imprime turns the position chosen in Combo1 into a report type. The individual
 * record is printed straight from the customer file; the other reports first have
 * PreencheRelaClientes prepare their data and then print from a separate report file. The customer
 * code received at construction is kept for that preparation.
 */
#include "registers/impe.h"

#include "common/campos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/molduraimpressao.h"
#include "common/preparajanela.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/falha.h"
#include "registers/relatorios_clientes.h"

#include <QFocusEvent>
#include <QFrame>

Impe::Impe(const QString &codigoCliente, QWidget *pai) : QDialog(pai), codigo_(codigoCliente)
{
    Janelas::FechaComEsc(this);
    PreparaJanela(this, QStringLiteral("Impressão"), 6300, 4200);
    PoeCorFundo(this, CorVB(CorFundoJanela));

    QFrame *moldura = CriaMolduraImpressao(this, {120, 120, 6000, 1500}, {120, 240, 3200, 900}).quadro;
    SSCommand7 = BotaoDaMoldura(moldura, QStringLiteral("SSCommand7"), QStringLiteral("&Imprime"), 3360);
    SSCommand1 = BotaoDaMoldura(moldura, QStringLiteral("SSCommand1"), QStringLiteral("&Seleciona"), 4230);
    SSCommand5 = BotaoDaMoldura(moldura, QStringLiteral("SSCommand5"), QStringLiteral("&Volta"), 5100);

    // Children of this frame are placed relative to it: Combo1, at 600 inside a frame at 1740,
    // sits 2340 twips below the top of the window.
    auto *moldura2 = new QFrame(this);
    moldura2->setFrameShape(QFrame::Box);
    PoeEmTwips(moldura2, 120, 1740, 6000, 1560);
    auto *pergunta = new QLabel(QStringLiteral("Selecione a opção de impressão e clique no botão  [Imprime]:"), moldura2);
    PoeEmTwips(pergunta, 120, 180, 5760, 300);
    Combo1 = new QComboBox(moldura2);
    // The order of these items matters, because imprime casts the index directly to
    // RelatorioCliente. A new or moved item needs the same change in that enum.
    Combo1->addItems({QStringLiteral("LISTA RESUMIDA GERAL."), QStringLiteral("FICHA CADASTRAL INDIVIDUAL."),
                      QStringLiteral("ENDEREÇO INDIVIDUAL (P/CORRESPONDÊNCIA)."), QStringLiteral("MALA DIRETA")});
    // Qt selects the first item when an empty list is filled; -1 undoes that, so imprime can tell
    // that nothing was chosen.
    Combo1->setCurrentIndex(-1);
    PoeEmTwips(Combo1, 120, 600, 5760, 360);
    Combo1->installEventFilter(this);
    InstalaEnterTab(Combo1);

    auto *dica = new QLabel(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), this);
    PoeEmTwips(dica, 120, 3420, 6000, 300);

    setTabOrder(Combo1, SSCommand7);
    setTabOrder(SSCommand7, SSCommand1);
    setTabOrder(SSCommand1, SSCommand5);
    connect(SSCommand7, &QPushButton::clicked, this, &Impe::imprime);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { EscolheImpressora(this); });
    MarcaBotaoDeSaida(SSCommand5);
    connect(SSCommand5, &QPushButton::clicked, this, &QDialog::reject);

    CentraForm(this);
    Combo1->setFocus();
}

bool Impe::eventFilter(QObject *obj, QEvent *e)
{
    // Only focus brought by the user opens the list. The event is still passed on below, so the
    // combo box handles its focus as usual.
    if (obj == Combo1 && e->type() == QEvent::FocusIn && FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
        Ampulheta::desliga();
        AbreListaDepois(Combo1);
    }
    return QDialog::eventFilter(obj, e);
}

void Impe::imprime()
{
    const int escolha = Combo1->currentIndex();
    // Covers the -1 of a list without a choice, which must not reach the cast below.
    if (escolha < 0) {
        Mensagens::avisa(QStringLiteral("Selecione a opção, antes de imprimir."));
        Combo1->setFocus();
        return;
    }
    const RelatorioCliente tipo = static_cast<RelatorioCliente>(escolha);
    if (tipo == RelatorioCliente::Ficha) {
        // This report reads the customer file itself, so it returns before the preparation step
        // and does not use codigo_.
        AvisaFalhaRelatorio(
            ImprimeRelatorio(Report1, Arquivo::Cada, ModeloRelatorioCliente(tipo), std::nullopt, std::nullopt));
        return;
    }
    // The single address is the one choice refused here for lack of a customer code.
    if (tipo == RelatorioCliente::Endereco && codigo_.isEmpty()) {
        Mensagens::avisa(QStringLiteral(
            "Para imprimir Endereço Individual, selecione o cliente no cadastro, antes da impressão."));
        return;
    }
    if (tipo == RelatorioCliente::MalaDireta)
        Mensagens::mostra(QStringLiteral("A impressão de etiquetas é para impressora Laser ou Jato de Tinta. "
                                         "Recomenda-se Etiquetas Pimaco - Cód.6280 - 30(Etiquetas p/ folha)."));
    // The data must be prepared before printing; on failure the method stops here, so a report is
    // not printed from data left by an earlier run.
    if (!PreencheRelaClientes(tipo, codigo_)) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    AvisaFalhaRelatorio(ImprimeRelatorio(Report1, Arquivo::Rela, ModeloRelatorioCliente(tipo), std::nullopt, std::nullopt));
}
