#include "sale/pes.h"

#include "common/campos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"
#include "sale/pesquisaprodutos.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

// A fonte de dados da lista: esto.mdb aberto enquanto a janela existe, lido por
// páginas inteiras; entre uma página e outra não fica instrução ativa.
class FonteProdutos : public QAbstractTableModel {
public:
    static constexpr int Pagina = 200;

    void aponta() { esto_ = AbreArquivo(Arquivo::Esto); }

    PaginaProdutos::Estado consulta(FiltroProdutos filtro, const QString &texto)
    {
        beginResetModel();
        filtro_ = filtro;
        texto_ = texto;
        linhas_.clear();
        const PaginaProdutos p = LePaginaProdutos(esto_, filtro_, texto_, 0, Pagina);
        linhas_ = p.linhas;
        fim_ = p.estado != PaginaProdutos::Estado::Lida || p.linhas.size() < Pagina;
        endResetModel();
        return p.estado;
    }

    QString codigoInterno(int linha) const { return linhas_.value(linha).A1; }

    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(linhas_.size()); }
    int columnCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : 5; }

    QVariant data(const QModelIndex &i, int papel) const override
    {
        if (!i.isValid() || i.row() >= linhas_.size())
            return {};
        if (papel == Qt::TextAlignmentRole && (i.column() == 2 || i.column() == 4))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (papel != Qt::DisplayRole)
            return {};
        const ProdutoListado &l = linhas_.at(i.row());
        switch (i.column()) {
        case 0: return l.A8;
        case 1: return l.A6;
        case 2: return l.A35;
        case 3: return l.A2;
        case 4: return l.A21;
        }
        return {};
    }

    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (papel != Qt::DisplayRole)
            return {};
        if (o == Qt::Vertical)
            return QString();
        static const QStringList titulos = {QStringLiteral("Descrição"), QStringLiteral("Marca"),
                                            QStringLiteral("Estoque"), QStringLiteral("Código"),
                                            QStringLiteral("Valor                ")};
        return titulos.value(secao);
    }

    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    bool canFetchMore(const QModelIndex &pai) const override { return !pai.isValid() && !fim_; }

    void fetchMore(const QModelIndex &pai) override
    {
        if (pai.isValid() || fim_)
            return;
        const PaginaProdutos p = LePaginaProdutos(esto_, filtro_, texto_, int(linhas_.size()), Pagina);
        fim_ = p.estado != PaginaProdutos::Estado::Lida || p.linhas.size() < Pagina;
        if (p.linhas.isEmpty())
            return;
        beginInsertRows({}, int(linhas_.size()), int(linhas_.size() + p.linhas.size() - 1));
        linhas_ += p.linhas;
        endInsertRows();
    }

private:
    Banco esto_;
    FiltroProdutos filtro_ = FiltroProdutos::Todos;
    QString texto_;
    QList<ProdutoListado> linhas_;
    bool fim_ = true;
};

namespace {

QLabel *Rotulo(const QString &texto, QWidget *pai, double x, double y)
{
    auto *l = new QLabel(texto, pai);
    PoeEmTwips(l, x, y, 3000, 240);
    PoeCorTexto(l, Qt::white);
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

    Data1 = new FonteProdutos;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    PoeEmTwips(DBGrid1, 210, 840, 8835, 5895);
    DBGrid1->setModel(Data1);
    DBGrid1->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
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
    connect(NOME, &QLineEdit::textChanged, this, &PES::buscaPorDescricao);
    connect(Command7, &QPushButton::clicked, this, &PES::verTodos);
    MarcaBotaoDeSaida(Command1);
    connect(Command1, &QPushButton::clicked, this, &PES::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &PES::escolhe);
    connect(Data1, &QAbstractItemModel::modelReset, this, [this] { DBGrid1->clearSelection(); });

    CentraForm(this);
    verTodos();
    NOME->setFocus();
}

PES::~PES()
{
    DBGrid1->setModel(nullptr);
    delete Data1;
}

void PES::paintEvent(QPaintEvent *evento)
{
    // O fundo: um degradê escuro, para os rótulos brancos.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    g.setColorAt(1, QColor(0x4a, 0x6f, 0x95));
    p.fillRect(rect(), g);
    QDialog::paintEvent(evento);
}

bool PES::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *campo = qobject_cast<QLineEdit *>(objeto);
    if (campo && (campo == NOME || campo == Text3)) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            campo->event(evento);   // o campo trata o foco primeiro; a seleção vem depois
            PintaComFoco(campo);
            campo->selectAll();
            if (campo == NOME)
                Ampulheta::desliga();
            return true;
        case QEvent::FocusOut:
            campo->event(evento);
            if (!FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
                return true;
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
            if (!texto.isEmpty() && texto.at(0).isPrint())
                return true;
        } else if (evento->type() == QEvent::FocusIn && !DBGrid1->currentIndex().isValid() && Data1->rowCount() > 0) {
            DBGrid1->setCurrentIndex(Data1->index(0, 0));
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

void PES::buscaPorDescricao() { avisaFalhaDeArquivo(Data1->consulta(FiltroProdutos::Descricao, NOME->text())); }

void PES::avisaFalhaDeArquivo(PaginaProdutos::Estado estado)
{
    if (estado == PaginaProdutos::Estado::Falhou && FalhaDeArquivo()) {
        Ampulheta::desliga();
        Mensagens::mostra(MensagemNaoRealizada());
    }
}

void PES::buscaPorCodigo()
{
    PintaSemFoco(Text3);
    if (Text3->text().isEmpty())
        return;
    Ampulheta::liga();
    Data1->aponta();
    const PaginaProdutos::Estado estado = Data1->consulta(FiltroProdutos::Codigo, Text3->text());
    if (estado == PaginaProdutos::Estado::Bloqueado || (estado == PaginaProdutos::Estado::Falhou && FalhaDeArquivo())) {
        Ampulheta::desliga();
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    if (Data1->rowCount() == 0) {
        Text3->setFocus();
        Text3->selectAll();
    }
    Ampulheta::desliga();
}

void PES::verTodos()
{
    Data1->aponta();
    avisaFalhaDeArquivo(Data1->consulta(FiltroProdutos::Todos, {}));
}

void PES::escolhe()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;   // lista vazia: nada a escolher
    escolhido_ = Data1->codigoInterno(i.row());
    accept();
}
