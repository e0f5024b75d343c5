/*
 * Builds and runs the product registration dialog: a button bar with a matching menu, a form tab
 * and a search tab with a grid. Leaving the code, bar code or description field looks the product
 * up, and mostraProduto puts a found record on the form. Saving goes the other way:
 * conferePraGravar checks the form, leFormulario turns it into a Produto and gravaProduto includes
 * or alters it. Two members link these paths: lidos_ holds the numeric texts as they were loaded,
 * and buscaFalhou_ remembers a failed lookup and can hold back a save.
 */
#include "stock/estoque.h"

#include "data/falha.h"
#include "stock/entrada.h"

#include "common/alternaopcao.h"
#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "stock/busesto.h"
#include "stock/gradelista.h"
#include "stock/produto.h"

#include <QStyle>

namespace {

// The bytes run blue, green, red: 0xFFFF00 is full blue and green with no red. Read as RGB it
// would be yellow.
const QColor Ciano = CorVB(0xFFFF00);

// The parent given to the constructor owns the label, so callers may drop the returned pointer, as
// montaCadastro does with its captions.
QLabel *Rotulo(QWidget *pai, const QString &texto, double esquerda, double topo, double largura = 2400)
{
    auto *l = new QLabel(texto, pai);
    PoeEmTwips(l, esquerda, topo, largura, 240);
    return l;
}

QLineEdit *Campo(QWidget *pai, const char *nome, double esquerda, double topo, double largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    PoeEmTwips(e, esquerda, topo, largura, 330);
    return e;
}

// The combo accepts free text, and NoInsert keeps Enter from adding that text to the list; the
// items change only through code such as RecarregaLista or listaDescricoes.
QComboBox *Lista(QWidget *pai, const char *nome, double esquerda, double topo, double largura)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    PoeEmTwips(c, esquerda, topo, largura, 330);
    return c;
}

// Keeps an absent value apart from a stored zero: no value gives an empty field, while zero is
// formatted as a number.
QString EstoqueOuVazio(const std::optional<Moeda> &v) { return v ? FormataEstoque(*v) : QString(); }

}

// The order of the build matters. carrega writes to NR1, to the form fields, to Combo1 and to the
// grid, so it comes after montaBarra, montaCadastro and montaPesquisa have created them.
ESTOQUE::ESTOQUE(QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Estoque - Cadastro de produtos"));
    PoeFundoJanela(this);
    TamanhoEmTwips(this, 11400, 7800);
    setFixedSize(size());

    montaBarra();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    PoeEmTwips(SSTab1, 120, 1140, 11160, 6540);
    auto *cadastro = new QWidget;
    auto *pesquisa = new QWidget;
    SSTab1->addTab(cadastro, QStringLiteral("01- Cadastro"));
    SSTab1->addTab(pesquisa, QStringLiteral("02- Pesquisa"));
    montaCadastro(cadastro);
    montaPesquisa(pesquisa);
    carrega();
    // A janela abre no código: os botões da barra vêm antes na ordem, e a primeira
    // tecla não pode cair num deles.
    A1->setFocus(Qt::OtherFocusReason);
}

// One table row describes a button, its menu action and the method both run. The rows hold the
// addresses of the member pointers, so the loop fills in the members themselves; a new command
// needs only a new row.
void ESTOQUE::montaBarra()
{
    menu = new QMenuBar(this);
    menu->setNativeMenuBar(false);
    PoeEmTwips(menu, 0, 0, 11400, 330);
    const struct {
        QPushButton **botao;
        QAction **acao;
        QStyle::StandardPixmap figura;
        const char *nomeBotao, *nomeMenu;
        QString legenda;
        void (ESTOQUE::*acaoDe)();
    } itens[] = {
        {&Command16, &asd, QStyle::SP_DialogSaveButton, "Command16", "asd", QStringLiteral("Grava   "), &ESTOQUE::grava},
        {&Command1, &df, QStyle::SP_FileIcon, "Command1", "df", QStringLiteral("Limpa "), &ESTOQUE::limpaEFoca},
        {&Command27, &fg, QStyle::SP_FileDialogDetailedView, "Command27", "fg", QStringLiteral("Altera  "), &ESTOQUE::altera},
        {&Command11, &gh, QStyle::SP_TrashIcon, "Command11", "gh", QStringLiteral("Apaga "), &ESTOQUE::apaga},
        {&Command5, &hj, QStyle::SP_ArrowRight, "Command5", "hj", QStringLiteral("Entrada"), &ESTOQUE::abreEntrada},
        {&Command23, &jk, QStyle::SP_FileDialogContentsView, "Command23", "jk", QStringLiteral("Pesquisa"), &ESTOQUE::abrePesquisa},
        {&Command3, &kl, QStyle::SP_ArrowBack, "Command3", "kl", QStringLiteral("Volta"), &ESTOQUE::reject},
    };
    // Positions are in twips. Each button is 600 wide and the step is 660, leaving a gap of 60:
    // the first starts at 120, the second at 780, and the seventh at 4080, ending at 4680, well
    // before NR1 at 7800.
    double esquerda = 120;
    for (const auto &i : itens) {
        *i.botao = BotaoFigura(this, i.figura, QLatin1String(i.nomeBotao));
        PoeEmTwips(*i.botao, esquerda, 420, 600, 600);
        esquerda += 660;
        connect(*i.botao, &QPushButton::clicked, this, i.acaoDe);
        *i.acao = menu->addAction(i.legenda);
        (*i.acao)->setObjectName(QLatin1String(i.nomeMenu));
        // The method pointer is copied into the lambda because the table and the loop variable are
        // gone by the time the menu is used; capturing i by reference would dangle.
        LigaMenuAoBotao(*i.acao, *i.botao, [this, acao = i.acaoDe] { (this->*acao)(); });
    }
    // Has to follow the loop, which is what creates Command3.
    MarcaBotaoDeSaida(Command3);
    NR1 = new QLabel(this);
    NR1->setObjectName(QStringLiteral("NR1"));
    NR1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NR1->setFont(Fonte(QStringLiteral("Arial"), 12, true));
    PoeEmTwips(NR1, 7800, 540, 3360, 360);
}

void ESTOQUE::montaCadastro(QWidget *p)
{
    Rotulo(p, QStringLiteral("CÓDIGO (+) :"), 240, 240);
    A1 = Campo(p, "A1", 240, 480, 2400);
    // The 0 positions of the mask take digits but require none, so a partly typed code can leave
    // the field; saiCodigo then passes it through CodigoCompleto.
    A1->setInputMask(QStringLiteral("0000000000000;_"));
    Rotulo(p, QStringLiteral("CÓDIGO DE BARRA (+):"), 2880, 240, 3000);
    A2 = Campo(p, "A2", 2880, 480, 3000);

    Rotulo(p, QStringLiteral("DIVISÃO:"), 240, 1000);
    A4 = Lista(p, "A4", 240, 1240, 4800);
    Command2 = BotaoFigura(p, QStyle::SP_FileDialogNewFolder, QStringLiteral("Command2"));
    PoeEmTwips(Command2, 5100, 1225, 360, 360);

    Rotulo(p, QStringLiteral("DESCRIÇÃO DO PRODUTO:"), 240, 1760, 3000);
    A8 = Lista(p, "A8", 240, 2000, 4800);
    A8->lineEdit()->setMaxLength(LarguraDescricao);
    Command9 = BotaoFigura(p, QStyle::SP_FileDialogListView, QStringLiteral("Command9"));
    PoeEmTwips(Command9, 5100, 1985, 360, 360);
    Rotulo(p, QStringLiteral("UNIDADE"), 5700, 1760);
    A20 = Lista(p, "A20", 5700, 2000, 1800);
    Command15 = BotaoFigura(p, QStyle::SP_FileDialogNewFolder, QStringLiteral("Command15"));
    PoeEmTwips(Command15, 7560, 1985, 360, 360);
    Rotulo(p, QStringLiteral("VALIDADE (DIAS):"), 8160, 1760);
    A9 = Campo(p, "A9", 8160, 2000, 1200);
    // Up to three digits, none required: the field holds from 0 to 999 days or stays blank.
    A9->setInputMask(QStringLiteral("000;_"));

    Rotulo(p, QStringLiteral("MARCA:"), 240, 2520);
    A6 = Lista(p, "A6", 240, 2760, 4800);
    Command4 = BotaoFigura(p, QStyle::SP_FileDialogNewFolder, QStringLiteral("Command4"));
    PoeEmTwips(Command4, 5100, 2745, 360, 360);

    Rotulo(p, QStringLiteral("VALOR CUSTO:"), 240, 3280);
    A36 = Campo(p, "A36", 240, 3520, 1800);
    Rotulo(p, QStringLiteral("MARGEM:"), 2280, 3280);
    A18 = Campo(p, "A18", 2280, 3520, 1500);
    Rotulo(p, QStringLiteral("( % )"), 3840, 3560, 600);
    Rotulo(p, QStringLiteral("VALOR VENDA:"), 4560, 3280);
    A21 = Campo(p, "A21", 4560, 3520, 1800);

    Rotulo(p, QStringLiteral("ESTOQUE MÍNIMO:"), 240, 4040);
    A24 = Campo(p, "A24", 240, 4280, 1800);
    Rotulo(p, QStringLiteral("ESTOQUE ATUAL:"), 2280, 4040);
    A35 = Campo(p, "A35", 2280, 4280, 1800);

    for (QLineEdit *e : {A36, A18, A21, A24, A35})
        e->setAlignment(Qt::AlignRight);
    // A ordem do Enter é a das linhas do formulário; os botões de lista ficam fora dela.
    QWidget *ordem[] = {A1, A2, A4, A8, A20, A9, A6, A36, A18, A21, A24, A35};
    // Qt links tab stops in pairs, so the loop chains each field to the one before it: A1 to A2,
    // A2 to A4, and so on to A35.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // With click focus only, Tab passes over these buttons while the mouse still reaches them.
    for (QPushButton *b : {Command2, Command9, Command15, Command4})
        b->setFocusPolicy(Qt::ClickFocus);

    for (QWidget *campo : ordem)
        InstalaEnterTab(campo);
    // Setting the key code to 0 discards the key. Control keys and the space leave early, before
    // the length test, and blanks at the end do not count as used room.
    AoDigitar(A8, [this](CodigoTecla &codigo) {
        // Cheio (sem os brancos do fim), só Enter, Backspace e espaço passam.
        if (codigo == u' ' || !QChar(codigo).isPrint())
            return;
        QString texto = A8->currentText();
        while (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        if (texto.size() >= LarguraDescricao)
            codigo = 0;
    });
    // The second argument runs when the field gains focus and the third when it loses it. The
    // leave handlers normalise what was typed and, for the code, bar code and description, start
    // the lookup.
    RealcaFoco(A1, {}, [this] { saiCodigo(); });
    RealcaFoco(A2, {}, [this] { saiCodigoBarra(); });
    RealcaFoco(A4);
    RealcaFoco(A8, [this] { entraDescricao(); }, [this] { saiDescricao(); });
    RealcaFoco(A20);
    RealcaFoco(A9);
    RealcaFoco(A6);
    // The flag of saiValor picks the format: false writes the field as money, true as a stock
    // quantity.
    RealcaFoco(A36, {}, [this] { saiValor(A36, false); });
    RealcaFoco(A18, {}, [this] { saiMargem(); });
    RealcaFoco(A21, {}, [this] { saiValor(A21, false); });
    RealcaFoco(A24, {}, [this] { saiValor(A24, true); });
    RealcaFoco(A35, {}, [this] { saiValor(A35, true); });

    // Both combos show the list of divisions, so both are passed. Combo1 does not exist yet when
    // this connection is made; the lambda captures this and reads the member only at the click.
    connect(Command2, &QPushButton::clicked, this, [this] { AlternaOpcao({A4, Combo1}, ListaNomes::Divisoes); });
    connect(Command15, &QPushButton::clicked, this, [this] { AlternaOpcao({A20}, ListaNomes::Unidades); });
    connect(Command4, &QPushButton::clicked, this, [this] { AlternaOpcao({A6}, ListaNomes::Marcas); });
    connect(Command9, &QPushButton::clicked, this, &ESTOQUE::listaDescricoes);
}

void ESTOQUE::montaPesquisa(QWidget *p)
{
    Label1 = Rotulo(p, QStringLiteral("BUSCA POR DIVISÃO:"), 240, 240, 3000);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Combo1 = Lista(p, "Combo1", 240, 480, 4000);
    Command6 = BotaoFigura(p, QStyle::SP_FileDialogContentsView, QStringLiteral("Command6"));
    PoeEmTwips(Command6, 4320, 420, 450, 450);
    NR = new QLabel(QStringLiteral("0"), p);
    NR->setObjectName(QStringLiteral("NR"));
    NR->setFont(negrito);
    PoeEmTwips(NR, 4920, 500, 1500, 300);
    Command7 = new QPushButton(QStringLiteral("Ver todos"), p);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setAutoDefault(false);
    PoeEmTwips(Command7, 6600, 450, 1500, 400);

    // Each column has a title, a width figure and a function that takes its text from the product.
    // The title of the code column is also a key: escolheDaGrade finds the column by it, so the
    // two strings must change together.
    grade = new GradeLista({{QStringLiteral("Descrição"), 75, [](const Produto &p) { return p.A8; }},
                            {QStringLiteral("Estoque"), 9, [](const Produto &p) { return NumeroOuVazio(p.A35); }},
                            {QStringLiteral("Custo"), 13, [](const Produto &p) { return MoedaOuVazio(p.A36); }},
                            {QStringLiteral("Venda"), 15, [](const Produto &p) { return MoedaOuVazio(p.A21); }},
                            {QStringLiteral("Código"), 19, [](const Produto &p) { return p.A1; }}},
                           this);
    Grid1 = grade->criaVista(p);
    PoeEmTwips(Grid1, 240, 1080, 10560, 4920);

    // The same listing serves both buttons: true filters by the division in Combo1, false lists
    // without a filter.
    connect(Command6, &QPushButton::clicked, this, [this] { listaProdutos(true); });
    connect(Command7, &QPushButton::clicked, this, [this] { listaProdutos(false); });
    connect(Grid1, &QTableView::doubleClicked, this, &ESTOQUE::escolheDaGrade);
}

void ESTOQUE::carrega()
{
    grade->limpa();
    A18->setText(QStringLiteral("0,00"));
    A36->setText(QStringLiteral("0,00"));
    A21->setText(QStringLiteral("0,00"));
    A35->setText(QStringLiteral("0"));
    A24->clear();
    // When the next code cannot be obtained the field is left empty, and conferePraGravar will ask
    // for a code before saving.
    A1->setText(ProximoCodigoProduto().value_or(QString()));
    mostraContagem();
    // Uma lista que não se leu se avisa uma vez, pelo primeiro arquivo que falhou.
    QString falha;
    // A failure does not stop the loop, so the remaining lists are still loaded. The divisions
    // fill two combos, and the isEmpty test keeps a single unreadable file from being reported
    // twice.
    for (const auto &[combo, lista] : {std::pair{A4, ListaNomes::Divisoes}, std::pair{Combo1, ListaNomes::Divisoes},
                                       std::pair{A20, ListaNomes::Unidades}, std::pair{A6, ListaNomes::Marcas}})
        if (!RecarregaLista(combo, lista) && falha.isEmpty())
            falha = MensagemNaoRealizada();
    // Quem abriu a janela ligou a ampulheta.
    Ampulheta::desliga();
    // The message waits until the loop is over and the hourglass is off, so the user does not meet
    // it under a busy cursor.
    if (!falha.isEmpty())
        Mensagens::mostra(falha);
}

// Esc não fecha a janela: só "Volta" e o fechar da moldura.
void ESTOQUE::keyPressEvent(QKeyEvent *e)
{
    // QDialog would turn Escape into reject and close the window with whatever was typed; the
    // other keys keep their normal handling.
    if (e->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(e);
}

void ESTOQUE::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Centring only on the program's own show keeps the window where the user moved it.
    if (!e->spontaneous())
        CentraForm(this);
}

void ESTOQUE::mostraContagem()
{
    // Um arquivo que não se lê não passa por um cadastro sem produtos.
    const std::optional<int> n = ContaProdutos();
    NR1->setText(n ? QString::number(*n) : QString());
    if (!n) {
        // Limpa calls this method with the hourglass lit, so it is put out before the message
        // appears.
        Ampulheta::desliga();
        Mensagens::mostra(MensagemNaoRealizada());
    }
}

void ESTOQUE::Limpa()
{
    AmpulhetaAcesa ampulheta;
    A2->clear();
    A4->setEditText(QString());
    A6->setEditText(QString());
    A8->setEditText(QString());
    A9->clear();
    A20->setEditText(QString());
    for (QLineEdit *e : {A18, A36, A21})
        e->setText(QStringLiteral("0,00"));
    for (QLineEdit *e : {A24, A35})
        e->setText(QStringLiteral("0"));
    A1->setText(ProximoCodigoProduto().value_or(QString()));
    // The loaded texts belong to the product that has just left the screen; kept, they would be
    // compared with the values typed for the next one.
    lidos_.clear();
    // The form no longer depends on the lookup that failed, so grava and altera need not be held
    // back by it.
    buscaFalhou_.esquece();
    mostraContagem();
}

void ESTOQUE::limpaEFoca()
{
    Limpa();
    A1->setFocus(Qt::OtherFocusReason);
}

// Fills the form from a stored record, replacing what was typed, and then records the five numeric
// texts in lidos_. An absent number is shown as an empty field.
void ESTOQUE::mostraProduto(const Produto &p)
{
    A1->setText(p.A1);
    A2->setText(p.A2);
    A4->setEditText(p.A4);
    A8->setEditText(p.A8);
    A20->setEditText(p.A20);
    if (p.A9)
        A9->setText(*p.A9);
    A6->setEditText(p.A6);
    A36->setText(MoedaOuVazio(p.A36));
    A18->setText(MoedaOuVazio(p.A18));
    A21->setText(MoedaOuVazio(p.A21));
    A24->setText(EstoqueOuVazio(p.A24));
    A35->setText(EstoqueOuVazio(p.A35));
    // The copy is taken from the fields after they are set, so it holds the formatted text on
    // screen. leFormulario and saiMargem use it to tell a number that came with the record from
    // one the user has changed.
    lidos_.clear();
    for (const QLineEdit *e : {A36, A18, A21, A24, A35})
        lidos_.insert(e, e->text());
}

// Common path of the code and bar code fields. A failed read is reported and ends here; a product
// that is not found leaves the form as typed, which is how a new one gets entered.
void ESTOQUE::buscaEMostra(ColunaBusca coluna, const QString &valor)
{
    if (valor.isEmpty())
        return;
    const ProdutoBuscado b = BuscaProduto(coluna, valor);
    if (!avisaSeBuscaFalhou(b) && b.achado())
        mostraProduto(b.produto);
}

// Notes the result in buscaFalhou_, which grava and altera consult, and returns true when the
// lookup failed. Callers test it before achado so that a read error is not taken for a missing
// product.
bool ESTOQUE::avisaSeBuscaFalhou(const ProdutoBuscado &b)
{
    return buscaFalhou_.guarda(b.falhou(), MensagemNaoRealizada(b.falha));
}

void ESTOQUE::saiCodigo()
{
    // The completed code goes back to the field first, so the lookup uses the same text the user
    // sees.
    A1->setText(CodigoCompleto(A1->text()));
    buscaEMostra(ColunaBusca::A1, A1->text());
}

void ESTOQUE::saiCodigoBarra() { buscaEMostra(ColunaBusca::A2, A2->text()); }

// Removes blanks at the end, which would use up the maximum length: "ARROZ" followed by three
// blanks becomes "ARROZ" and leaves room for three more characters. The text is set only when it
// changed, since setting it also moves the cursor and drops the selection.
void ESTOQUE::entraDescricao()
{
    QString t = A8->currentText();
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    if (t != A8->currentText())
        A8->setEditText(t);
}

void ESTOQUE::saiDescricao()
{
    A8->setEditText(DescricaoEm29(A8->currentText()));
    if (A8->currentText().isEmpty())
        return;
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A8, A8->currentText());
    // The tests run in order, so the question comes up only after a good read that found a
    // product. It is asked because loading that record would overwrite the whole entry, including
    // the code.
    if (!avisaSeBuscaFalhou(b) && b.achado() && Mensagens::pergunta(QStringLiteral("Deseja consultar o produto cadastrado com este nome?")))
        mostraProduto(b.produto);
}

// A blank field becomes zero, and a readable number is rewritten in the format of its kind. Text
// that cannot be read stays as typed, for leFormulario to refuse by name when saving.
void ESTOQUE::saiValor(QLineEdit *campo, bool estoque)
{
    if (campo->text().trimmed().isEmpty())
        campo->setText(QStringLiteral("0"));
    if (const auto v = LeValor(campo->text()))
        campo->setText(estoque ? FormataEstoque(*v) : FormataMoeda(*v));
}

// Recalculates the sale price from cost and margin when focus leaves the margin field. Changing
// the cost alone does not touch the price. A blank cost counts as zero, and if either value is out
// of its range, or no price results, the price on screen stays.
void ESTOQUE::saiMargem()
{
    saiValor(A18, false);
    // A tela nunca mostra um preço tirado de um valor que a gravação recusaria.
    const auto margem = LeNaFaixa(A18->text(), FaixaMargem, lidos_.value(A18));
    const auto custo = A36->text().trimmed().isEmpty() ? std::optional<Moeda>(Moeda())
                                                       : LeNaFaixa(A36->text(), FaixaValor, lidos_.value(A36));
    if (!margem || !custo)
        return;
    if (const auto preco = ConfereMargem(*custo, *margem).preco)
        A21->setText(FormataMoeda(*preco));
}

void ESTOQUE::listaDescricoes()
{
    bool falhou = false;
    {
        // The inner block ends the life of the hourglass before the message is shown below.
        AmpulhetaAcesa ampulheta;
        QStringList descricoes;
        // Descriptions are gathered in a local list, and the combo is touched only after the whole
        // read succeeded, so a failure halfway cannot leave it partly filled.
        if (!ListaProdutos([&](const Produto &p) { descricoes << p.A8; })) {
            // A lista que não se leu fica como estava, e a descrição digitada também.
            falhou = true;
        } else {
            A8->clear();
            A8->addItems(descricoes);
            // An empty combo selects its first item as soon as items are added; without this the
            // first product's description would appear as if it had been typed.
            A8->setCurrentIndex(-1);
            A8->setEditText(QString());
        }
    }
    if (falhou)
        Mensagens::mostra(MensagemNaoRealizada());
    A8->setFocus(Qt::OtherFocusReason);
}

// Runs before leFormulario and also changes the form: empty margin, stock and minimum become "0".
// Empty cost and price are not filled in, and leFormulario passes over them. On refusal the focus
// goes to the field to be corrected.
bool ESTOQUE::conferePraGravar()
{
    for (QLineEdit *e : {A18, A35, A24})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    if (CodigoCompleto(A1->text()).isEmpty()) {
        Mensagens::avisa(QStringLiteral("O campo código não pode ficar em branco."), QStringLiteral("Verifique."));
        A1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (A8->currentText().trimmed().isEmpty()) {
        Mensagens::avisa(QStringLiteral("O campo descrição não pode ficar em branco."), QStringLiteral("Verifique."));
        A8->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Copies the form into p and returns false at the first number refused, after naming it to the
// user. By then p may be partly filled, so the caller has to drop it.
bool ESTOQUE::leFormulario(Produto &p)
{
    // Custo e preço são valores; a margem, o estoque e o mínimo podem ser negativos. A recusa
    // nomeia o campo pela legenda da tela.
    const struct {
        QLineEdit *campo;
        std::optional<Moeda> *valor;
        Faixa faixa;
        const char *legenda;
    } numeros[] = {{A36, &p.A36, FaixaValor, "VALOR CUSTO"},
                   {A18, &p.A18, FaixaMargem, "MARGEM"},
                   {A21, &p.A21, FaixaValor, "VALOR VENDA"},
                   {A24, &p.A24, FaixaQuantidadeComSinal, "ESTOQUE MÍNIMO"},
                   {A35, &p.A35, FaixaQuantidadeComSinal, "ESTOQUE ATUAL"}};
    // Returning false from here lets the loop report a refusal and leave the method in one
    // statement.
    const auto recusa = [](QLineEdit *campo, const char *legenda) {
        AvisaValorInvalido(campo, QString::fromUtf8(legenda));
        return false;
    };
    // The order of the table matters: the cost comes before the margin because the margin check
    // reads p.A36, with a missing cost counted as zero. A margin still equal to the loaded text
    // skips that check, so an old record can be altered without retyping it.
    for (const auto &n : numeros) {
        if (n.campo->text().trimmed().isEmpty())
            continue;
        *n.valor = LeNaFaixa(n.campo->text(), n.faixa, lidos_.value(n.campo));
        if (!*n.valor)
            return recusa(n.campo, n.legenda);
        // A margem vale quando o preço que dá deste custo cabe na faixa do preço.
        if (n.campo == A18 && A18->text() != lidos_.value(A18) && !ConfereMargem(p.A36.value_or(Moeda()), *p.A18).cabe)
            return recusa(A18, "MARGEM");
    }
    A1->setText(CodigoCompleto(A1->text()));
    p.A1 = A1->text();
    p.A2 = A2->text();
    p.A4 = A4->currentText();
    p.A6 = A6->currentText();
    p.A8 = A8->currentText();
    p.A9 = A9->text();
    p.A20 = A20->currentText();
    return true;
}

void ESTOQUE::grava()
{
    // After a failed lookup the form may not show what is stored, so a save is held back while
    // that mark stands.
    if (!buscaFalhou_.recusa())
        gravaProduto(false);
}

void ESTOQUE::altera()
{
    if (!buscaFalhou_.recusa())
        gravaProduto(true);
}

void ESTOQUE::gravaProduto(bool alteracao)
{
    Produto p;
    // The left side fills in blanks and checks the required fields before the right side reads the
    // numbers, so the two calls cannot be swapped.
    if (!conferePraGravar() || !leFormulario(p))
        return;
    ResultadoProduto r;
    {
        AmpulhetaAcesa ampulheta;
        r = alteracao ? AlteraProduto(p) : IncluiProduto(p);
    }
    // The first result answers an inclusion whose code is taken, the second an alteration whose
    // code is not on record. Both are settled by changing the code, unlike other failures, which
    // only get a message.
    if (r == ResultadoProduto::CodigoJaExiste || r == ResultadoProduto::CodigoNaoExiste) {
        Mensagens::avisa(r == ResultadoProduto::CodigoJaExiste ? QStringLiteral("Este produto já foi incluido.")
                                                               : QStringLiteral("Este produto ainda não foi incluido."),
                         QStringLiteral("Verifique"));
        // A correção é o código.
        VoltaAoCampo(A1);
    } else if (r == ResultadoProduto::Gravado)
        Mensagens::informa(QStringLiteral("Operação realizada com sucesso."));
    else
        Mensagens::avisa(MensagemNaoRealizada());
}

// Needs both a code and a description on the form, then looks the code up again, so the question
// is asked only about a product that exists at that moment.
void ESTOQUE::apaga()
{
    if (CodigoCompleto(A1->text()).isEmpty() || A8->currentText().trimmed().isEmpty()) {
        // The cast gives both branches one type, since a line edit and a combo box share only the
        // base QWidget pointer.
        QWidget *campo = CodigoCompleto(A1->text()).isEmpty() ? static_cast<QWidget *>(A1) : A8;
        Mensagens::avisa(QStringLiteral("Realize a busca antes de apagar."), QStringLiteral("Verifique."));
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The code is read once, so the product looked up and the product deleted are the same.
    const QString codigo = CodigoCompleto(A1->text());
    ProdutoBuscado b;
    {
        AmpulhetaAcesa ampulheta;
        b = BuscaProduto(ColunaBusca::A1, codigo);
    }
    if (b.falhou()) {
        Mensagens::avisa(MensagemNaoRealizada(b.falha));
        return;
    }
    if (!b.achado()) {
        Mensagens::avisa(QStringLiteral("Este produto ainda não foi incluido."), QStringLiteral("Verifique"));
        return;
    }
    if (!Mensagens::perguntaExclusao(QStringLiteral("Deseja apagar este produto?")))
        return;
    if (ApagaProduto(codigo) != ResultadoProduto::Gravado) {
        Mensagens::avisa(MensagemNaoRealizada());
        return;
    }
    // The form is cleared first, so the success message appears over an empty entry with the count
    // already updated.
    Limpa();
    Mensagens::informa(QStringLiteral("Operação realizada com sucesso."));
}

void ESTOQUE::abreEntrada() { AbreEntrada(this); }

void ESTOQUE::abrePesquisa()
{
    // The window lives on the stack and is destroyed when this method returns, so nothing may keep
    // a pointer to it.
    BUSESTO janela(this);
    Janelas::abre(janela);
}

void ESTOQUE::listaProdutos(bool porDivisao)
{
    AmpulhetaAcesa ampulheta;
    // Grid and counter are reset before reading, so after a failure the screen shows no rows and
    // 0, not the previous result.
    grade->limpa();
    NR->setText(QStringLiteral("0"));
    if (!grade->mostra(SelecaoDaDivisao(porDivisao ? std::optional<QString>(Combo1->currentText()) : std::nullopt))) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    NR->setText(QString::number(grade->rowCount()));
    // The striping comes last, once the rows it colours are in the grid.
    grade->zebra(Ciano);
}

void ESTOQUE::escolheDaGrade(const QModelIndex &indice)
{
    // A row that the grid does not report as read has no code to give, so the double click is
    // ignored.
    if (!indice.isValid() || !grade->lida(indice.row()))
        return;
    A1->setText(grade->texto(indice.row(), grade->colunaDe(QStringLiteral("Código"))));
    // Reuses the path of a typed code: the full record is read again, because the grid shows only
    // five of its fields. The form tab comes forward afterwards, whether or not the product was
    // found.
    saiCodigo();
    SSTab1->setCurrentIndex(0);
}
