/*
 * Builds a fixed-size dialog that lists products by stock situation, totals the stock and starts
 * operations on the whole product file. The type chosen in C1 drives both the list and the report,
 * each reading it again when triggered. The totals ignore that choice and are refreshed while the
 * products are being read. The two mass operations share one path that asks twice, runs the
 * operation and closes the dialog on success.
 */
#include "stock/busesto.h"

#include "data/arquivos.h"

#include "common/botaofigura.h"
#include "common/figura.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/tela.h"
#include "data/falha.h"
#include "stock/gradelista.h"
#include "stock/listagemestoque.h"

#include <QGroupBox>
#include <QStyle>

namespace {

// Buttons inside a QDialog are auto-default unless told otherwise, and Enter could then press one
// of them; turning that off matters here because some of these buttons erase data.
QPushButton *Botao(QWidget *pai, const QString &legenda, const char *nome)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// Returns only the value label, which the caller keeps for later updates; the heading is left to
// its Qt parent. Positions are relative to that parent, here the group box.
QLabel *Total(QWidget *pai, const QString &titulo, const char *nome, double esquerda)
{
    auto *cabeca = new QLabel(titulo, pai);
    cabeca->setAlignment(Qt::AlignCenter);
    PoeEmTwips(cabeca, esquerda, 300, 2700, 255);
    AjustaFonteAoTexto(cabeca);
    auto *l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(Fonte(QStringLiteral("Arial"), 12, true));
    PoeCorTexto(l, CorVB(0x000000FF));
    PoeEmTwips(l, esquerda, 570, 2700, 360);
    AjustaFonteAoTexto(l);
    return l;
}

}

BUSESTO::BUSESTO(QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Busca Estoque"));
    // CustomizeWindowHint drops the default frame hints, so only the title and the close button
    // asked for here are requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    PoeFundoJanela(this);
    TamanhoEmTwips(this, 11400, 7320);
    // Freezes the size set just above, so it must come after it.
    setFixedSize(size());

    menu = new QMenuBar(this);
    // Keeps the menu inside the window at the position given below, even on platforms that move
    // menus to a global bar.
    menu->setNativeMenuBar(false);
    PoeEmTwips(menu, 0, 0, 11400, 330);
    dsfs = menu->addAction(QStringLiteral("Relatórios"));
    dsfs->setObjectName(QStringLiteral("dsfs"));
    asdas = menu->addAction(QStringLiteral("Volta"));
    asdas->setObjectName(QStringLiteral("asdas"));

    Command7 = BotaoFigura(this, QStyle::SP_FileDialogDetailedView, QStringLiteral("Command7"));
    PoeEmTwips(Command7, 120, 420, 600, 600);
    Command5 = BotaoFigura(this, QStyle::SP_ArrowBack, QStringLiteral("Command5"));
    PoeEmTwips(Command5, 780, 420, 600, 600);

    C1 = new QComboBox(this);
    C1->setObjectName(QStringLiteral("C1"));
    // The box accepts typed text, but NoInsert keeps that text out of the list. It may therefore
    // match no type, a case the list and the report both handle by doing nothing more.
    C1->setEditable(true);
    C1->setInsertPolicy(QComboBox::NoInsert);
    for (TipoListagem t : {TipoListagem::Todos, TipoListagem::SemEstoque, TipoListagem::AbaixoDoMinimo})
        C1->addItem(TextoDoTipo(t));
    C1->setCurrentIndex(0);
    PoeEmTwips(C1, 1560, 555, 3000, 330);
    Command1 = Botao(this, QStringLiteral("< Ver"), "Command1");
    PoeEmTwips(Command1, 4680, 540, 900, 360);
    Command3 = Botao(this, QStringLiteral("Apagar todos os produtos"), "Command3");
    PoeEmTwips(Command3, 5700, 540, 2700, 360);
    Command4 = Botao(this, QStringLiteral("Zera estoque dos produtos"), "Command4");
    PoeEmTwips(Command4, 8520, 540, 2760, 360);

    // Coluna vazia do produto dá célula vazia.
    grade = new GradeLista(
        {{QStringLiteral("Descrição"), 69, [](const Produto &p) { return p.A8; }},
         {QStringLiteral("Marca"), 29, [](const Produto &p) { return p.A6; }},
         {QStringLiteral("Estoque"), 9, [](const Produto &p) { return NumeroOuVazio(p.A35); }},
         {QStringLiteral("Código"), 23, [](const Produto &p) { return p.A2; }},
         {QStringLiteral("Valor"), 19, [](const Produto &p) { return MoedaOuVazio(p.A21); }},
         {QStringLiteral("Est. Mínimo"), 16, [](const Produto &p) { return NumeroOuVazio(p.A24); }}},
        this);
    Grid1 = grade->criaVista(this);
    PoeEmTwips(Grid1, 120, 1140, 11160, 4380);

    auto *quadro = new QGroupBox(QStringLiteral("VALORES DO ESTOQUE"), this);
    PoeEmTwips(quadro, 120, 5580, 11160, 1080);
    // The four totals sit 2760 twips apart and are 2700 wide, leaving gaps of 60; the last ends at
    // 8340 + 2700 = 11040, inside the 11160 of the frame.
    TL1 = Total(quadro, QStringLiteral("TOTAL DE PRODUTOS"), "TL1", 60);
    TL2 = Total(quadro, QStringLiteral("TOTAL PELO VLR. DE CUSTO"), "TL2", 2820);
    TL3 = Total(quadro, QStringLiteral("TOTAL PELO VALOR DE VENDA"), "TL3", 5580);
    TL4 = Total(quadro, QStringLiteral("SALDO"), "TL4", 8340);
    Command2 = Botao(this, QStringLiteral("ATUALIZAR SALDOS"), "Command2");
    PoeEmTwips(Command2, 120, 6780, 11160, 420);

    // A janela abre na lista de tipos: o botão do relatório, primeiro na ordem, não fica com
    // o foco, e um Enter não manda todos os produtos à visualização.
    C1->setFocus(Qt::OtherFocusReason);

    connect(Command7, &QPushButton::clicked, this, &BUSESTO::imprimeEstoque);
    connect(dsfs, &QAction::triggered, this, &BUSESTO::imprimeEstoque);
    MarcaBotaoDeSaida(Command5);
    // Leaving this way ends the dialog as rejected, while a completed mass operation ends it as
    // accepted, so the result of exec tells them apart.
    connect(Command5, &QPushButton::clicked, this, &BUSESTO::reject);
    connect(asdas, &QAction::triggered, this, &BUSESTO::reject);
    connect(Command1, &QPushButton::clicked, this, &BUSESTO::ver);
    connect(Command2, &QPushButton::clicked, this, &BUSESTO::atualizaSaldos);
    connect(Command3, &QPushButton::clicked, this, &BUSESTO::apagaTodos);
    connect(Command4, &QPushButton::clicked, this, &BUSESTO::zeraEstoque);
}

// Esc não fecha a janela: só "Volta" e o fechar da moldura.
void BUSESTO::keyPressEvent(QKeyEvent *e)
{
    // QDialog itself turns Esc into reject, so the key is dropped before reaching it; other keys
    // keep their normal handling.
    if (e->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(e);
}

void BUSESTO::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; skipping them keeps the place the user chose.
    if (!e->spontaneous())
        CentraForm(this);
}

// The grid is cleared before the type is checked, so text that names no type leaves an empty list
// and no message.
void BUSESTO::ver()
{
    AmpulhetaAcesa ampulheta;
    grade->limpa();
    const auto tipo = TipoDoTexto(C1->currentText());
    if (!tipo)
        return;
    if (!grade->mostra(SelecaoDoTipo(*tipo))) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    grade->zebra(CorVB(0xFFFF00));
}

// With redesenha the labels are painted at once by repaint, because a long read gives the event
// loop no chance to process ordinary updates.
void BUSESTO::mostraSaldos(const SaldosEstoque &s, bool redesenha)
{
    TL1->setText(s.textoProdutos());
    TL2->setText(s.textoCusto());
    TL3->setText(s.textoVenda());
    TL4->setText(s.textoSaldo());
    if (redesenha)
        for (QLabel *l : {TL1, TL2, TL3, TL4})
            l->repaint();
}

void BUSESTO::atualizaSaldos()
{
    mostraSaldos({}, false);
    AmpulhetaAcesa ampulheta;
    int lidos = 0;
    const auto saldos = AtualizaSaldos([&](const SaldosEstoque &s) {
        // Repainting for each product would slow the read, so only every LoteDaListagem-th call
        // refreshes the labels. If the batch were 100, a read of 250 products would refresh at 100
        // and 200, and the final call below would show the complete sums.
        if (++lidos % LoteDaListagem == 0)
            mostraSaldos(s, true);
    });
    if (saldos) {
        mostraSaldos(*saldos, true);
        return;
    }
    // Saldos somados só até onde o arquivo se leu não ficam na tela.
    for (QLabel *l : {TL1, TL2, TL3, TL4})
        l->clear();
    Mensagens::mostra(MensagemNaoRealizada());
}

void BUSESTO::apagaTodos()
{
    emMassa(QStringLiteral("Confirma exclusão de todos os produtos cadastrados?"),
            QStringLiteral("Tem certeza que vai apagar todos os produtos?"), ApagaTodosProdutos);
}

void BUSESTO::zeraEstoque()
{
    emMassa(QStringLiteral("Confirma alteração no estoque para todos os produtos?"),
            QStringLiteral("Tem certeza que vai alterar o estoque de todos os produtos?"), ZeraEstoqueProdutos);
}

// The second question appears only if the first is accepted, and the operation runs only after
// both. It takes no arguments, so the type selected in C1 does not narrow it.
void BUSESTO::emMassa(const QString &pergunta, const QString &confirmacao, ResultadoProduto (*operacao)())
{
    if (!Mensagens::perguntaExclusao(pergunta) || !Mensagens::perguntaExclusao(confirmacao))
        return;
    if (operacao() != ResultadoProduto::Gravado) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    Mensagens::mostra(QStringLiteral("Operação realizada."));
    // Closing here also discards the listed rows, which no longer match the stored products. After
    // a failure the dialog stays open instead.
    accept();
}

// The report follows the current text of C1, not the rows on screen: if the type was changed after
// the last listing, the two can differ.
void BUSESTO::imprimeEstoque()
{
    const auto tipo = TipoDoTexto(C1->currentText());
    if (!tipo)
        return;
    // Sem destino: esta janela nunca escolhe um, e o relatório vai à visualização.
    // Uma falha do gerador termina a ação sem mensagem (só a da impressora se mostra); a
    // janela continua aberta.
    AvisaFalhaImpressora(ImprimeRelatorio(Report1, QLatin1String(Arquivo::Esto), QStringLiteral("ImEsto.rpt"),
                                          FormulaRelatorioEstoque(*tipo), FormulaTituloEstoque(*tipo)));
}
