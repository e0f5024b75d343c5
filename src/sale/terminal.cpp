#include "sale/terminal.h"

#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/gradepaginada.h"
#include "common/grade.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"
#include "sale/cartoes.h"
#include "sale/remove.h"
#include "sale/terminal_produtos.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr quint32 Ciano = 0x00FFFF00;
const QString LegendaQuantidade = QStringLiteral("Quantidade");

QLineEdit *CampoEmPainel(QWidget *pai, const QString &rotulo, Painel &painel)
{
    painel = CriaPainel(pai, rotulo);
    auto *campo = new QLineEdit(painel.painel);
    campo->setFont(Fonte(QStringLiteral("Arial"), 12, true));
    return campo;
}

QTableWidget *Lista(QWidget *pai, const QStringList &cabecalhos)
{
    auto *l = new QTableWidget(0, int(cabecalhos.size()), pai);
    l->setHorizontalHeaderLabels(cabecalhos);
    l->verticalHeader()->hide();
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

// O cartão não fica aberto: a caixa do cartão volta vazia e com o foco, o que refaz a janela.
void VoltaAoCartao(QLineEdit *VENDA)
{
    VENDA->clear();
    FocaDepois(VENDA);
}

}

terminal::terminal(QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Terminal de Atendimento"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    VENDA = CampoEmPainel(this, QStringLiteral("F1- Cartão número"), paineis_[0]);
    A3 = CampoEmPainel(this, QStringLiteral("F2- ") + LegendaQuantidade, paineis_[1]);
    a1 = CampoEmPainel(this, QStringLiteral("F3- Código"), paineis_[2]);
    Text3 = CampoEmPainel(this, QStringLiteral("F4- Produto"), paineis_[3]);

    Grid1 = Lista(this, {QStringLiteral("Quantidade"), QStringLiteral("Código"), QStringLiteral("Produto"),
                         QStringLiteral("Vlr.Unitário"), QStringLiteral("Total"), QStringLiteral("Cartão"),
                         QStringLiteral("Item")});
    const int larguras[] = {1200, 1500, 5200, 1400, 1400, 1200, 800};
    for (int c = 0; c < 7; ++c)
        Grid1->setColumnWidth(c, Twips(larguras[c]));
    Grid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Quantidade, preço e total que a faixa aceita aparecem inteiros; a descrição cede.
    MantemColunasNaGrade(Grid1, 2, false);

    Data1 = new ModeloGrade(TitulosProdutosTerminal(), this);
    Data1->alinhaDireita({2});
    DBGrid1 = new QTableView(this);
    DBGrid1->setModel(Data1);
    RegrasDaVistaPaginada(DBGrid1);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setColumnWidth(0, Twips(3600));
    DBGrid1->setColumnWidth(1, Twips(1800));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    Grid2 = Lista(this, {QStringLiteral("Cartões em uso")});
    Grid2->horizontalHeader()->setStretchLastSection(true);

    colunaDireita_ = new QWidget(this);
    auto *remove = new QLabel(QStringLiteral("F5- Remove item "), colunaDireita_);
    remove->setFont(Fonte(QStringLiteral("Arial"), 12, true));
    PoeEmTwips(remove, 0, 0, 3120, 375);
    tp = new QLabel(colunaDireita_);
    tp->setFont(Fonte(QStringLiteral("Arial"), 18, true));
    PoeCorTexto(tp, CorVB(0x000000FF));
    PoeEmTwips(tp, 0, 600, 3120, 555);
    auto *rotuloTotal = new QLabel(QStringLiteral("Valor Total"), colunaDireita_);
    rotuloTotal->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
    PoeEmTwips(rotuloTotal, 0, 1440, 3120, 255);
    A6 = new QLabel(colunaDireita_);
    A6->setFont(Fonte(QStringLiteral("Arial"), 24, true));
    A6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    A6->setFrameShape(QFrame::Box);
    PoeCorFundo(A6, Qt::white);
    PoeCorTexto(A6, CorVB(0x00C00000));
    PoeEmTwips(A6, 0, 1740, 3120, 735);
    AjustaFonteAoTexto(A6);

    // O preço e o contador ficam escondidos debaixo da lista de cartões.
    VU = new QLineEdit(this);
    VU->hide();
    ITE = new QLineEdit(this);
    ITE->hide();

    setTabOrder(VENDA, A3);
    setTabOrder(A3, a1);
    setTabOrder(a1, Text3);
    setTabOrder(Text3, DBGrid1);
    setTabOrder(DBGrid1, Grid1);
    setTabOrder(Grid1, Grid2);

    for (QLineEdit *campo : {VENDA, A3, a1, Text3})
        InstalaEnterTab(campo);
    RealcaFoco(VENDA, [this] { preparaCartaoNovo(); }, [this] { AbreCartao(); });
    RealcaFoco(A3, {}, [this] { saiQuantidade(); });
    RealcaFoco(a1, {}, [this] { LancaItemCartao(); });
    RealcaFoco(Text3);
    connect(Text3, &QLineEdit::textChanged, this, &terminal::pedeProdutos);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { EscolheProduto(i.row()); });

    // As teclas de função valem em qualquer controle da janela.
    qApp->installEventFilter(this);

    TamanhoEmTwips(this, 14400, 9600);
    CentraForm(this);
    A3->setText(QStringLiteral("1"));
    A6->setText(FormataMoeda(Moeda()));
    VU->setText(FormataMoeda(Moeda()));
    recarregaProdutos();
    preparaCartaoNovo();
    VENDA->setFocus(Qt::OtherFocusReason);
}

void terminal::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const double w = width() * TwipsPorPixel, h = height() * TwipsPorPixel;
    PoePainel(paineis_[0], 240, 240, 2055, 975, VENDA);
    PoePainel(paineis_[1], 2520, 240, 2055, 975, A3);
    PoePainel(paineis_[2], 4800, 240, 2895, 975, a1);
    PoePainel(paineis_[3], 7920, 240, qMax(2000.0, w - 7920 - 240), 975, Text3);
    const double baixo = 1440 + qMax(1500.0, (h - 1440) * 0.45);
    PoeEmTwips(Grid1, 240, 1440, w - 480, baixo - 1440 - 240);
    const double altura = qMax(1000.0, h - baixo - 240);
    const double direita = w - 240 - 3120;
    const double cartoes = direita - 240 - 2640;
    PoeEmTwips(DBGrid1, 240, baixo, qMax(1000.0, cartoes - 240 - 240), altura);
    PoeEmTwips(Grid2, cartoes, baixo, 2640, altura);
    PoeEmTwips(colunaDireita_, direita, baixo, 3120, 2600);
}

void terminal::keyPressEvent(QKeyEvent *e)
{
    // Esc não fecha o terminal por engano.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

bool terminal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType()
        || static_cast<QWidget *>(objeto)->window() != this)
        return QDialog::eventFilter(objeto, evento);
    switch (static_cast<QKeyEvent *>(evento)->key()) {
    case Qt::Key_F1: VENDA->setFocus(Qt::OtherFocusReason); return true;
    case Qt::Key_F2: A3->setFocus(Qt::OtherFocusReason); return true;
    case Qt::Key_F3: a1->setFocus(Qt::OtherFocusReason); return true;
    case Qt::Key_F4: Text3->setFocus(Qt::OtherFocusReason); return true;
    case Qt::Key_F5: AbreRemocao(); return true;
    default: return QDialog::eventFilter(objeto, evento);
    }
}

// A caixa do cartão ganhou o foco: a janela volta a esperar um cartão.
void terminal::preparaCartaoNovo()
{
    ITE->setText(QStringLiteral("0"));
    tp->clear();
    A3->setText(QStringLiteral("1"));
    total_ = Moeda();
    mostraTotal();
    VU->setText(FormataMoeda(Moeda()));
    Text3->clear();
    VENDA->clear();
    Grid1->setRowCount(0);
    ListaCartoesEmUso();
}

void terminal::ListaCartoesEmUso()
{
    // A lista que não se leu fica como estava, e o arquivo é nomeado.
    const auto numeros = ::ListaCartoesEmUso();
    if (!numeros) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    Grid2->setRowCount(0);
    for (const QString &n : *numeros) {
        const int linha = Grid2->rowCount();
        Grid2->insertRow(linha);
        Grid2->setItem(linha, 0, new QTableWidgetItem(n));
    }
    ZebraGrid(Grid2, Ciano);
}

void terminal::AbreCartao()
{
    if (VENDA->text().isEmpty())
        return;
    bool falhou = false;
    const auto situacao = SituacaoDoCartao(VENDA->text(), &falhou);
    if (falhou) {
        Mensagens::mostra(MensagemNaoRealizada());
        VoltaAoCartao(VENDA);
        return;
    }
    if (!situacao) {
        Mensagens::mostra(QStringLiteral("Número não cadastrado."));
        VoltaAoCartao(VENDA);
        return;
    }
    tp->setText(CartaoLivre);
    if (*situacao == CartaoEmUso)
        CarregaItensCartao();
}

bool terminal::CarregaItensCartao()
{
    const QString cartao = VENDA->text();
    const auto itens = ItensDoCartao(cartao);
    if (!itens) {
        // Itens que não se leram não se mostram como uma lista vazia de total 0,00, nem
        // recebem itens novos com números que já existem no cartão.
        tp->clear();
        Mensagens::mostra(MensagemNaoRealizada());
        VoltaAoCartao(VENDA);
        return false;
    }
    for (const ItemCartao &i : *itens) {
        tp->setText(CartaoEmUso);
        acrescentaLinha({FormataNumero(i.A1), i.A2, i.A3, FormataMoeda(i.A4), FormataMoeda(i.A5), cartao, i.ITE});
        total_ += i.A5;
        mostraTotal();
    }
    // O próximo número segue o maior número do cartão, mesmo depois de remoções.
    if (!itens->isEmpty())
        ITE->setText(ProximoItemCartao(cartao));
    ZebraGrid(Grid1, Ciano);
    return true;
}

void terminal::saiQuantidade()
{
    if (const auto q = LeValor(A3->text()))
        A3->setText(FormataQuantidade(*q));
}

void terminal::LancaItemCartao()
{
    VU->setText(FormataMoeda(Moeda()));
    const ResultadoLancaItem r = ::LancaItemCartao(VENDA->text(), A3->text(), a1->text());
    if (r.produto) {
        Text3->setText(r.produto->A8);
        VU->setText(r.produto->A21 ? FormataMoeda(*r.produto->A21) : QString());
    }
    switch (r.estado) {
    case ResultadoLancaItem::Estado::NaoLancado:
        return;
    case ResultadoLancaItem::Estado::QuantidadeInvalida:
        // A quantidade corrigida vai na caixa dela, não na busca que o Tab deu; o cartão que
        // o caixa foi trocar fica com o foco.
        if (QApplication::focusWidget() == VENDA)
            Mensagens::avisa(TextoRecusaDoCampo(r.mensagem, LegendaQuantidade, A3->text()), QStringLiteral("Verifique"));
        else
            AvisaRecusaDoCampo(A3, r.mensagem, LegendaQuantidade);
        return;
    case ResultadoLancaItem::Estado::Falhou:
        Mensagens::mostra(r.mensagem);
        return;
    case ResultadoLancaItem::Estado::CartaoNaoCadastrado:
        // Como na abertura de um número não cadastrado: de volta ao cartão.
        Mensagens::mostra(r.mensagem);
        VENDA->clear();
        FocaDepois(VENDA);
        return;
    case ResultadoLancaItem::Estado::Lancado:
        break;
    }
    const ItemCartao &i = r.item;
    acrescentaLinha({A3->text(), a1->text(), Text3->text(), VU->text(), FormataMoeda(i.A5), i.VENDA, i.ITE});
    ITE->setText(QString::number(i.ITE.toLongLong() + 1));
    total_ += i.A5;
    mostraTotal();
    A3->setText(QStringLiteral("1"));
    a1->clear();
    Text3->clear();
    VU->setText(FormataMoeda(Moeda()));
    // F1 no meio de um lançamento fica com a caixa do cartão.
    if (QApplication::focusWidget() != VENDA)
        FocaDepois(A3);
    ZebraGrid(Grid1, Ciano);
}

void terminal::EscolheProduto(int linha)
{
    if (linha < 0 || linha >= Data1->rowCount() || !Data1->lida(linha))
        return;
    // O código é o da linha clicada, lido antes de a lista ser refeita pela descrição.
    const QString descricao = Data1->texto(linha, 0);
    const QString codigo = Data1->chave(linha);
    Text3->setText(descricao);
    a1->setText(codigo);
    A3->setFocus(Qt::OtherFocusReason);
}

void terminal::AbreRemocao()
{
    REMOVE janela(*this, this);
    Janelas::abre(janela);
}

void terminal::RefazItens()
{
    total_ = Moeda();
    A6->setText(QStringLiteral("0"));
    Grid1->setRowCount(0);
    CarregaItensCartao();
}

void terminal::acrescentaLinha(const QStringList &colunas)
{
    const int linha = Grid1->rowCount();
    Grid1->insertRow(linha);
    for (int c = 0; c < colunas.size(); ++c) {
        auto *item = new QTableWidgetItem(colunas[c]);
        if (c == 0 || c == 3 || c == 4)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid1->setItem(linha, c, item);
    }
}

void terminal::mostraTotal() { A6->setText(FormataMoeda(total_)); }

void terminal::pedeProdutos()
{
    // Uma leitura por volta do laço de eventos, por mais mudanças que a busca tenha.
    if (recargaPendente_)
        return;
    recargaPendente_ = true;
    QTimer::singleShot(0, this, [this] { recarregaProdutos(); });
}

void terminal::recarregaProdutos()
{
    recargaPendente_ = false;
    const bool leu = Data1->mostra(std::make_unique<FonteSql>(AbreArquivo(Arquivo::Esto), ConsultaProdutosTerminal(Text3->text())));
    // Uma lista que não se lê nomeia o arquivo e fica vazia, nunca parece sem produtos; uma
    // caixa só enquanto ela não se lê, não uma a cada tecla.
    if (!leu && !listaFalhou_)
        Mensagens::mostra(MensagemNaoRealizada());
    listaFalhou_ = !leu;
}
