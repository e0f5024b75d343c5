/*
 * Entry window for accounts to pay and receive. Focus changes drive much of it: eventFilter sends
 * them to entra and sai, which show hints, complete dates, format the value, list the accounts due
 * today and load an account when NN is left. GravaConta gathers the fields into a Conta for
 * IncluiConta, while mostraConta does the reverse for CarregaConta and RelancaConta. NN carries
 * the code on screen, and a code already stored blocks saving, so it has to be cleared or replaced
 * before a new entry.
 */
#include "accounts/contas.h"

#include "accounts/buscon.h"
#include "accounts/c2.h"
#include "accounts/campos_contas.h"
#include "common/botaofigura.h"
#include "common/figura.h"
#include "common/calendario.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"

#include <QFocusEvent>
#include <QHash>
#include <QStyle>

namespace {

// The keys are widget object names, which entra uses for the lookup. The table is built once, on
// the first call.
const QHash<QString, QString> &Dicas()
{
    static const QHash<QString, QString> d = {
        {QStringLiteral("D1"), QStringLiteral(" INICIE SELECIONANDO A OPÇÃO PAGAR OU RECEBER E TECLE [ENTER].")},
        {QStringLiteral("D2"), QStringLiteral(" DIGITE A DATA DE EMISSÃO E TECLE [ENTER].")},
        {QStringLiteral("D3"), QStringLiteral(" DIGITE A DATA DE VENCIMENTO E TECLE [ENTER].")},
        {QStringLiteral("D4"), QStringLiteral(" DIGITE O Nº DOCUMENTO E TECLE [ENTER].")},
        {QStringLiteral("D5"), QStringLiteral(" DIGITE O VALOR E TECLE [ENTER].")},
        {QStringLiteral("D7"),
         QStringLiteral(" DIGITE OU SELECIONE O TIPO E TECLE [ENTER]. PARA CADASTRAR NOVA OPÇÃO CLIQUE NA ÍCONE DA "
                        "MÃO AO LADO.")},
        {QStringLiteral("D6"),
         QStringLiteral(" DIGITE OU SELECIONE O HISTÓRICO E TECLE [ENTER]. PARA CADASTRAR NOVA OPÇÃO CLIQUE NA ÍCONE "
                        "DA MÃO AO LADO.")},
        {QStringLiteral("D8"),
         QStringLiteral(" DIGITE OU SELECIONE O PLANO DE CONTA E TECLE [ENTER]. PARA CADASTRAR NOVA OPÇÃO CLIQUE NA "
                        "ÍCONE DA MÃO AO LADO.")},
        {QStringLiteral("D9"), QStringLiteral(" CLIQUE NO BOTÃO [PESQUISA], E SELECIONE O CLIENTE.")},
        {QStringLiteral("D10"), QStringLiteral(" DIGITE O TELEFONE DO CLIENTE E CLIQUE NO BOTÃO INCLUI.")},
    };
    return d;
}

QComboBox *Lista(QWidget *pai, const char *nome, bool digitavel)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(digitavel);
    // Without NoInsert, pressing Enter on typed text would add it to the list as a new entry.
    if (digitavel)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(15);
    return c;
}

QLineEdit *Texto(QWidget *pai, const char *nome)
{
    auto *t = new QLineEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    return t;
}

// Shows a text with no entry selected, whether or not the list contains it. The index must be
// reset first, because changing it rewrites the edit text and would erase what was just set.
void PoeTextoDaLista(QComboBox *c, const QString &texto)
{
    c->setCurrentIndex(-1);
    c->setEditText(texto);
}

}

Contas::Contas(QWidget *pai) : QDialog(pai)
{
    PreparaJanelaConta(this, QStringLiteral("Contas a pagar e receber"), 9375, 7560, false);
    PoeFundoJanela(this);

    menu = new QMenuBar(this);
    menu->setNativeMenuBar(false);
    auto *corpo = new QWidget(this);
    montaCampos(corpo);
    montaBotoes(corpo);

    // The menu bar is placed by hand and the body starts right below it. The window grows by the
    // menu's height, so the coordinates used in montaCampos and montaBotoes count from the body's
    // own top.
    const int alturaMenu = menu->sizeHint().height();
    menu->setGeometry(0, 0, Twips(9375), alturaMenu);
    corpo->setGeometry(0, alturaMenu, Twips(9375), Twips(7560));
    setFixedSize(Twips(9375), alturaMenu + Twips(7560));

    setTabOrder(D1, D2);
    setTabOrder(D2, D3);
    setTabOrder(D3, D4);
    setTabOrder(D4, D5);
    // D7 comes before D6 because the type closes the first row of the screen and the history opens
    // the second.
    setTabOrder(D5, D7);
    setTabOrder(D7, D6);
    setTabOrder(D6, D8);
    setTabOrder(D8, D9);
    setTabOrder(D9, D10);
    setTabOrder(D10, Command16);
    setTabOrder(Command16, Command4);
    setTabOrder(Command4, Command8);
    setTabOrder(Command8, Command24);
    setTabOrder(Command24, Command23);
    setTabOrder(Command23, Command7);
    setTabOrder(Command7, Command2);
    setTabOrder(Command2, BARRA);
    setTabOrder(BARRA, NN);
    setTabOrder(NN, Grid1);
    setTabOrder(Grid1, D11);
    setTabOrder(D11, Command3);

    // Needs the widgets and buttons built above, since it fills the lists and prepares the grid.
    carrega();
    D1->setFocus(Qt::OtherFocusReason);
}

void Contas::montaCampos(QWidget *corpo)
{
    D1 = Lista(corpo, "D1", false);
    PoeEmTwips(D1, 240, 1200, 1215, 315);
    Rotulo(corpo, QStringLiteral("OPERAÇÃO:"), 240, 960);
    D2 = CampoData(corpo);
    PoeEmTwips(D2, 1560, 1200, 1095, 315);
    Rotulo(corpo, QStringLiteral("DATA EMISSÃO:"), 1560, 960);
    D3 = CampoData(corpo);
    PoeEmTwips(D3, 2760, 1200, 1095, 315);
    Rotulo(corpo, QStringLiteral("DATA VENC.:"), 2760, 960);
    Command3 = new QPushButton(QStringLiteral("…"), corpo);
    Command3->setFocusPolicy(Qt::StrongFocus);
    // Nunca o botão padrão: o Enter em outro botão não abre o calendário.
    Command3->setAutoDefault(false);
    Command3->setToolTip(QStringLiteral("Data Vencimento"));
    PoeEmTwips(Command3, 3840, 1200, 240, 315);
    D4 = Texto(corpo, "D4");
    PoeEmTwips(D4, 4200, 1200, 975, 315);
    Rotulo(corpo, QStringLiteral("Nº DOC.:"), 4200, 960);
    D5 = Texto(corpo, "D5");
    D5->setAlignment(Qt::AlignRight);
    PoeEmTwips(D5, 5280, 1200, 1215, 315);
    Rotulo(corpo, QStringLiteral("VALOR:"), 5280, 960);
    D7 = Lista(corpo, "D7", true);
    PoeEmTwips(D7, 6600, 1200, 1935, 315);
    Rotulo(corpo, QStringLiteral("TIPO:"), 6600, 960);

    auto mao = [corpo](double esquerda, double topo) {
        auto *b = new QPushButton(QStringLiteral("☞"), corpo);
        b->setFlat(true);
        // Clicking the hand does not itself take the focus from the field being filled.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(Fonte(QStringLiteral("DejaVu Sans"), 16));
        PoeEmTwips(b, esquerda, topo, 480, 480);
        return b;
    };
    Image1 = mao(8640, 1080);
    D6 = Lista(corpo, "D6", true);
    PoeEmTwips(D6, 240, 1800, 3015, 315);
    Rotulo(corpo, QStringLiteral("HISTÓRICO:"), 240, 1560);
    Image2 = mao(3360, 1680);
    D8 = Lista(corpo, "D8", true);
    PoeEmTwips(D8, 4080, 1800, 4455, 315);
    Rotulo(corpo, QStringLiteral("PLANO DE CONTAS:"), 4080, 1560);
    Image3 = mao(8640, 1680);
    D9 = Lista(corpo, "D9", true);
    PoeEmTwips(D9, 240, 2400, 4935, 315);
    Rotulo(corpo, QStringLiteral("CLIENTE:"), 240, 2160);
    D10 = Texto(corpo, "D10");
    PoeEmTwips(D10, 5280, 2400, 3255, 315);
    Rotulo(corpo, QStringLiteral("TELEFONE:"), 5280, 2160);

    Grid1 = new QTableWidget(corpo);
    PoeEmTwips(Grid1, 240, 3240, 9015, 3495);
    Rotulo(corpo, QStringLiteral("CONTAS COM VENCIMENTO NA DATA DE HOJE"), 240, 3000);
    D11 = Texto(corpo, "D11");
    D11->setAlignment(Qt::AlignRight);
    PoeEmTwips(D11, 7680, 6840, 1575, 315);
    AjustaFonteAoTexto(D11);
    Rotulo(corpo, QStringLiteral("TOTAL:"), 6960, 6840);

    // Três caixas ficam à esquerda da área visível: só a última coluna de pixels aparece.
    BARRA = Texto(corpo, "BARRA");
    BARRA->setFrame(false);
    BARRA->setReadOnly(true);
    BARRA->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    PoeCorFundo(BARRA, CorVB(0x00C0C0C0));
    PoeCorTexto(BARRA, CorVB(0x00FF0000));
    // Starting at -9000 with a width of 9015, the box ends 15 twips inside the body. NOME (-5520 +
    // 5535) and NN (-600 + 615) end at the same 15. They still hold data: GravaConta reads the
    // company name from NOME and the code from NN.
    PoeEmTwips(BARRA, -9000, 7080, 9015, 195);
    NOME = new QLabel(corpo);
    NOME->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    PoeEmTwips(NOME, -5520, 7080, 5535, 195);
    NN = Texto(corpo, "NN");
    NN->setFrame(false);
    PoeCorFundo(NN, CorVB(0x00C0C0C0));
    PoeEmTwips(NN, -600, 7200, 615, 315);

    InstalaEnterTab(D1);
    for (QLineEdit *c : {D2, D3, D4, D10, NN})
        InstalaEnterTab(c);
    InstalaFiltroValor(D5);
    InstalaFiltroValor(D11);
    for (QComboBox *c : {D7, D6, D8, D9})
        InstalaAutoCompleta(c);
    for (QWidget *c : camposComCor()) {
        c->installEventFilter(this);
        RealcaNaAtivacao(c);
    }
    // NN is not in camposComCor, so it gets no highlight, but it needs the filter because leaving
    // it loads the account.
    NN->installEventFilter(this);

    connect(Command3, &QPushButton::clicked, this, &Contas::abreCalendario);
    connect(Image1, &QPushButton::clicked, this, [this] { abreEditor(ListaConta::Tipo); });
    connect(Image2, &QPushButton::clicked, this, [this] { abreEditor(ListaConta::Historico); });
    connect(Image3, &QPushButton::clicked, this, [this] { abreEditor(ListaConta::Plano); });
}

void Contas::montaBotoes(QWidget *corpo)
{
    struct Def {
        QPushButton **botao;
        QString menu;
        QStyle::StandardPixmap icone;
        void (Contas::*acao)();
    };
    // One row per button, in screen order, and each also makes a menu entry. The loop stores each
    // new button through the botao pointer, so this must run before the constructor sets the tab
    // order.
    const Def defs[] = {
        {&Command16, QStringLiteral("Grava "), QStyle::SP_DialogSaveButton, &Contas::GravaConta},
        {&Command4, QStringLiteral("Limpa  "), QStyle::SP_DialogResetButton, &Contas::Limpa},
        {&Command8, QStringLiteral("Relança"), QStyle::SP_BrowserReload, &Contas::RelancaConta},
        {&Command24, QStringLiteral("Carteira"), QStyle::SP_DirHomeIcon, &Contas::abreCarteira},
        {&Command23, QStringLiteral("Pesquisa"), QStyle::SP_FileDialogContentsView, &Contas::pesquisa},
        {&Command7, QStringLiteral("Relatórios"), QStyle::SP_FileDialogDetailedView, &Contas::abreRelatorios},
        {&Command2, QStringLiteral("Volta"), QStyle::SP_DialogCloseButton, nullptr},
    };
    double esquerda = 0;
    for (const Def &d : defs) {
        QPushButton *b = BotaoFigura(corpo, d.icone, QString(), 480);
        b->setToolTip(d.menu.trimmed());
        PoeCorFundo(b, Qt::white);
        PoeEmTwips(b, esquerda, 0, 735, 735);
        // Each button is 735 wide but the next starts 720 further on (0, 720, 1440), so neighbours
        // overlap by 15 twips.
        esquerda += 720;
        *d.botao = b;
        QAction *a = menu->addAction(d.menu);
        // A null action marks the exit button: it and its menu entry close the window directly,
        // without first completing the current field.
        if (d.acao) {
            // Copied into a local so the lambda holds its own value; defs is gone once this method
            // returns.
            const auto acao = d.acao;
            connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
            // O menu conclui a saída do campo com o foco antes de agir, como o clique no botão.
            connect(a, &QAction::triggered, this, [this, b] { concluiCampo(b); });
        } else {
            MarcaBotaoDeSaida(b);
            connect(b, &QPushButton::clicked, this, &QDialog::accept);
            connect(a, &QAction::triggered, this, &QDialog::accept);
        }
    }
}

QList<QWidget *> Contas::camposComCor() const { return {D1, D2, D3, D4, D5, D7, D6, D8, D9, D10}; }

void Contas::carrega()
{
    CentraForm(this);
    // Uma leitura que falha por arquivo ocupado ou com problema avisa e deixa o resto da
    // abertura; as outras falhas só deixam a lista vazia.
    const NomesLidos clientes = NomesPessoas(Receber);
    if (AvisaLeituraFalha(clientes.estado))
        return;
    // These are the customers although D1 starts at Pagar. ListaNomesPessoa reloads the list for
    // the chosen operation when the focus enters D9 and it is still empty.
    D9->addItems(clientes.nomes);
    // Adding entries to an empty combo box makes the first one current, so the choice is cleared
    // again here and for the three lists below.
    PoeTextoDaLista(D9, QString());
    D1->addItems({Pagar, Receber});
    D1->setCurrentIndex(0);
    PoeData(D3, Relogio::hoje());
    D5->setText(QStringLiteral("0,00"));
    D11->setText(QStringLiteral("0,00"));
    const NomesLidos empresa = NomeEmpresa();
    if (AvisaLeituraFalha(empresa.estado))
        return;
    // value(0) gives an empty text when no company is registered.
    NOME->setText(empresa.nomes.value(0));
    for (ListaConta l : {ListaConta::Historico, ListaConta::Tipo, ListaConta::Plano}) {
        const NomesLidos nomes = NomesDaLista(l);
        if (AvisaLeituraFalha(nomes.estado))
            return;
        QComboBox *c = listaDe(l);
        c->addItems(nomes.nomes);
        PoeTextoDaLista(c, QString());
    }
    PoeData(D2, Relogio::hoje());
    PreparaGrade(Grid1, {{QStringLiteral("Venc."), 1000},
                         {QStringLiteral("NºDoc."), 1000},
                         {QStringLiteral("Valor"), 1000},
                         {QStringLiteral("Tipo"), 1800},
                         {QStringLiteral("Histórico"), 2300},
                         {QStringLiteral("Cliente"), 2800},
                         {QStringLiteral("Plano"), 2000},
                         {QStringLiteral("Controle"), 1000}});
    Ampulheta::desliga();
}

QComboBox *Contas::listaDe(ListaConta lista) const
{
    switch (lista) {
    case ListaConta::Plano: return D8;
    case ListaConta::Tipo: return D7;
    case ListaConta::Historico: return D6;
    }
    return D8;
}

bool Contas::eventFilter(QObject *obj, QEvent *e)
{
    // Other event types skip this block, and the cast to QFocusEvent is valid only because of this
    // test. Focus events are not consumed: they go on to the base class like the rest.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto *w = qobject_cast<QWidget *>(obj);
        if (w && FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
            if (e->type() == QEvent::FocusIn)
                entra(w);
            else
                sai(w);
        }
    }
    return QDialog::eventFilter(obj, e);
}

void Contas::entra(QWidget *campo)
{
    if (campo == NN)
        return;
    // The names are loaded on entry, when D1 already holds the operation that decides between
    // customers and suppliers.
    if (campo == D9)
        ListaNomesPessoa();
    PintaComFoco(campo);
    // The current text is the default, so a field with no hint leaves the previous one in place.
    BARRA->setText(Dicas().value(campo->objectName(), BARRA->text()));
    if (campo == D1)
        Ampulheta::desliga();
    // Queued so that it runs after the event in progress; a mouse click would otherwise place the
    // cursor and undo the selection.
    if (campo == D5)
        QMetaObject::invokeMethod(D5, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void Contas::sai(QWidget *campo)
{
    if (campo == NN) {
        CarregaConta();
        return;
    }
    PintaSemFoco(campo);
    if (campo == D1)
        ListaVencimentosHoje();
    else if (campo == D2 || campo == D3)
        CompletaData(static_cast<QLineEdit *>(campo), Relogio::hoje());
    else if (campo == D5) {
        // An empty value becomes 0,00 and a readable one is reformatted. One that cannot be read
        // stays as typed, so the user can correct it and GravaConta can report it.
        if (D5->text().trimmed().isEmpty())
            D5->setText(QStringLiteral("0,00"));
        else if (const auto v = valorDigitado())
            poeValor(*v);
    }
}

// Keeps the exact amount beside the text shown for it. The three assignments go together:
// valorDigitado trusts valorExato_ only while D5 still shows valorMostrado_.
void Contas::poeValor(Moeda valor)
{
    valorExato_ = valor;
    valorMostrado_ = FormataMoeda(valor);
    D5->setText(valorMostrado_);
}

// If the text is the one poeValor wrote, the stored amount is returned without parsing. Once the
// user edits it, the text is read again within FaixaValor, and the result is empty if that fails.
std::optional<Moeda> Contas::valorDigitado() const
{
    if (!valorMostrado_.isEmpty() && D5->text() == valorMostrado_)
        return valorExato_;
    return LeNaFaixa(D5->text(), FaixaValor);
}

void Contas::ListaNomesPessoa()
{
    // A name already in the field stops the reload, so a loaded or chosen name is not lost on
    // entry. To get the list of the other operation, D9 has to be empty.
    if (!D9->currentText().isEmpty())
        return;
    D9->clear();
    D9->addItems(NomesPessoas(D1->currentText() == Pagar ? Pagar : Receber).nomes);
    PoeTextoDaLista(D9, QString());
}

// D1 keeps its operation, so several accounts of the same kind can be entered in a row. The grid
// is left alone too; it is rebuilt when the focus next leaves D1.
void Contas::Limpa()
{
    // An empty NN marks the next entry as new: IncluiConta then skips the check for a code already
    // stored.
    NN->clear();
    PoeData(D2, Relogio::hoje());
    PoeData(D3, Relogio::hoje());
    D4->clear();
    D5->setText(QStringLiteral("0,00"));
    D11->setText(QStringLiteral("0,00"));
    for (QComboBox *c : {D6, D7, D8, D9})
        PoeTextoDaLista(c, QString());
    D10->clear();
    D1->setFocus(Qt::OtherFocusReason);
}

void Contas::GravaConta()
{
    // The due date matters before saving because SelecaoPorVencimento leaves out accounts that
    // have none.
    CompletaData(D3, Relogio::hoje());
    if (D1->currentText().isEmpty()) {
        Mensagens::mostra(QStringLiteral("O campo [Operação], não pode ficar em branco."));
        D1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (D6->currentText().isEmpty()) {
        Mensagens::mostra(QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        D6->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty field counts as zero, while text that cannot be read gives no value and stops the
    // saving below.
    const auto valor = D5->text().trimmed().isEmpty() ? std::optional<Moeda>(Moeda()) : valorDigitado();
    if (!valor) {
        // Um valor que não se lê nunca é gravado como zero.
        AvisaValorInvalido(D5, QStringLiteral("VALOR"));
        return;
    }
    Conta c;
    c.d1 = D1->currentText();
    c.d2 = DataDoCampo(D2);
    c.d3 = DataDoCampo(D3);
    c.d4 = D4->text();
    c.d5 = *valor;
    c.d6 = D6->currentText();
    c.d7 = D7->currentText();
    c.d8 = D8->currentText();
    c.d9 = D9->currentText();
    c.d10 = D10->text();
    c.nome = NOME->text();
    Ampulheta::liga();
    // NN serves only to detect an account already stored; the code actually written is chosen
    // inside IncluiConta and returned in r.codigo. After RelancaConta, NN holds a code that is
    // still free, so the check lets it through.
    const ResultadoInclusao r = IncluiConta(c, NN->text(), Relogio::hoje());
    Ampulheta::desliga();
    switch (r.estado) {
    case ResultadoInclusao::Estado::JaIncluida:
        Mensagens::mostra(QStringLiteral("Este lançamento já foi incluido, [Verifique]."));
        return;
    case ResultadoInclusao::Estado::CodigoOcupado: return;
    case ResultadoInclusao::Estado::Falhou: Mensagens::mostra(MensagemNaoRealizada()); return;
    case ResultadoInclusao::Estado::Gravada: break;
    }
    // NN keeps the new code while the message is shown. Limpa then empties it, otherwise the next
    // entry would be refused as already included.
    NN->setText(r.codigo);
    Mensagens::mostra(QStringLiteral("Inclusão realizada com sucesso."));
    Limpa();
}

void Contas::mostraConta(const Conta &c)
{
    NN->setText(c.codigo);
    // The match is exact, including case. A stored "pagar" gives index -1 and leaves D1 blank, and
    // GravaConta then asks for the operation.
    D1->setCurrentIndex(D1->findText(c.d1, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    PoeData(D2, c.d2);
    PoeData(D3, c.d3);
    D4->setText(c.d4);
    // An account stored without a value shows an empty D5 instead of 0,00, though leaving the
    // field or saving turns it into zero.
    if (c.d5)
        poeValor(*c.d5);
    else
        D5->setText(QString());
    // These texts appear even when the entry is no longer in its list, since they are written as
    // edit text and not looked up.
    PoeTextoDaLista(D6, c.d6);
    PoeTextoDaLista(D7, c.d7);
    PoeTextoDaLista(D8, c.d8);
    PoeTextoDaLista(D9, c.d9);
    D10->setText(c.d10);
}

void Contas::ListaVencimentosHoje()
{
    PintaSemFoco(D1);
    // The total and the grid are emptied before the read, so after a failure the rows of the
    // previous operation do not stay under the new one.
    D11->setText(QStringLiteral("0,00"));
    CortaGrade(Grid1);
    const ContasLidas l = ContasVencendoEm(D1->currentText(), Relogio::hoje());
    if (AvisaLeituraFalha(l.estado))
        return;
    Moeda total;
    for (const Conta &c : l.contas) {
        AcrescentaLinhaConta(Grid1, {DataBr(c.d3), c.d4, ValorNaGrade(c.d5), c.d7, c.d6, c.d9, c.d8, c.codigo});
        // An account without a value is listed but adds zero: 10,00, none and 5,50 total 15,50.
        total += c.d5.value_or(Moeda());
        D11->setText(FormataMoeda(total));
    }
    Ampulheta::desliga();
}

void Contas::RelancaConta()
{
    Ampulheta::liga();
    const Relancamento r = UltimaConta();
    if (r.estado != Leitura::Lida) {
        // Nada foi relançado. Preso por outro, o usuário repete; um arquivo que falta ou
        // está danificado não se conserta repetindo: a mensagem o nomeia.
        Ampulheta::desliga();
        Mensagens::mostra(r.estado == Leitura::Falhou && FalhaDeArquivo() ? MensagemNaoRealizada()
                                                                           : QStringLiteral("Favor repetir a operação."));
        return;
    }
    // With no accounts stored there is nothing to copy: the fields stay as they are and only the
    // code below is set.
    if (r.ultima)
        mostraConta(*r.ultima);
    // Must come after mostraConta, which puts the old code in NN. If the last account is 000041,
    // NN ends as 000042; left at 000041, the saving would be refused as already included.
    NN->setText(r.proximoCodigo);
    Mensagens::mostra(QStringLiteral("Conta relançada, digite o novo vencimento e inclua."));
    D3->setFocus(Qt::OtherFocusReason);
    Ampulheta::desliga();
}

void Contas::CarregaConta()
{
    Ampulheta::liga();
    // Codes are stored with leading zeros and compared as text, so the typed number must be padded
    // before the lookup. Text that is not a number passes unchanged.
    NN->setText(CodigoSeisDigitos(NN->text()));
    if (!NN->text().isEmpty()) {
        const auto conta = ContaPorCodigo(NN->text());
        if (conta.falhou()) {
            // A janela fica como estava: um código que não se leu não é uma conta nova.
            Ampulheta::desliga();
            Mensagens::mostra(conta.mensagem());
            return;
        }
        // A code with no account leaves the other fields untouched and stays in NN. Saving then
        // works, but under the next code in the sequence and not the one typed.
        if (conta.achou())
            mostraConta(*conta);
    }
    Ampulheta::desliga();
}

void Contas::abreCalendario()
{
    Cale c(this);
    c.move(Twips(1680), Twips(2260));
    // The calendar opens on today, not on the date already in D3, and D3 changes only if a date is
    // chosen.
    QDate d = Relogio::hoje();
    if (!c.GetDate(d, QStringLiteral("Data Vencimento")))
        return;
    PoeData(D3, d);
    D3->setFocus(Qt::OtherFocusReason);
}

void Contas::abreEditor(ListaConta lista)
{
    Ampulheta::liga();
    C2 editor(this);
    // The title is all this method tells the editor about which list to edit; the signals bring
    // the list back as an argument.
    editor.TT->setText(TituloDaLista(lista));
    connect(&editor, &C2::nomeIncluido, this, [this](ListaConta l, const QString &nome) {
        // A primeira entrada de uma lista vazia viraria a escolhida: o texto na tela fica.
        QComboBox *c = listaDe(l);
        // Saved before addItem, because on an empty list the index goes from -1 to 0 and the typed
        // text is replaced. The restore below sets the index first and the text last, as changing
        // the index rewrites the text.
        const int indice = c->currentIndex();
        const QString texto = c->currentText();
        c->addItem(nome);
        if (c->currentIndex() != indice) {
            c->setCurrentIndex(indice);
            c->setEditText(texto);
        }
    });
    connect(&editor, &C2::nomeApagado, this, [this](ListaConta l) {
        QComboBox *c = listaDe(l);
        // After a deletion the whole list is read again and the field ends empty, so the deleted
        // name does not remain as the chosen text.
        c->clear();
        c->clearEditText();
        c->addItems(NomesDaLista(l).nomes);
        PoeTextoDaLista(c, QString());
    });
    Janelas::abre(editor);
    Ampulheta::desliga();
}

void Contas::pesquisa()
{
    Ampulheta::liga();
    BUSCON busca(this);
    // "&Volta" da busca devolve o foco à operação; a caixa de fechar, não.
    if (Janelas::abre(busca) == QDialog::Accepted)
        D1->setFocus(Qt::OtherFocusReason);
    Ampulheta::desliga();
}

void Contas::abreCarteira() { RegistroJanelas::abre(QStringLiteral("Cart"), this); }

void Contas::abreRelatorios()
{
    Ampulheta::liga();
    // O menu devolve o foco à operação quando sai por "&Volta"; pela caixa de fechar, não.
    RegistroJanelas::abre(QStringLiteral("Impecon"), this);
    Ampulheta::desliga();
}

// Choosing a menu entry does not move the focus as clicking a button does. Focusing the button
// first makes the current field run sai, so a half-typed date in D3 is completed before click()
// starts the action that reads it. The order of the two calls is what guarantees this.
void Contas::concluiCampo(QPushButton *botao)
{
    botao->setFocus(Qt::OtherFocusReason);
    botao->click();
}
