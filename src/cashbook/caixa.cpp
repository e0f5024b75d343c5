/*
 * Records the day's cash entries, lists them and keeps the debit, credit and balance totals under
 * the list. ListaLancamentos reads list and totals from the file; from then on Grava and Seleciona
 * adjust the totals in memory, one adding an entry's value and the other taking it out. Seleciona
 * also moves the entry from the list to the fields and puts its code in NN, which is what Apaga
 * deletes. Since Grava overwrites NN with the code of the new entry, changing an entry means
 * selecting it, deleting it and only then saving it again.
 */
#include "cashbook/caixa.h"

#include "cashbook/buscaixa.h"
#include "cashbook/camposcaixa.h"
#include "cashbook/impecx.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/prod.h"
#include "common/alternaopcao.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"

#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>

namespace {

const QString DicaLista = QStringLiteral(" PARA ALTERAR OU APAGAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O LANÇAMENTO.");

// The legend takes 1260 of the 1320 to the left of the box, leaving a gap of 60: for A7, at 5700,
// it runs from 4380 to 5640.
QLabel *Total(QWidget *pai, const QString &legenda, const QString &nome, double esquerda, double topo)
{
    Rotulo(pai, legenda, esquerda - 1320, topo + 60, 1260, Qt::AlignRight | Qt::AlignVCenter);
    QLabel *l = Quadro(pai, nome, 0x00000000, Qt::AlignRight | Qt::AlignVCenter, esquerda, topo, 1695, 345);
    l->setText(QStringLiteral("0,00"));
    return l;
}

}

CAIXA::CAIXA(QWidget *pai) : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Caixa"));
    PoeFundoJanela(this);
    const BarraJanela barra = MontaBarra(this,
                                         {{QStringLiteral("Command16"), QStringLiteral("sdf"), QStringLiteral("Grava   "),
                                           QStyle::SP_DialogSaveButton},
                                          {QStringLiteral("Command4"), QStringLiteral("fdg"), QStringLiteral("Limpa "),
                                           QStyle::SP_DialogResetButton},
                                          {QStringLiteral("Command11"), QStringLiteral("ghf"), QStringLiteral("Apaga "),
                                           QStyle::SP_TrashIcon},
                                          {QStringLiteral("Command23"), QStringLiteral("hgj"), QStringLiteral("Pesquisa"),
                                           QStyle::SP_FileDialogContentsView},
                                          {QStringLiteral("Command28"), QStringLiteral("jhj"), QStringLiteral("Vendas"),
                                           QStyle::SP_FileDialogDetailedView},
                                          {QStringLiteral("Command7"), QStringLiteral("kjlj"), QStringLiteral("Relatórios"),
                                           QStyle::SP_FileIcon},
                                          {QStringLiteral("Command3"), QStringLiteral("asdas"), QStringLiteral("Volta"),
                                           QStyle::SP_ArrowBack}},
                                         14700, 7380);
    menu = barra.menu;
    // Buttons and menu entries come back in the order of the list given to MontaBarra. An item put
    // in the middle of that list shifts every index after it, here and in the entries below.
    Command16 = barra.botoes[0];
    Command4 = barra.botoes[1];
    Command11 = barra.botoes[2];
    Command23 = barra.botoes[3];
    Command28 = barra.botoes[4];
    Command7 = barra.botoes[5];
    Command3 = barra.botoes[6];
    sdf = barra.entradas[0];
    fdg = barra.entradas[1];
    ghf = barra.entradas[2];
    hgj = barra.entradas[3];
    jhj = barra.entradas[4];
    kjlj = barra.entradas[5];
    asdas = barra.entradas[6];
    montaCampos(barra.corpo);

    connect(Command16, &QPushButton::clicked, this, &CAIXA::Grava);
    // Pelo menu o foco não sai do campo: a saída dele roda antes de gravar.
    connect(sdf, &QAction::triggered, this, [this] {
        // Without this, saving from the menu with the cursor still in the date would add the entry
        // to the list and totals of the day shown before.
        if (focusWidget() == a1)
            saiDaData();
        Grava();
    });
    // The button and the menu entry of each action share one method. Grava stays out of this list
    // because its menu entry has the extra step above.
    for (auto [botao, entrada, acao] : {std::tuple{Command4, fdg, &CAIXA::Limpa}, std::tuple{Command11, ghf, &CAIXA::Apaga},
                                        std::tuple{Command23, hgj, &CAIXA::Pesquisa},
                                        std::tuple{Command28, jhj, &CAIXA::Vendas},
                                        std::tuple{Command7, kjlj, &CAIXA::Relatorios}}) {
        connect(botao, &QPushButton::clicked, this, acao);
        connect(entrada, &QAction::triggered, this, acao);
    }
    MarcaBotaoDeSaida(Command3);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(asdas, &QAction::triggered, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &CAIXA::VerTodos);
    // The clicked index is dropped: Seleciona works on the grid's current row, which the double
    // click has already set.
    connect(Grid1, &QTableView::doubleClicked, this, [this] { Seleciona(); });

    // A ordem dos campos: a data vem depois do plano; depois os botões do alto.
    const QList<QWidget *> ordem = {a2,        A3,        A4,        A5,        A6,       Combo1,    a1,
                                    Command3,  Command7,  Command11, Command23, Command4, Command28, Command16,
                                    Command2,  Grid1};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    // A abertura: cada passo roda mesmo que o anterior falhe; a lista e o livro que não se
    // leram se avisam, para que não passem por listas vazias ou um dia sem nada.
    AcrescentaNomes(A6, LeHistoricosPadrao());
    AcrescentaNomes(Combo1, LePlanosConta());
    Combo1->addItem(QStringLiteral("Vendas-Balcão."));
    // Done after the boxes are filled, since Qt selects the first item when an empty combo box
    // receives one.
    Esvazia(A6);
    Esvazia(Combo1);
    A5->setText(QStringLiteral("0,00"));
    PoeData(a1, Relogio::hoje());
    // Read once at opening and then copied into every entry that Grava sends.
    NOME = LeNomeEmpresa();
    a2->addItems({OperacaoCaixa::Debito, OperacaoCaixa::Credito});
    a2->setCurrentIndex(0);
    A4->addItems({QStringLiteral("Cx1"), QStringLiteral("Cx2"), QStringLiteral("Cx3"), QStringLiteral("Cx4"),
                  QStringLiteral("Cx5"), QStringLiteral("Dinheiro"), QStringLiteral("Cheque"), QStringLiteral("Cartão"),
                  QStringLiteral("Outros")});
    Esvazia(A4);
    // Needs a1 and the grid already in place; the total labels are filled by the same call.
    listaOuAvisa(Relogio::hoje(), std::nullopt);
    CentraForm(this);
    // The date already holds today, so typing starts at the operation.
    a2->setFocus(Qt::OtherFocusReason);
    Ampulheta::desliga();
}

void CAIXA::montaCampos(QWidget *corpo)
{
    auto *quadro = new QFrame(corpo);
    quadro->setFrameShape(QFrame::Box);
    PoeEmTwips(quadro, 120, 720, 14460, 1380);

    Rotulo(quadro, QStringLiteral("DATA:"), 120, 60, 1300);
    a1 = CriaCampoData(quadro, QStringLiteral("a1"));
    PoeEmTwips(a1, 120, 300, 1300, 315);
    Rotulo(quadro, QStringLiteral("OPERAÇÃO:"), 1560, 60, 1500);
    a2 = CriaLista(quadro, QStringLiteral("a2"), false);
    PoeEmTwips(a2, 1560, 300, 1500, 315);
    Rotulo(quadro, QStringLiteral("Nº DOC.:"), 3180, 60, 1600);
    A3 = new QLineEdit(quadro);
    A3->setObjectName(QStringLiteral("A3"));
    PoeEmTwips(A3, 3180, 300, 1600, 315);
    Rotulo(quadro, QStringLiteral("TIPO:"), 4900, 60, 1600);
    A4 = CriaLista(quadro, QStringLiteral("A4"), true);
    PoeEmTwips(A4, 4900, 300, 1600, 315);
    Rotulo(quadro, QStringLiteral("VALOR:"), 6620, 60, 1700);
    A5 = CriaCampoValor(quadro, QStringLiteral("A5"));
    PoeEmTwips(A5, 6620, 300, 1700, 315);
    Rotulo(quadro, QStringLiteral("HISTÓRICO/DESCRITIVO:"), 120, 700, 7000);
    A6 = CriaLista(quadro, QStringLiteral("A6"), true);
    PoeEmTwips(A6, 120, 940, 7000, 315);
    Rotulo(quadro, QStringLiteral("PLANO DE CONTAS:"), 7240, 700, 5000);
    Combo1 = CriaLista(quadro, QStringLiteral("Combo1"), true);
    PoeEmTwips(Combo1, 7240, 940, 5000, 315);

    auto *titulo = Rotulo(corpo, QStringLiteral("MOVIMENTAÇÃO DO DIA"), 120, 2220, 4000);
    titulo->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    Rotulo(corpo, QStringLiteral("PARA SELECIONAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O MESMO."), 6000, 2220, 8580,
           Qt::AlignRight | Qt::AlignVCenter);
    Grid1 = CriaGradeLancamentos(corpo, 4100);
    PoeEmTwips(Grid1, 120, 2490, 14460, 4200);
    // Without mouse tracking Qt reports movement only while a button is pressed, and the hint
    // would not appear on merely passing over the list. The filter goes on the viewport because
    // that is the widget that receives a scroll area's mouse events.
    Grid1->viewport()->setMouseTracking(true);
    Grid1->viewport()->installEventFilter(this);

    Command2 = new QPushButton(QStringLiteral("Ver todos"), corpo);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    PoeEmTwips(Command2, 120, 6840, 1335, 375);
    A7 = Total(corpo, QStringLiteral("DÉBITOS:"), QStringLiteral("A7"), 5700, 6840);
    A8 = Total(corpo, QStringLiteral("CRÉDITO:"), QStringLiteral("A8"), 8760, 6840);
    A9 = Total(corpo, QStringLiteral("SALDO GERAL:"), QStringLiteral("A9"), 11820, 6840);

    const QList<QPair<QWidget *, QString>> dicas = {
        {a1, QStringLiteral(" INICIE DIGITANDO A DATA DO LANÇAMENTO E TECLE [TAB].")},
        {a2, QStringLiteral(" SELECIONE A OPÇÃO [DÉBITO] OU [CRÉDITO] E TECLE [ENTER].")},
        {A3, QStringLiteral(" DIGITE O Nº DO DOCUMENTO E TECLE [ENTER].")},
        {A4, QStringLiteral(" SELECIONE O TIPO DA OPERAÇÃO E TECLE [ENTER].")},
        {A5, QStringLiteral(" DIGITE O VALOR DA OPERAÇÃO E TECLE [ENTER].")},
        {A6, QStringLiteral(" DIGITE O HISTÓRICO DO LANÇAMENTO E TECLE [ENTER].")},
        {Combo1, QStringLiteral(" SELECIONE O PLANO DE CONTAS E TECLE [ENTER].")},
    };
    for (const auto &[campo, texto] : dicas) {
        RealcaFoco(campo);
        // The text is copied into the lambda, which outlives the local list of hints.
        AoEntrar(campo, [this, t = texto] { BARRA = t; });
    }
    InstalaEnterTab(a1);
    InstalaEnterTab(a2);
    InstalaEnterTab(A3);
    InstalaAutoCompleta(A4);
    InstalaEnterTab(A6);
    // No plano, Enter não leva adiante: só o completar da lista.
    AoDigitar(Combo1, [this](CodigoTecla &c) { AutoCompletaCombo(Combo1, c); });
    AoSair(a1, [this] { saiDaData(); });
    AoEntrar(a2, [] { Ampulheta::desliga(); });
}

QString CAIXA::textoPlano() const { return Combo1->currentText(); }

void CAIXA::focaPlano() { Combo1->setFocus(Qt::OtherFocusReason); }

// Only looks at the movement and passes the event on, so the grid still handles it.
bool CAIXA::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == Grid1->viewport() && e->type() == QEvent::MouseMove)
        BARRA = DicaLista;
    return QDialog::eventFilter(obj, e);
}

// The labels are written from the three members and never read back, so whoever changes a total
// must call this afterwards.
void CAIXA::mostraTotais()
{
    A7->setText(FormataMoeda(debitos_));
    A8->setText(FormataMoeda(creditos_));
    A9->setText(FormataMoeda(saldo_));
}

// Returns false when either the totals or the rows could not be read. In the second case the
// totals are still shown, since they come from a read of their own.
bool CAIXA::ListaLancamentos(std::optional<QDate> dia, std::optional<QDate> saldoAte)
{
    AmpulhetaAcesa ampulheta;
    // The position kept by Seleciona belongs to the rows about to be replaced; were it left in
    // place, Apaga could report the wrong row to the new list.
    origemSelecionada_ = -1;
    const ListagemCaixa l = LeTotaisLancamentos(dia, saldoAte);
    if (!l.ok) {
        Grid1->modelo()->limpa();
        // Totais que não se leram ficam em branco, nunca em zero.
        debitos_ = creditos_ = saldo_ = Moeda::invalida();
        mostraTotais();
        return false;
    }
    // A soma já contou as linhas da lista: a grade não conta de novo.
    auto fonte = FonteLancamentos(ConsultaLancamentosDoDia(dia));
    fonte->contagemConhecida(l.quantas);
    const bool lidas = Grid1->modelo()->mostra(std::move(fonte));
    // Goes to the last row, as Grava does after adding an entry; an empty list has no row to
    // select.
    if (Grid1->rowCount() > 0)
        Grid1->setCurrentCell(Grid1->rowCount() - 1, 0);
    debitos_ = l.doDia.debitos;
    creditos_ = l.doDia.creditos;
    saldo_ = l.saldoGeral;
    mostraTotais();
    return lidas;
}

// Uma lista vazia por falha de leitura não pode passar por um dia sem lançamentos.
void CAIXA::listaOuAvisa(std::optional<QDate> dia, std::optional<QDate> saldoAte)
{
    if (!ListaLancamentos(dia, saldoAte)) {
        // Turned off before the message, which waits for the user.
        Ampulheta::desliga();
        Mensagens::mostra(MensagemNaoRealizada());
    }
}

// Runs when the focus leaves the date and also from the menu's save entry. It reloads the list for
// the completed date, so the rows on screen match the day in the field.
void CAIXA::saiDaData()
{
    const QDate dia = CompletaData(a1, Relogio::hoje());
    listaOuAvisa(dia, std::nullopt);
    Ampulheta::desliga();
}

// All the checks come before the question, and the question before the hourglass. A refusal at any
// of these points leaves the fields as typed; the three checks also put the user on the field at
// fault.
void CAIXA::Grava()
{
    if (A6->currentText().isEmpty()) {
        Mensagens::mostra(QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        A6->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (a2->currentIndex() < 0) {
        Mensagens::mostra(QStringLiteral("O campo [Operação], não pode ficar em branco."));
        a2->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Yields nothing when the text is not a value or falls outside FaixaValor, so *valor below is
    // used only after this test.
    const auto valor = LeMostradoNaFaixa(A5->text(), FaixaValor);
    if (!valor) {
        AvisaValorInvalido(A5, QStringLiteral("VALOR"));
        return;
    }
    if (!Mensagens::pergunta(QStringLiteral("Confirma lançamento?")))
        return;
    Ampulheta::liga();
    NovoLancamento l;
    // A data sai da caixa já conferida; se ainda não vale, é a de hoje.
    l.data = CompletaData(a1, Relogio::hoje());
    l.operacao = a2->currentText();
    l.documento = A3->text();
    l.tipo = A4->currentText();
    l.valor = *valor;
    l.historico = A6->currentText();
    l.plano = Combo1->currentText();
    l.nomeEmpresa = NOME;
    const ResultadoLancamento r = GravaLancamento(l);
    if (r.estado == ResultadoLancamento::Estado::Falhou) {
        // Nada foi gravado: os campos ficam para tentar de novo.
        Ampulheta::desliga();
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    if (r.estado == ResultadoLancamento::Estado::Gravado) {
        // From here on NN points to the entry just saved, and Apaga would delete that one.
        NN = r.codigo;
        Grid1->modelo()->corta(Grid1->currentRow() + 1);
        // The order of the cells is a contract with Seleciona, which reads them back by number: 0
        // date, 1 operation, 2 document, 3 type, 4 value, 5 description, 6 code, 7 plan. The code
        // also goes in as the row's key.
        Grid1->modelo()->acrescenta(LinhaGrade({DataBr(l.data), l.operacao, l.documento, l.tipo, FormataMoeda(l.valor),
                                                l.historico, r.codigo, l.plano},
                                               r.codigo));
        Grid1->setCurrentCell(Grid1->rowCount() - 1, 0);
        // The totals are adjusted without reading the file again. With debits of 50, credits of
        // 200 and a balance of 1000, a debit of 30 leaves 80, 200 and 970; a credit of 30 would
        // leave 50, 230 and 1030.
        if (l.operacao == OperacaoCaixa::Debito) {
            debitos_ += l.valor;
            saldo_ -= l.valor;
        } else if (l.operacao == OperacaoCaixa::Credito) {
            creditos_ += l.valor;
            saldo_ += l.valor;
        }
    }
    // The date and the operation are kept, so that several entries of the same day and kind can be
    // typed in a row.
    for (QComboBox *c : {Combo1, A4, A6})
        Esvazia(c);
    A3->clear();
    A5->setText(QStringLiteral("0,00"));
    a2->setFocus(Qt::OtherFocusReason);
    mostraTotais();
    Ampulheta::desliga();
}

// Deletes whatever entry NN names, which is the one last selected or last saved. The totals are
// not touched: for a selected entry, Seleciona has already taken its value out.
void CAIXA::Apaga()
{
    if (!Mensagens::perguntaExclusao(QStringLiteral("Deseja realmente apagar este lançamento?")))
        return;
    Ampulheta::liga();
    const ResultadoApaga r = ApagaLancamento(NN);
    // The list is told only when the deleted entry is the very one taken from it. After a save NN
    // holds another code, no longer equals chaveSelecionada_, and the stored position does not
    // apply.
    if (r == ResultadoApaga::Apagado && origemSelecionada_ >= 0 && NN == chaveSelecionada_) {
        Grid1->modelo()->apagadaNaOrigem(origemSelecionada_);
        // Forgotten once used, so that a second deletion does not report the same position again.
        origemSelecionada_ = -1;
    }
    Ampulheta::desliga();
    if (r == ResultadoApaga::Apagado)
        Mensagens::mostra(QStringLiteral("Exclusão realizada com sucesso."));
    else if (r == ResultadoApaga::Falhou)
        Mensagens::mostra(MensagemNaoRealizada());
}

// Starts over with today's date. Unlike the opening and the date field, it passes today as the
// balance limit as well.
void CAIXA::Limpa()
{
    Esvazia(Combo1);
    Ampulheta::liga();
    PoeData(a1, Relogio::hoje());
    A3->clear();
    Esvazia(A4);
    Esvazia(A6);
    A5->setText(QStringLiteral("0,00"));
    a1->setFocus(Qt::OtherFocusReason);
    listaOuAvisa(Relogio::hoje(), Relogio::hoje());
    Ampulheta::desliga();
}

// Passes neither a day nor a balance limit, so the list is not held to one date.
void CAIXA::VerTodos() { listaOuAvisa(std::nullopt, std::nullopt); }

void CAIXA::Pesquisa()
{
    Ampulheta::liga();
    // The window is a local object and dies when this method returns, so the call that opens it
    // must not return before the window is closed. Vendas and Relatorios rely on the same thing.
    BUSCAIXA j(this);
    Janelas::abre(j);
}

void CAIXA::Vendas()
{
    Prod j(this);
    Janelas::abre(j);
}

void CAIXA::Relatorios()
{
    Ampulheta::liga();
    // Receives this window twice: as the object it works with and as its parent.
    Impecx j(*this, this);
    Janelas::abre(j);
}

// Takes the current row out of the list and into the fields, and its value out of the totals. The
// stored entry is not changed here; only Apaga removes it.
void CAIXA::Seleciona()
{
    const int linha = Grid1->currentRow();
    // Uma linha que não se leu do arquivo não vai para os campos.
    if (linha < 0 || !Grid1->modelo()->lida(linha))
        return;
    Ampulheta::liga();
    const LinhaGrade escolhida = Grid1->modelo()->linha(linha);
    // value() gives an empty text for a cell that does not exist, so a short row empties the field
    // instead of going out of bounds.
    auto celula = [&](int c) { return escolhida.textos.value(c); };
    const QString operacao = celula(1);
    // The reverse of the sums in Grava: with debits of 80 and a balance of 970, selecting a debit
    // of 30 goes back to 50 and 1000. A value that cannot be read leaves the totals as they are.
    if (const auto valor = LeValor(celula(4))) {
        if (operacao == OperacaoCaixa::Debito) {
            debitos_ -= *valor;
            saldo_ += *valor;
        } else if (operacao == OperacaoCaixa::Credito) {
            creditos_ -= *valor;
            saldo_ -= *valor;
        }
        mostraTotais();
    }
    a1->setText(celula(0));
    // An operation that is not in the list leaves the box as it was, since a2 takes no free text.
    if (const int i = a2->findText(operacao); i >= 0)
        a2->setCurrentIndex(i);
    A3->setText(celula(2));
    A4->setEditText(celula(3));
    A5->setText(celula(4));
    A6->setEditText(celula(5));
    NN = celula(6);
    Combo1->setEditText(celula(7));
    // Must be asked before retira, while the row number still means this entry.
    origemSelecionada_ = Grid1->modelo()->origemDe(linha);
    chaveSelecionada_ = escolhida.chave;
    Grid1->modelo()->retira(linha);
    // The selection goes to the last remaining row, or to none when the list has become empty.
    if (Grid1->rowCount() > 0)
        Grid1->setCurrentCell(Grid1->rowCount() - 1, 0);
    else
        Grid1->setCurrentCell(-1, -1);
    Mensagens::mostra(QStringLiteral("Conta selecionada com sucesso."));
    Ampulheta::desliga();
}
