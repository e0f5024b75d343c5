#include "sale/cupom.h"

#include "closing/fecha.h"
#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/grade.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/paineis.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/instalacao.h"
#include "platform/relogio.h"
#include "platform/terminador.h"
#include "registers/cadastro.h"
#include "sale/avisabac.h"
#include "sale/cartoes.h"
#include "sale/configuracaovenda.h"
#include "sale/cupom1.h"
#include "sale/impressaolancamento.h"
#include "sale/pes.h"
#include "sale/retaguarda.h"
#include "sale/saida.h"
#include "sale/vendaatual.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableWidget>

namespace {

// As legendas das caixas, que as recusas nomeiam (sem a tecla que leva a elas).
const QString LegendaCartao = QStringLiteral("Cartão número");
const QString LegendaUnitario = QStringLiteral("Valor Unitário");
const QString LegendaQuantidade = QStringLiteral("Quantidade");

const quint32 CinzaClaro = 0x00E0E0E0;
const quint32 Ciano = 0x00FFFF00;

// O tamanho da janela restaurada, como desenhada.
void PoeTamanhoDesenhado(QWidget *janela) { TamanhoEmTwips(janela, 13920, 9675); }

// Um painel com sombra, posto no lugar; os controles vão dentro dele.
QFrame *NovoPainel(QWidget *pai, const QString &legenda, double x, double y, double largura, double altura,
                   quint32 cor = CorPainel)
{
    const Painel p = CriaPainel(pai, legenda, cor);
    PoePainel(p, x, y, largura, altura);
    return p.painel;
}

// A caixa de um painel, abaixo da legenda.
QLineEdit *CaixaEmPainel(QWidget *pai, const QString &legenda, const char *nome, double x, double y,
                         double largura, Qt::Alignment alinhamento)
{
    const Painel p = CriaPainel(pai, legenda);
    auto *c = new QLineEdit(p.painel);
    c->setObjectName(QString::fromLatin1(nome));
    c->setFont(Fonte(QStringLiteral("Arial"), 14.25, true));
    c->setAlignment(alinhamento);
    PintaSemFoco(c);
    PoePainel(p, x, y, largura, 975, c);
    return c;
}

QLabel *Mostrador(QWidget *pai, const char *nome, quint32 corTexto, const QFont &fonte, Qt::Alignment alinhamento)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(fonte);
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; color: %1; border: 1px solid black; }")
                         .arg(CorVB(corTexto).name()));
    return l;
}

}

CUPOM::CUPOM(VendaAtual &venda, QWidget *pai) : QMainWindow(pai), venda_(venda)
{
    setObjectName(QStringLiteral("CUPOM"));
    montaTela();
    montaMenu();
    connect(&venda_, &VendaAtual::mudou, this, &CUPOM::mostraVenda);
    carrega();
}

void CUPOM::montaTela()
{
    PoeTamanhoDesenhado(this);
    fundo = new QWidget(this);
    setCentralWidget(fundo);
    PoeCorFundo(fundo, CorVB(CinzaClaro));

    VENDA = CaixaEmPainel(fundo, LegendaCartao + QStringLiteral(" (F10)"), "VENDA", 240, 240, 2055, Qt::AlignLeft);

    QFrame *descricao = NovoPainel(fundo, {}, 2520, 240, 11055, 975);
    A1 = Mostrador(descricao, "A1", 0x000000FF, Fonte(QStringLiteral("Arial"), 27, true), Qt::AlignHCenter);
    PoeEmTwips(A1, 120, 120, 10815, 735);
    // A descrição de letras largas não cabe na fonte grande; os brancos do fim não contam.
    AjustaFonteAoTexto(A1);

    NOME = new QLabel(fundo);
    NOME->setObjectName(QStringLiteral("NOME"));
    PoeEmTwips(NOME, 240, 1440, 8775, 375);
    NOME->setFont(Fonte(QStringLiteral("MS Sans Serif"), 18, true));
    NOME->setAlignment(Qt::AlignCenter);
    // Os 40 caracteres do nome não cabem na largura desenhada com a fonte grande.
    AjustaFonteAoTexto(NOME);
    PoeCorTexto(NOME, Qt::black);

    QFrame *itens = NovoPainel(fundo, {}, 360, 1920, 8655, 6975, 0x00FFFFFF);
    for (const double x : {120.0, 8535.0}) {
        auto *linha = new QFrame(itens);
        PoeEmTwips(linha, x, 240, 15, 6495);
        PoeCorFundo(linha, CorVB(0x00C0C0C0));
    }
    Grid1 = new QTableWidget(0, 7, itens);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    PoeEmTwips(Grid1, 240, 240, 8175, 6495);
    Grid1->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25));

    A5 = CaixaEmPainel(fundo, LegendaUnitario, "A5", 10680, 1680, 2895, Qt::AlignRight);

    QFrame *total = NovoPainel(fundo, QStringLiteral("Valor Total"), 10680, 3000, 2895, 975);
    A6 = Mostrador(total, "A6", 0x00C00000, Fonte(QStringLiteral("Arial"), 24), Qt::AlignRight);
    PoeEmTwips(A6, 120, 360, 2655, 495);
    AjustaFonteAoTexto(A6);

    A3 = CaixaEmPainel(fundo, LegendaQuantidade + QStringLiteral(" (F8)"), "A3", 10680, 6600, 2895, Qt::AlignRight);
    CD = CaixaEmPainel(fundo, QStringLiteral("Código (F9)"), "CD", 10680, 7800, 2895, Qt::AlignLeft);

    const struct { const char *texto; double x; } dicas[] = {
        {"F1- BUSCA", 240}, {"F3-NOVO", 2280}, {"F6-FECHA", 4080}, {"F7- ENTREGA", 6240}, {"F11- TERMINAIS", 8880}};
    for (const auto &d : dicas) {
        auto *l = new QLabel(QString::fromUtf8(d.texto), fundo);
        PoeEmTwips(l, d.x, 9120, 2400, 375);
        l->setFont(Fonte(QStringLiteral("Arial"), 14.25, true));
        PoeCorTexto(l, Qt::black);
    }

    item = Mostrador(fundo, "item", 0x000000FF, Fonte(QStringLiteral("MS Sans Serif"), 8.25), Qt::AlignHCenter);
    PoeEmTwips(item, 11880, 9000, 855, 315);

    Combo1 = new QComboBox(fundo);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Cx1"), QStringLiteral("Cx2"), QStringLiteral("Cx3"), QStringLiteral("Cx4"),
                      QStringLiteral("Cx5")});
    PoeEmTwips(Combo1, 12840, 9000, 735, 315);
    Combo1->setEnabled(false);

    // Grade: linha de títulos e a coluna do número do item fixas, texto azul em fundo branco.
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Quant"), QStringLiteral("Produto"),
                                      QStringLiteral("Vlr.Unit."), QStringLiteral("Sub.Total"),
                                      QStringLiteral("Código"), QStringLiteral("Código")});
    const int larguras[] = {500, 900, 4300, 1100, 1100};
    for (int c = 0; c < 5; ++c)
        Grid1->setColumnWidth(c, Twips(larguras[c]));
    Grid1->setColumnHidden(5, true);
    Grid1->setColumnHidden(6, true);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(Twips(255));
    Grid1->horizontalHeader()->setHighlightSections(false);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DefineFixas(Grid1, 0, 1);
    // Quantidade, preço e subtotal que a faixa aceita aparecem inteiros; a descrição cede.
    MantemColunasNaGrade(Grid1, 2, false);
    Grid1->setStyleSheet(QStringLiteral("QTableWidget { background: white; color: #0000ff; gridline-color: white; }"
                                        "QHeaderView::section { background: white; color: #000080; "
                                        "border: none; border-right: 1px solid #c0c0c0; "
                                        "border-bottom: 1px solid #c0c0c0; }"));

    setTabOrder(VENDA, A5);
    setTabOrder(A5, A3);
    setTabOrder(A3, Combo1);
    setTabOrder(Combo1, CD);
    setTabOrder(CD, Grid1);

    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(VENDA), static_cast<QWidget *>(A5),
                       static_cast<QWidget *>(A3), static_cast<QWidget *>(CD), static_cast<QWidget *>(Combo1),
                       static_cast<QWidget *>(Grid1)})
        w->installEventFilter(this);
    // Enter na caixa do código vazia não sai dela: o próximo código lido cai ali, não na grade.
    AoDigitar(CD, [this](CodigoTecla &codigo) {
        if (codigo == 13 && CD->text().isEmpty())
            codigo = 0;
    });
    for (QLineEdit *campo : {A3, CD})
        InstalaEnterTab(campo);
    // Enter no cartão leva ao código, onde cai o próximo item lido, como depois de toda entrada.
    AoDigitar(VENDA, [this](CodigoTecla &codigo) { EnterPara(CD, codigo); });
    InstalaFiltroValor(A5);

    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { ExcluiLinha(linha); });
    connect(VENDA, &QLineEdit::textChanged, this, [this](const QString &t) { venda_.VENDA = t; });
    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString &t) { venda_.Combo1 = t; });
}

void CUPOM::montaMenu()
{
    QMenuBar *barra = menuBar();
    barra->setNativeMenuBar(false);

    QMenu *reta = barra->addMenu(QStringLiteral("|  &Retaguarda "));
    reta->setObjectName(QStringLiteral("reta"));
    const struct { const char *titulo; const char *campo; } areas[] = {
        {"01 - Mapa", "A20"},   {"02 - Clientes", "A2"}, {"03 - Fornecedores", "A5"},
        {"04 - Estoque/Produtos", "A10"}, {"05 - Caixa", "A19"}, {"06 - Contas", "A3"}};
    for (const auto &a : areas) {
        const QString campo = QString::fromLatin1(a.campo);
        reta->addAction(QString::fromUtf8(a.titulo), this, [this, campo] { AbreArea(campo, this); });
    }
    const struct { const char *titulo; const char *janela; } janelas[] = {
        {"07 - Senhas", "CADSENHA"}, {"08 - Backup", "AUTO"}, {"09 - Dados do cupom não fiscal", "CONFI"},
        {"10 - Reparar", "REPARA"}};
    for (const auto &j : janelas) {
        const QString janela = QString::fromLatin1(j.janela);
        reta->addAction(QString::fromUtf8(j.titulo), this, [this, janela] { AbreJanelaRetaguarda(janela, this); });
    }
    reta->addAction(QStringLiteral("13 - Altera a cor do fundo"), this, [this] {
        if (const auto cor = AlteraCorFundo(this))
            aplicaCorFundo(*cor);
    });
    reta->addAction(QStringLiteral("14 - Cadastro de Cartões de Atendimento"), this,
                    [this] { AbreJanelaRetaguarda(QStringLiteral("cartao"), this); });

    barra->addAction(QStringLiteral("|   Terminais   "), this, [] { IniciaTerminal(); });

    QMenu *ajuda = barra->addMenu(QStringLiteral("|    Ajuda  "));
    ajuda->addAction(QStringLiteral("01- Manual"), this, [] { AbreManual(); });
    ajuda->addAction(QStringLiteral("02- Vídeo aulas"), this, [this] { AbreVideoAulas(this); });
    ajuda->addAction(QStringLiteral("03- Atendimento"), this, [this] { MostraSuporte(this); });

    barra->addAction(QStringLiteral("|  &Saída   |"), this, &CUPOM::EncerraPrograma);
}

void CUPOM::carrega()
{
    CentraForm(this);
    aplicaCorFundo(LeCorFundo().value_or(CinzaClaro));
    setWindowTitle(TituloJanelaVenda());
    // Sem linha em DadosCupom, o nome e a cópia das configurações ficam vazios.
    if (const auto dados = LeCopiaDadosCupom()) {
        venda_.config = *dados;
        NOME->setText(dados->Text3);
    }
    venda_.imper = QStringLiteral("1");
    venda_.item = QStringLiteral("0");
    A5->setEnabled(false);
    venda_.Combo1 = QStringLiteral("Cx1");
    A3->setText(QStringLiteral("1,000"));
    venda_.A4 = QStringLiteral("0000");
    mostraVenda();
    CD->setFocus();
}

void CUPOM::aplicaCorFundo(quint32 corVB)
{
    // Só o fundo em volta dos painéis: o caixa e os rótulos sobre ele ficam com as suas cores.
    QPalette p = fundo->palette();
    p.setColor(QPalette::Window, CorVB(corVB));
    fundo->setPalette(p);
}

void CUPOM::focaCodigo() { CD->setFocus(); }

void CUPOM::mostraVenda()
{
    Grid1->setRowCount(int(venda_.linhas.size()));
    for (int r = 0; r < venda_.linhas.size(); ++r) {
        const LinhaVenda &l = venda_.linhas.at(r);
        const QString colunas[] = {l.item, l.quantidade, l.descricao, l.unitario, l.subtotal, l.codigoInterno, l.codigo};
        for (int c = 0; c < 7; ++c) {
            auto *celula = new QTableWidgetItem(colunas[c]);
            if (c == 0)
                celula->setForeground(CorVB(0x00800000));
            if (c == 1 || c == 3 || c == 4)
                celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid1->setItem(r, c, celula);
        }
    }
    ZebraGrid(Grid1, Ciano);
    A6->setText(venda_.A6);
    item->setText(venda_.item);
    A1->setText(SemBrancosNoFim(venda_.A1));
    if (VENDA->text() != venda_.VENDA)
        VENDA->setText(venda_.VENDA);
    if (Combo1->currentText() != venda_.Combo1)
        Combo1->setCurrentText(venda_.Combo1);
}

void CUPOM::poeDescricao(const QString &descricao)
{
    venda_.A1 = descricao;
    A1->setText(SemBrancosNoFim(descricao));
}

bool CUPOM::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (teclaDeFuncao(k->key()))
            return true;
        if (objeto == Combo1)
            return teclaNoCaixa(k);
        return QMainWindow::eventFilter(objeto, evento);
    }

    const bool foco = evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut;
    if (!foco || !(objeto == CD || objeto == A3 || objeto == A5 || objeto == VENDA))
        return QMainWindow::eventFilter(objeto, evento);

    // O campo trata o seu foco primeiro; a seleção e o que a saída faz vêm depois.
    objeto->event(evento);
    auto *campo = static_cast<QLineEdit *>(objeto);
    if (evento->type() == QEvent::FocusIn) {
        if (campo != A5)
            PintaComFoco(campo);
        campo->selectAll();
    } else if (FocoDeUsuario(static_cast<QFocusEvent *>(evento))) {
        if (campo == CD)
            LancaItem();
        else if (campo == A3)
            quantidadeDeixada();
        else if (campo == A5)
            unitarioDeixado();
        else {
            PintaSemFoco(VENDA);
            cartaoDeixado();
        }
    }
    return true;
}

bool CUPOM::teclaDeFuncao(int tecla)
{
    switch (tecla) {
    case Qt::Key_F1:
        abrePesquisa();
        return true;
    case Qt::Key_F2:
        if (A5->isEnabled())
            focaPorTecla(A5);
        return true;
    case Qt::Key_F3:
        Limpa();
        return true;
    case Qt::Key_F6:
        if (completaSaidaDoCampo() && !venda_.A6.isEmpty())
            abreFechamento();
        return true;
    case Qt::Key_F7:
        AbreClientesDaVenda(venda_, this);
        return true;
    case Qt::Key_F8:
        focaPorTecla(A3);
        return true;
    case Qt::Key_F9:
        focaPorTecla(CD);
        return true;
    case Qt::Key_F10:
        focaPorTecla(VENDA);
        return true;
    case Qt::Key_F11:
        IniciaTerminal();
        return true;
    case Qt::Key_F12:
        A5->setEnabled(true);
        focaPorTecla(A5);
        return true;
    default:
        return false;
    }
}

// O campo deixado termina o que faz ao sair, mas só o devolve ao código quando não foi
// uma tecla de função que levou o foco: a tecla chega sempre ao campo dela.
void CUPOM::focaPorTecla(QWidget *campo)
{
    const QScopedValueRollback<bool> emCurso(focoPorTecla_, true);
    campo->setFocus(Qt::OtherFocusReason);
}

void CUPOM::focaCodigoAoSair()
{
    if (!focoPorTecla_)
        CD->setFocus(Qt::OtherFocusReason);
}

// Antes de fechar a venda, o campo com o foco termina o que faz ao ser deixado,
// para que nada saia de um total atrasado. Um campo que recusou o que tem e segurou
// o foco (quantidade inválida, cartão não cadastrado) não deixa a venda fechar por cima do aviso.
bool CUPOM::completaSaidaDoCampo()
{
    if (CD->hasFocus())
        LancaItem();
    else if (A3->hasFocus() || A5->hasFocus() || VENDA->hasFocus())
        CD->setFocus(Qt::OtherFocusReason);
    const QWidget *campo = focusWidget();
    return campo != A3 && campo != VENDA;
}

void CUPOM::Limpa()
{
    if (!Mensagens::pergunta(QStringLiteral("Deseja limpar a tela para iniciar uma nova venda?")))
        return;
    Ampulheta::liga();
    venda_.novaVenda();
    limpaEntrada();
    CD->setFocus(Qt::OtherFocusReason);
    Ampulheta::desliga();
}

void CUPOM::limpaEntrada()
{
    A3->setText(QStringLiteral("1,000"));
    A5->setText(QString());
    CD->setText(QString());
}

void CUPOM::LancaItem(const std::optional<QString> &escolhido)
{
    if (lancando_)
        return;
    const QScopedValueRollback<bool> emCurso(lancando_, true);

    PintaSemFoco(CD);
    if (A3->text().isEmpty())
        A3->setText(QStringLiteral("1"));
    if (!escolhido && EPalavraSupervisor(CD->text())) {
        // A palavra sai da caixa na hora e não fica no desfazer da caixa.
        CD->setText(QString());
        Combo1->setEnabled(true);
        Combo1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (CD->text().isEmpty())
        return;
    const QString digitado = CD->text();

    Ampulheta::liga();
    if (ImprimePorLancamento(venda_.config) && venda_.imper == QLatin1String("1")) {
        // Um cabeçalho que falhou não é tentado de novo nesta venda.
        ImprimeCabecalhoCupom(venda_.config, Relogio::agora());
        venda_.imper = QStringLiteral("2");
    }

    const CodigoResolvido r = escolhido ? ResolveEscolhido(*escolhido) : ResolveCodigo(CD->text(), venda_.config.A10);
    switch (r.estado) {
    case CodigoResolvido::Estado::Falhou:
        Ampulheta::desliga();
        Mensagens::mostra(MensagemNaoRealizada());
        CD->setFocus(Qt::OtherFocusReason);
        CD->selectAll();
        return;
    case CodigoResolvido::Estado::EtiquetaSemProduto:
        CD->setText(QString());
        CD->setFocus(Qt::OtherFocusReason);
        Ampulheta::desliga();
        return;
    case CodigoResolvido::Estado::SemCadastro: {
        Ampulheta::desliga();
        const auto preco = precoSemCadastro();
        if (!preco) {
            // Recusado ou fechado sem preço: nada muda e o código fica na caixa.
            CD->setFocus(Qt::OtherFocusReason);
            CD->selectAll();
            return;
        }
        poeDescricao(QStringLiteral("Produto não cadastrado"));
        A3->setText(QStringLiteral("1"));
        A5->setText(FormataMoeda(*preco));
        break;
    }
    case CodigoResolvido::Estado::Produto:
        poeDescricao(r.produto.A8);
        if (r.quantidade)
            A3->setText(*r.quantidade);
        CD->setText(r.produto.A1);
        // O preço digitado depois de F12 vale para esta linha, mesmo que a caixa
        // tenha sido limpa por uma nova venda ou zerada por uma remoção.
        if (Text1 == QLatin1String("A"))
            A5->setText(precoManual_);
        else
            A5->setText(r.produto.A21 ? FormataMoeda(*r.produto.A21) : QString());
        break;
    }
    // Uma linha recusada devolve à caixa o código que se digitaria, não o código interno.
    lancaLinha(r, escolhido ? r.produto.A2 : digitado);
}

std::optional<Moeda> CUPOM::precoSemCadastro()
{
    if (!Mensagens::pergunta(QStringLiteral("Produto sem cadastro, deseja lançar o mesmo?")))
        return std::nullopt;
    cupom1 janela(this);
    if (Janelas::abre(janela) != QDialog::Accepted)
        return std::nullopt;
    return janela.preco();
}

void CUPOM::lancaLinha(const CodigoResolvido &r, const QString &codigoDeVolta)
{
    QString codigoProduto = r.produto.A2;
    if (r.estado != CodigoResolvido::Estado::Produto) {
        const ProdutoBuscado p = BuscaProduto(ColunaBusca::A1, CD->text());
        codigoProduto = p.achado() ? p.produto.A2 : QString();
    }
    const auto lancada = AdicionaLinha(venda_, {A3->text(), venda_.A1, A5->text(), CD->text(), codigoProduto});
    Ampulheta::desliga();
    if (!lancada) {
        // Sem linha: a quantidade que não é número é recusada como sempre; um número fora
        // do seu campo, ou uma linha ou venda que o fechamento não aceitaria, é "Valor inválido.".
        CD->setText(codigoDeVolta);
        const auto q = LeValor(A3->text());
        if (!q || q->negativo())
            recusaQuantidade();
        else
            recusaForaDoCampo();
        return;
    }
    // O preço do F12 vale até a próxima linha lançada; a recusada não o gasta.
    Text1.clear();
    A5->setText(lancada->unitarioCaixa);
    if (ImprimePorLancamento(venda_.config))
        ImprimeLancamento(lancada->linha.item, lancada->linha.descricao, A5->text(), A3->text());
    CD->setText(QString());
    focaCodigoAoSair();
    A3->setText(QStringLiteral("1,000"));
    A5->setEnabled(false);
}

void CUPOM::quantidadeDeixada()
{
    const QString texto = A3->text();
    if (!texto.isEmpty()) {
        const auto q = LeValor(texto);
        if (!q || q->negativo()) {
            recusaQuantidade();
            return;
        }
        // Um código de barras lido na caixa passa do limite: não sai dela.
        if (!FaixaQuantidade.cabe(*q)) {
            recusaForaDoCampo();
            return;
        }
        A3->setText(FormataQuantidade(*q));
    }
    PintaSemFoco(A3);
    if (CD->text().isEmpty())
        focaCodigoAoSair();
}

// Quantidade que não é um número não negativo não sai da caixa, e o caixa sabe por quê.
void CUPOM::recusaQuantidade()
{
    AvisaRecusaDoCampo(A3, QStringLiteral("Quantidade inválida."), LegendaQuantidade);
}

void CUPOM::recusaForaDoCampo() { AvisaValorInvalido(A3, LegendaQuantidade); }

void CUPOM::unitarioDeixado()
{
    if (A5->text().isEmpty())
        return;
    if (!LeMostradoNaFaixa(A5->text(), FaixaValor)) {
        // Uma vírgula sozinha ou um preço fora da faixa não é preço: o caixa digita outro.
        AvisaValorInvalido(A5, LegendaUnitario);
        return;
    }
    Text1 = QStringLiteral("A");
    A5->setText(FormataMostrado(A5->text()));
    precoManual_ = A5->text();
    focaCodigoAoSair();
    A5->setEnabled(false);
}

void CUPOM::cartaoDeixado()
{
    const auto r = CarregaCartao(venda_, VENDA->text());
    if (r.estado == ResultadoCarregaCartao::Estado::ForaDaFaixa)
        AvisaValorInvalido(VENDA, LegendaCartao);
    else if (!r.mensagem.isEmpty())
        Mensagens::mostra(r.mensagem);
    if (r.esvaziaCaixa) {
        VENDA->clear();
        VENDA->setFocus(Qt::OtherFocusReason);
    }
}

bool CUPOM::teclaNoCaixa(const QKeyEvent *tecla)
{
    // O caixa destravado pela palavra do supervisor trava de novo no primeiro caractere.
    if (tecla->text().isEmpty())
        return false;
    // Travado com o foco, ele passa ao próximo campo: para Enter isso já é o Tab.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        Combo1->setEnabled(false);
        return true;
    }
    // Um caractere não escolhe caixa: o seletor trava, o foco anda como pelo Tab e o
    // caractere cai no campo seguinte, onde o caixa digitava o próximo código.
    Combo1->setEnabled(false);
    QWidget *seguinte = QApplication::focusWidget();
    if (!seguinte || seguinte == Combo1) {
        CD->setFocus(Qt::TabFocusReason);
        seguinte = CD;
    }
    QKeyEvent copia(QEvent::KeyPress, tecla->key(), tecla->modifiers(), tecla->text(), tecla->isAutoRepeat(),
                    tecla->count());
    QApplication::sendEvent(seguinte, &copia);
    return true;
}

void CUPOM::ExcluiLinha(int linha)
{
    if (linha < 0 || linha >= venda_.linhas.size())
        return;
    const LinhaVenda alvo = venda_.linhas.at(linha);
    // Respondida a pergunta, o foco volta ao código: na grade, o próximo código lido se perderia.
    const bool confirmou = Mensagens::pergunta(QStringLiteral("Confirma exclusão do item nº ") + alvo.item);
    CD->setFocus(Qt::OtherFocusReason);
    if (!confirmou)
        return;
    if (MomentoPorLancamento(venda_.config))
        ImprimeRemocao(alvo);
    RemoveLinha(venda_, linha);
    A5->setText(QStringLiteral("0,00"));
}

void CUPOM::abrePesquisa()
{
    Ampulheta::liga();
    PES pesquisa(this);
    // Sem a lista (o arquivo que falhou já foi nomeado), a janela não abre vazia.
    const bool escolheu = pesquisa.listaLida() && Janelas::abre(pesquisa) == QDialog::Accepted;
    Ampulheta::desliga();
    if (!escolheu)
        return;
    // O produto escolhido entra por si mesmo (pelo código interno), como se digitado.
    CD->setText(pesquisa.escolhido());
    CD->setFocus(Qt::OtherFocusReason);
    LancaItem(pesquisa.escolhido());
}

void CUPOM::abreFechamento()
{
    fecha j(venda_, venda_.A6, this);
    // O fechamento só sai pela nova venda, que já limpou a venda em andamento.
    if (Janelas::abre(j) == QDialog::Accepted) {
        limpaEntrada();
        A5->setEnabled(false);
    }
    focaCodigo();
}

void CUPOM::mostraMaximizada()
{
    // Sem gerenciador de janelas que maximize, ocupa a área livre da tela assim mesmo.
    if (const QScreen *tela = screen())
        setGeometry(tela->availableGeometry());
    showMaximized();
}

void CUPOM::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() != QEvent::WindowStateChange)
        return;
    // Restaurada da maximizada, a janela volta ao tamanho desenhado, no meio da tela
    // (e não à área inteira que ocupava sem gerenciador de janelas).
    const auto antes = static_cast<QWindowStateChangeEvent *>(evento)->oldState();
    const auto cheia = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    if ((antes & Qt::WindowMaximized) && !(windowState() & cheia)) {
        PoeTamanhoDesenhado(this);
        // A moldura da janela restaurada só se conhece depois desta troca.
        QMetaObject::invokeMethod(this, [this] { CentraForm(this); }, Qt::QueuedConnection);
    }
}

void CUPOM::closeEvent(QCloseEvent *evento)
{
    evento->accept();
    EncerraPrograma();
}

void CUPOM::EncerraPrograma()
{
    // Conta-se uma vez por saída, venha ela do menu ou do fechar da janela.
    if (saindo_)
        return;
    saindo_ = true;
    const SaidaRegistrada saida = RegistraSaida(Relogio::hoje());
    if (saida.mostraLembrete) {
        avisabac lembrete(this);
        if (Janelas::abre(lembrete) == QDialog::Accepted)
            return;   // o novo lembrete já encerrou o programa
    }
    Terminador::encerra();
}
