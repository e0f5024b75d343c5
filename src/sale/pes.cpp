/*
 * Shows the product search window and hands back the internal code of the product picked. Searches
 * by description, by code or for everything all end in one query method, which gives the grid a
 * new row source over the connection held in Data1. The grid asks that source for the row count
 * and then for pages. The event filter drives the rest: leaving the code box starts its search,
 * and Enter on the list picks the current row, keeps its key and accepts the dialog.
 */
#include "sale/pes.h"

#include "common/campos.h"
#include "common/gradepaginada.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"
#include "sale/pesquisaprodutos.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

// As linhas de uma busca, de esto.mdb aberto enquanto a janela existe: a contagem de uma
// vez (a rolagem, o End e o PageDown alcançam a última linha) e as páginas só quando
// aparecem, cada uma lida até o fim.
class FonteProdutos : public FonteGrade {
public:
    // A conexão é a da janela (Data1), que vive mais que a lista.
    FonteProdutos(Banco &esto, FiltroProdutos filtro, QString texto)
        : esto_(esto), filtro_(filtro), texto_(std::move(texto))
    {
    }

    std::optional<int> conta() override
    {
        // Only a count that was read is kept. After a failure the member stays empty, so the next
        // call asks the file again.
        if (!contagem_) {
            const ContagemProdutos c = ContaProdutosListados(esto_, filtro_, texto_);
            if (c.estado == PaginaProdutos::Estado::Lida)
                contagem_ = c.linhas;
        }
        return contagem_;
    }

    std::optional<QList<LinhaGrade>> le(int inicio, int quantas) override
    {
        const PaginaProdutos p = LePaginaProdutos(esto_, filtro_, texto_, inicio, quantas);
        // A failed read gives nullopt and not an empty list, so it can't be taken for a page
        // without rows.
        if (p.estado != PaginaProdutos::Estado::Lida)
            return std::nullopt;
        QList<LinhaGrade> linhas;
        // The cell order must follow the grid's column titles: description, brand, stock, code,
        // value. A1 is not shown; it is the row's key, which escolhe reads back.
        for (const ProdutoListado &l : p.linhas)
            linhas << LinhaGrade({l.A8, l.A6, l.A35, l.A2, l.A21}, l.A1);
        return linhas;
    }

private:
    // Refers to the window's member itself, so a source still in the grid follows Data1 when a
    // search assigns a newly opened connection to it.
    Banco &esto_;
    FiltroProdutos filtro_;
    QString texto_;
    std::optional<int> contagem_;
};

namespace {

QLabel *Rotulo(const QString &texto, QWidget *pai, double x, double y)
{
    auto *l = new QLabel(texto, pai);
    PoeEmTwips(l, x, y, 3000, 240);
    PoeCorTexto(l, Qt::white);
    // Lets the gradient drawn by paintEvent show behind the white text.
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}
}

PES::PES(QWidget *pai) : QDialog(pai)
{
    Janelas::FechaComEsc(this);
    setObjectName(QStringLiteral("PES"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TamanhoEmTwips(this, 9375, 7560);
    setFixedSize(size());

    Label1 = Rotulo(QStringLiteral("Busca letra a letra:"), this, 240, 120);
    Label1->setObjectName(QStringLiteral("Label1"));
    NOME = new QLineEdit(this);
    NOME->setObjectName(QStringLiteral("NOME"));
    PoeEmTwips(NOME, 240, 360, 5415, 315);

    Label2 = Rotulo(QStringLiteral("Busca pelo código"), this, 5880, 120);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    PoeEmTwips(Text3, 5880, 360, 1455, 315);

    Command7 = new QPushButton(QStringLiteral("Ver todos"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    PoeEmTwips(Command7, 7920, 360, 1095, 315);

    DBGrid1 = new GradePaginada(this, {QStringLiteral("Descrição"), QStringLiteral("Marca"), QStringLiteral("Estoque"),
                                       QStringLiteral("Código"), QStringLiteral("Valor                ")});
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Columns count from zero, so these are stock and value.
    DBGrid1->modelo()->alinhaDireita({2, 4});
    PoeEmTwips(DBGrid1, 210, 840, 8835, 5895);
    DBGrid1->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25));
    DBGrid1->verticalHeader()->setDefaultSectionSize(Twips(255));
    DBGrid1->verticalHeader()->setFixedWidth(Twips(255));
    DBGrid1->setColumnWidth(0, Twips(3000));
    DBGrid1->setColumnWidth(1, Twips(1500));
    DBGrid1->setColumnWidth(2, Twips(1000));
    DBGrid1->setColumnWidth(3, Twips(1400));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    Command1 = new QPushButton(QStringLiteral("&VOLTA - ESC"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    PoeEmTwips(Command1, 210, 6840, 8850, 375);
    Command1->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));

    for (QPushButton *b : {Command7, Command1}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(NOME, DBGrid1);
    setTabOrder(DBGrid1, Text3);
    setTabOrder(Text3, Command1);
    setTabOrder(Command1, Command7);

    for (QWidget *w : {static_cast<QWidget *>(NOME), static_cast<QWidget *>(Text3), static_cast<QWidget *>(DBGrid1)})
        w->installEventFilter(this);
    InstalaEnterTab(NOME);
    InstalaEnterTab(Text3);
    // Runs a search at each change of the text, on the connection already open; verTodos and
    // buscaPorCodigo are the ones that open the file.
    connect(NOME, &QLineEdit::textChanged, this, &PES::buscaPorDescricao);
    connect(Command7, &QPushButton::clicked, this, &PES::verTodos);
    MarcaBotaoDeSaida(Command1);
    connect(Command1, &QPushButton::clicked, this, &PES::reject);
    connect(DBGrid1, &GradePaginada::escolhida, this, &PES::escolhe);

    CentraForm(this);
    // The full list is read before the window is shown, and listaLida_ keeps whether that worked.
    listaLida_ = verTodos();
    NOME->setFocus();
}

PES::~PES() = default;

// Replaces the grid's source and turns a failure into a state. The cause is read from the last
// data failure, so no other data access may come between mostra and that reading. A busy file
// gives Bloqueado, anything else Falhou.
PaginaProdutos::Estado PES::consulta(FiltroProdutos filtro, const QString &texto)
{
    if (DBGrid1->modelo()->mostra(std::make_unique<FonteProdutos>(Data1, filtro, texto)))
        return PaginaProdutos::Estado::Lida;
    // A contagem ou a primeira página não se leu: a grade já ficou vazia.
    return UltimaFalhaDados().tipo == FalhaDados::Tipo::Ocupado ? PaginaProdutos::Estado::Bloqueado
                                                                 : PaginaProdutos::Estado::Falhou;
}

void PES::paintEvent(QPaintEvent *evento)
{
    // O fundo: um degradê escuro, para os rótulos brancos.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    g.setColorAt(1, QColor(0x4a, 0x6f, 0x95));
    // Painted before the base class call, so that it stays underneath.
    p.fillRect(rect(), g);
    QDialog::paintEvent(evento);
}

bool PES::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *campo = qobject_cast<QLineEdit *>(objeto);
    if (campo && (campo == NOME || campo == Text3)) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            // Calling event directly does not go through the event filters again, so there is no
            // recursion. Returning true afterwards keeps the field from getting the same event
            // twice.
            campo->event(evento);   // o campo trata o foco primeiro; a seleção vem depois
            PintaComFoco(campo);
            campo->selectAll();
            if (campo == NOME)
                Ampulheta::desliga();
            return true;
        case QEvent::FocusOut:
            campo->event(evento);
            // When the focus change doesn't count as the user's, the field keeps its focus colour
            // and no search starts.
            if (!FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
                return true;
            // Leaving the code box is what starts the code search; buscaPorCodigo restores the
            // colour itself.
            if (campo == Text3)
                buscaPorCodigo();
            else
                PintaSemFoco(campo);
            return true;
        default:
            break;
        }
    } else if (objeto == DBGrid1) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                escolhe();
                return true;
            }
            // Caracteres digitados na lista não procuram nada (a busca é a das caixas).
            const QString texto = static_cast<QKeyEvent *>(evento)->text();
            // Arrow and page keys carry no printable text, so they go on and still move through
            // the list.
            if (!texto.isEmpty() && texto.at(0).isPrint())
                return true;
        } else if (evento->type() == QEvent::FocusIn && !DBGrid1->currentIndex().isValid() && DBGrid1->rowCount() > 0) {
            // The first time the list gets the focus it has no current row, so the top one is
            // taken and Enter has something to pick. The cell is set first because marcaLinhaAtual
            // works from the current index.
            DBGrid1->setCurrentCell(0, 0);
            marcaLinhaAtual();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void PES::marcaLinhaAtual()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (i.isValid())
        DBGrid1->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void PES::buscaPorDescricao() { avisaFalhaDeArquivo(consulta(FiltroProdutos::Descricao, NOME->text())); }

void PES::avisaFalhaDeArquivo(PaginaProdutos::Estado estado)
{
    // A busy file gives no message here: while typing, a box at each letter would get in the way,
    // and the next letter searches again.
    if (estado == PaginaProdutos::Estado::Falhou && FalhaDeArquivo()) {
        Ampulheta::desliga();
        Mensagens::mostra(MensagemNaoRealizada());
    }
}

void PES::buscaPorCodigo()
{
    // Done before the empty test, so the colour also goes back when there is nothing to search.
    PintaSemFoco(Text3);
    if (Text3->text().isEmpty())
        return;
    Ampulheta::liga();
    Data1 = AbreArquivo(Arquivo::Esto);
    const PaginaProdutos::Estado estado = consulta(FiltroProdutos::Codigo, Text3->text());
    // Unlike the search by description, this one also reports a busy file, since it runs once on
    // leaving the box and not at each letter.
    if (estado == PaginaProdutos::Estado::Bloqueado || (estado == PaginaProdutos::Estado::Falhou && FalhaDeArquivo())) {
        Ampulheta::desliga();
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    // No product has this code: the focus goes back to the box with the text selected, so the next
    // typing replaces it.
    if (DBGrid1->rowCount() == 0) {
        Text3->setFocus();
        Text3->selectAll();
    }
    Ampulheta::desliga();
}

bool PES::verTodos()
{
    Data1 = AbreArquivo(Arquivo::Esto);
    const PaginaProdutos::Estado estado = consulta(FiltroProdutos::Todos, {});
    avisaFalhaDeArquivo(estado);
    // Both kinds of failure give false; an empty list that was read gives true.
    return estado != PaginaProdutos::Estado::Falhou && estado != PaginaProdutos::Estado::Bloqueado;
}

void PES::escolhe()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || !DBGrid1->modelo()->lida(linha))
        return;   // lista vazia ou linha que não se leu: nada a escolher
    // The key is the product's A1, the column ResolveEscolhido searches. It is stored before
    // accept, so it is already there when the dialog ends.
    escolhido_ = DBGrid1->modelo()->chave(linha);
    accept();
}
