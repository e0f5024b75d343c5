/*
 * Window for registering, listing and deleting service card numbers. Each menu entry has a button
 * that leads to the same method, and the methods leave the database work to the global functions
 * declared in cartoes.h, showing the message when one refuses or fails. The field A1 holds the
 * number that both saving and deleting act on, and a double click in the list fills it. After a
 * successful change ListaCartoes reloads the grid and empties the field for the next number.
 */
#include "sale/cartao.h"

#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/paineis.h"
#include "common/tela.h"
#include "data/falha.h"
#include "sale/cartoes.h"

#include <QHeaderView>
#include <QStyle>

namespace {

// The button gets no object name or caption here, so the tooltip is what puts its action into
// words.
QPushButton *Botao(QWidget *pai, QStyle::StandardPixmap figura, const QString &dica)
{
    QPushButton *b = BotaoFigura(pai, figura, {}, 480);
    b->setToolTip(dica);
    return b;
}

}

cartao::cartao(QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Cartões de Atendimento"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    menu = new QMenuBar(this);
    QAction *grava = menu->addAction(QStringLiteral("Grava  "));
    QAction *novo = menu->addAction(QStringLiteral("Novo  "));
    QAction *apaga = menu->addAction(QStringLiteral("Apaga  "));
    QAction *volta = menu->addAction(QStringLiteral("Volta"));
    PoeEmTwips(menu, 0, 0, 4560, 330);

    botaoGrava = Botao(this, QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    botaoNovo = Botao(this, QStyle::SP_FileIcon, QStringLiteral("Novo"));
    botaoApaga = Botao(this, QStyle::SP_TrashIcon, QStringLiteral("Apaga"));
    botaoVolta = Botao(this, QStyle::SP_ArrowBack, QStringLiteral("Volta"));
    // The lefts come out as 240, 1080, 1920 and 2760: a step of 840 for buttons 720 wide leaves a
    // gap of 120.
    int esquerda = 240;
    for (QPushButton *b : {botaoGrava, botaoNovo, botaoApaga, botaoVolta}) {
        PoeEmTwips(b, esquerda, 420, 720, 720);
        esquerda += 840;
    }

    const Painel painel = CriaPainel(this, QStringLiteral("Código ou código de barras"));
    A1 = new QLineEdit(painel.painel);
    A1->setFont(Fonte(QStringLiteral("Arial"), 12, true));
    PoePainel(painel, 240, 1260, 4200, 855, A1);

    Grid1 = new QTableWidget(0, 1, this);
    Grid1->setHorizontalHeaderLabels({QString()});
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setStretchLastSection(true);
    // The grid is for choosing only; a number changes through A1 and the save action.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    PoeEmTwips(Grid1, 240, 2400, 4200, 3840);

    TamanhoEmTwips(this, 4680, 6480);
    setFixedSize(size());
    // Each call places the second widget after the first, so the pairs have to be chained in this
    // sequence to give field, list and then buttons.
    setTabOrder(A1, Grid1);
    setTabOrder(Grid1, botaoGrava);
    setTabOrder(botaoGrava, botaoNovo);
    setTabOrder(botaoNovo, botaoApaga);
    setTabOrder(botaoApaga, botaoVolta);

    InstalaEnterTab(A1);
    RealcaFoco(A1);
    connect(grava, &QAction::triggered, this, &cartao::GravaCartao);
    connect(botaoGrava, &QPushButton::clicked, this, &cartao::GravaCartao);
    connect(novo, &QAction::triggered, this, &cartao::ListaCartoes);
    connect(botaoNovo, &QPushButton::clicked, this, &cartao::ListaCartoes);
    connect(apaga, &QAction::triggered, this, &cartao::ApagaCartao);
    connect(botaoApaga, &QPushButton::clicked, this, &cartao::ApagaCartao);
    connect(volta, &QAction::triggered, this, &QDialog::reject);
    MarcaBotaoDeSaida(botaoVolta);
    connect(botaoVolta, &QPushButton::clicked, this, &QDialog::reject);
    // The signal also carries the column, which is dropped because the grid has just one.
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { escolheDaLista(linha); });

    CentraForm(this);
    // Loads the list without going through ListaCartoes, as the field is still empty at this
    // point.
    preencheLista();
    A1->setFocus(Qt::OtherFocusReason);
}

void cartao::preencheLista()
{
    // The "::" is required: without it the name would resolve to this class's own ListaCartoes,
    // which returns nothing and calls this method.
    const auto lidos = ::ListaCartoes();
    // On a failed read the grid keeps the rows it had, instead of showing an empty list as if
    // there were no cards.
    if (!lidos) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    const QStringList &numeros = *lidos;
    // Going through zero rows drops the old items and any selection before the new rows are
    // created.
    Grid1->setRowCount(0);
    Grid1->setRowCount(int(numeros.size()));
    for (int i = 0; i < numeros.size(); ++i)
        Grid1->setItem(i, 0, new QTableWidgetItem(numeros[i]));
    ZebraGrid(Grid1, 0x00FFFF00);
}

// Serves both as the "Novo" action and as the last step after saving or deleting. The field is
// emptied even if the reload failed.
void cartao::ListaCartoes()
{
    preencheLista();
    A1->clear();
    A1->setFocus(Qt::OtherFocusReason);
}

void cartao::GravaCartao()
{
    const ResultadoCartao r = ::GravaCartao(A1->text());
    // The typed number stays in the field after a refusal or a failure, ready to be corrected or
    // sent again.
    if (r.estado == ResultadoCartao::Estado::Recusado || r.estado == ResultadoCartao::Estado::Falhou) {
        Mensagens::mostra(r.mensagem);
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    ListaCartoes();
}

void cartao::ApagaCartao()
{
    // Taken once, so the check, the question and the deletion all deal with the same number.
    const QString numero = A1->text();
    if (numero.isEmpty()) {
        Mensagens::mostra(QStringLiteral("Primeiro selecione o número."));
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Um cartão com itens não se apaga: avisa antes de perguntar.
    if (CartaoTemItens(numero)) {
        Mensagens::mostra(QStringLiteral("Este cartão possui itens lançados e não pode ser apagado."));
        return;
    }
    if (!Mensagens::perguntaExclusao(QStringLiteral("Confirma exclusão?")))
        return;
    // The global function counts the items again in its own transaction. That covers an item
    // entered while the question was on screen, and also the case where CartaoTemItens could not
    // read the file and answered false.
    const ResultadoCartao r = ::ApagaCartao(numero);
    if (r.estado == ResultadoCartao::Estado::Recusado || r.estado == ResultadoCartao::Estado::Falhou) {
        Mensagens::mostra(r.mensagem);
        return;
    }
    // A number that was not registered (state Nada) also ends here: no message, just a fresh list
    // and an empty field.
    ListaCartoes();
}

void cartao::escolheDaLista(int linha)
{
    if (linha < 0 || linha >= Grid1->rowCount())
        return;
    // Selects the row and copies its number to A1; nothing is saved or deleted until the user asks
    // for it.
    Grid1->setCurrentCell(linha, 0);
    if (const QTableWidgetItem *i = Grid1->item(linha, 0))
        A1->setText(i->text());
}
