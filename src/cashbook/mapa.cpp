/*
 * Shows today's figures for one cash desk and prints them on two sheets. The constructor builds
 * the widgets and calls CarregaMapa, which writes the figures as text into labels and grid;
 * dadosImpressao later takes the print data from those same widgets, so paper and screen agree.
 * lido_ and falha_ carry the outcome of the last load to Relatorio, which refuses to print after a
 * failed one. Buttons and menu entries lead to the same methods.
 */
#include "cashbook/mapa.h"

#include "cashbook/camposcaixa.h"
#include "cashbook/impressaomapa.h"
#include "cashbook/mapadiario.h"
#include "cashbook/sangria.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/grade.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "platform/relogio.h"

#include <QFrame>

namespace {

constexpr quint32 Ciano = 0x00FFFF00;

// O cabeçalho da grade vem de uma cadeia de formato: os brancos dão as larguras.
const QString FormatoGrade = QStringLiteral("Forma                      | Valor             ");

}

MAPA::MAPA(const QString &caixa, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      caixa_(caixa)
{
    setWindowTitle(QStringLiteral("Mapa"));
    PoeFundoJanela(this);
    // The order of this list fixes the indexes used below: entry 0 becomes Command5 and dsds,
    // entry 4 Command2 and fdfdf. Moving an entry without its index ties a button to the wrong
    // action.
    const BarraJanela barra = MontaBarra(
        this,
        {{QStringLiteral("Command5"), QStringLiteral("dsds"), QStringLiteral("Sangria"), QStyle::SP_DialogCancelButton},
         {QStringLiteral("Command4"), QStringLiteral("dfdf"), QStringLiteral("Atualiza"), QStyle::SP_BrowserReload},
         {QStringLiteral("Command7"), QStringLiteral("ffdd"), QStringLiteral("Relatório"), QStyle::SP_FileIcon},
         {QStringLiteral("Command28"), QStringLiteral("fgfdgdf"), QStringLiteral("Carteira"),
          QStyle::SP_DirHomeIcon},
         {QStringLiteral("Command2"), QStringLiteral("fdfdf"), QStringLiteral("Volta"), QStyle::SP_ArrowBack}},
        10200, 5940);
    // Freezes the size the window has at this point, so it has to follow MontaBarra, which
    // receives the dimensions.
    setFixedSize(size());
    menu = barra.menu;
    Command5 = barra.botoes[0];
    Command4 = barra.botoes[1];
    Command7 = barra.botoes[2];
    Command28 = barra.botoes[3];
    Command2 = barra.botoes[4];
    dsds = barra.entradas[0];
    dfdf = barra.entradas[1];
    ffdd = barra.entradas[2];
    fgfdgdf = barra.entradas[3];
    fdfdf = barra.entradas[4];
    QWidget *corpo = barra.corpo;

    constexpr quint32 Azul = 0x00FF0000;
    DT = Quadro(corpo, QStringLiteral("DT"), Azul, Qt::AlignCenter, 8160, 60, 1920, 315);
    HR = Quadro(corpo, QStringLiteral("HR"), Azul, Qt::AlignCenter, 8160, 405, 1920, 315);

    auto *operador = new QLabel(QStringLiteral("Operador:"), corpo);
    operador->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    PoeEmTwips(operador, 120, 780, 1200, 300);
    nome = new QLabel(corpo);
    nome->setObjectName(QStringLiteral("nome"));
    nome->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    nome->setAlignment(Qt::AlignCenter);
    nome->setFrameShape(QFrame::Box);
    PoeEmTwips(nome, 1320, 750, 1500, 345);

    // As oito figuras numa coluna, cada uma ao lado da sua legenda.
    const QList<QPair<QString, QLabel **>> figuras = {
        {QStringLiteral("DINHEIRO........................"), &TL1}, {QStringLiteral("OUTROS........................."), &TL2},
        {QStringLiteral("SUB.TOTAL................"), &TL9},        {QStringLiteral("CARTEIRA................."), &TL3},
        {QStringLiteral("SUB.TOTAL................"), &TL4},        {QStringLiteral("SAÍDA........................"), &TL5},
        {QStringLiteral("ENTRADA................."), &TL10},        {QStringLiteral("TOTAL......................."), &TL6},
    };
    // Runs parallel to figuras: nomes[i] is the object name of the label stored through
    // figuras[i].second, so both lists must change together.
    const QStringList nomes = {QStringLiteral("TL1"), QStringLiteral("TL2"), QStringLiteral("TL9"),
                               QStringLiteral("TL3"), QStringLiteral("TL4"), QStringLiteral("TL5"),
                               QStringLiteral("TL10"), QStringLiteral("TL6")};
    double topo = 1320;
    for (int i = 0; i < figuras.size(); ++i) {
        auto *legenda = new QLabel(figuras[i].first, corpo);
        legenda->setFont(Fonte(QStringLiteral("Arial"), 8, true));
        PoeEmTwips(legenda, 120, topo, 2700, 315);
        *figuras[i].second = Quadro(corpo, nomes[i], Azul, Qt::AlignRight | Qt::AlignVCenter, 2880, topo, 1800, 315);
        // Rows start at 1320 and step by 480 twips, so the eighth sits at 1320 + 7 x 480 = 4680.
        topo += 480;
    }

    // The split yields two titles with their blanks kept, hence two columns: 0 for the plan and 1,
    // aligned right, for the amount.
    const QStringList partes = FormatoGrade.split(QLatin1Char('|'));
    Grid1 = CriaGradePorTitulos(corpo, partes);
    Grid1->modelo()->alinhaDireita({1});
    SoLeitura(Grid1);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    PoeEmTwips(Grid1, 4920, 780, 5160, 4140);
    // O nome do plano mais longo que a largura desenhada usa o lugar livre da grade.
    MantemColunasNaGrade(Grid1, 0);

    Check1 = new QCheckBox(QStringLiteral("Quero imprimir o mapa em impressora jato de tinta."), corpo);
    Check1->setObjectName(QStringLiteral("Check1"));
    PoeEmTwips(Check1, 4920, 5100, 5160, 345);

    connect(Command5, &QPushButton::clicked, this, &MAPA::Sangria);
    connect(dsds, &QAction::triggered, this, &MAPA::Sangria);
    connect(Command4, &QPushButton::clicked, this, &MAPA::CarregaMapa);
    connect(dfdf, &QAction::triggered, this, &MAPA::CarregaMapa);
    connect(Command7, &QPushButton::clicked, this, &MAPA::Relatorio);
    connect(ffdd, &QAction::triggered, this, &MAPA::Relatorio);
    connect(Command28, &QPushButton::clicked, this, &MAPA::Carteira);
    connect(fgfdgdf, &QAction::triggered, this, &MAPA::Carteira);
    MarcaBotaoDeSaida(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(fdfdf, &QAction::triggered, this, &QDialog::reject);

    // Comes last because CarregaMapa writes to the labels and the grid created above.
    CarregaMapa();
}

void MAPA::CarregaMapa()
{
    // Atualiza runs this method too, so a refresh also centres the window again.
    CentraForm(this);
    Ampulheta::desliga();
    DT->setText(DataBr(Relogio::hoje()));
    HR->setText(HoraBr(Relogio::agora().time()));
    nome->setText(caixa_);
    for (QLabel *t : {TL1, TL2, TL3, TL4, TL5, TL6, TL9})
        t->setText(QStringLiteral("0"));
    Grid1->modelo()->limpa();

    const FigurasMapa f = FigurasDoMapa(caixa_, Relogio::hoje());
    // Os planos já vêm somados, um por linha: a grade só os formata quando aparecem.
    Grid1->modelo()->mostra(std::make_unique<FonteFuncao>(int(f.planos.size()), [planos = f.planos](int i) {
        // The source holds its own copy of the plans, because rows can be asked for after this
        // method has returned and f is gone.
        return LinhaGrade({planos.at(i).plano, FormataMoeda(planos.at(i).creditos)}, planos.at(i).plano);
    }));
    Grid1->zebra(Ciano);
    TL1->setText(FormataMoeda(f.dinheiro));
    TL2->setText(FormataMoeda(f.outros));
    TL3->setText(FormataMoeda(f.carteira));
    TL4->setText(FormataMoeda(f.subTotal));
    TL5->setText(FormataMoeda(f.saida));
    TL10->setText(FormataMoeda(f.entrada));
    TL6->setText(FormataMoeda(f.total));
    // Both SUB.TOTAL boxes show cash plus other means, without carteira: 100,00 and 50,00 with
    // 30,00 in carteira give 150,00 twice.
    TL9->setText(TL4->text());
    // Kept for Relatorio, which runs later and must report the failure of this load, not of some
    // newer data access.
    lido_ = f.ok;
    falha_ = f.falha;
    if (!f.ok)
        Mensagens::mostra(MensagemNaoRealizada(f.falha));
}

DadosImpressaoMapa MAPA::dadosImpressao() const
{
    DadosImpressaoMapa d;
    d.caixa = nome->text();
    d.dinheiro = TL1->text();
    d.outros = TL2->text();
    d.carteira = TL3->text();
    d.subTotal = TL4->text();
    d.saida = TL5->text();
    d.entrada = TL10->text();
    d.total = TL6->text();
    for (int r = 0; r < Grid1->rowCount(); ++r)
        d.formas.append({Grid1->texto(r, 0), Grid1->texto(r, 1)});
    // The moment of printing, not the load time shown in HR: figures loaded at 13:50 and printed
    // at 14:10 carry 14:10.
    d.momento = Relogio::agora();
    return d;
}

void MAPA::Relatorio()
{
    // Uma folha com figuras que não se leram não vai ao gerente.
    if (!lido_) {
        Mensagens::mostra(MensagemNaoRealizada(falha_));
        return;
    }
    ImprimeMapa();
    // ImprimeMapa returns nothing, so this second sheet is sent whatever the answer to its
    // question was.
    ImprimeFormasPagamento();
}

void MAPA::ImprimeMapa()
{
    const bool pagina = Check1->isChecked();
    if (!Mensagens::pergunta(pagina ? QStringLiteral("Confirma impressão em impressora jato de tinta?")
                                    : QStringLiteral("Confirma impressão em impressora matricial?")))
        return;
    // The flag goes in twice, since the layout must be made for the channel that prints it. The
    // data are gathered after the answer, so the printed time does not predate the confirmation.
    imprime(LinhasMapa(dadosImpressao(), pagina), pagina);
}

void MAPA::ImprimeFormasPagamento()
{
    const bool pagina = Check1->isChecked();
    imprime(LinhasFormasPagamento(dadosImpressao(), pagina), pagina);
}

void MAPA::Sangria()
{
    // j lives on the stack and is destroyed on return, so Janelas::abre has to keep control until
    // the window closes. The figures are not reloaded afterwards; Atualiza does that.
    sangria j(caixa_, this);
    Janelas::abre(j);
}

void MAPA::Carteira() { abreCarteira(); }

// Opened through its registered name, so the class of that window is not needed here; the text
// must match the name in the registry.
void MAPA::abreCarteira()
{
    // A janela de recebimento em carteira, com o botão "F2 - APAGA" desabilitado.
    RegistroJanelas::abre(QStringLiteral("CartSemApaga"), this);
}

void MAPA::imprime(const QList<LinhaMapa> &linhas, bool pagina)
{
    // A refusal is reported per sheet, so one Relatorio can warn twice.
    const bool ok = pagina ? ImprimePagina(linhas) : ImprimeMatricial(linhas);
    if (!ok)
        Mensagens::avisa(QStringLiteral("Operação não realizada. Verifique a impressora."));
}
