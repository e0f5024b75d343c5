/*
 * Builds the client form and runs its actions, both for the back office and for a sale in
 * progress. Leaving the phone box, or pressing the search button beside the name, looks a client
 * up; the record found fills the screen and the hidden Codigo box, which fichaDaTela later sends
 * back with the fields. When the form was opened from a sale, saving, altering, deleting and
 * reports pass through autorizado first. The three actions that write then ask
 * recusaSeBuscaFalhou. Sending to delivery copies the screen into the shared VendaAtual and closes
 * the form.
 */
#include "registers/cadastro.h"

#include "common/alternaopcao.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "platform/relogio.h"
#include "platform/terminador.h"
#include "registers/caixavalor.h"
#include "registers/clientes.h"
#include "registers/conferencias.h"
#include "registers/impe.h"
#include "registers/senhaarea.h"
#include "sale/vendaatual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString Sucesso = QStringLiteral("Operação Realizada com sucesso.");
// Used both for the captions on the form, with a colon added, and by mostraRecusa to name the
// refused amount, so the two texts stay alike.
const QString LegendaRenda = QStringLiteral("RENDA");
const QString LegendaLimite = QStringLiteral("LIMITE COMPRA");

// Linhas da janela (topo das legendas; as caixas ficam 180 twips abaixo).
const double Linha1 = 780;
const double Linha2 = 1380;
const double Linha3 = 1980;
const double Linha4 = 2580;
const double Linha5 = 3180;
const double Linha7 = 4380;
const double Caixa = 180;

// QFrame draws an HLine or VLine through the middle of its rectangle, so a thickness of 120 is
// mostly room around the rule.
QFrame *Regua(QWidget *pai, QFrame::Shape forma, double esquerda, double topo, double largura, double altura)
{
    auto *f = new QFrame(pai);
    f->setFrameShape(forma);
    f->setFrameShadow(QFrame::Sunken);
    PoeEmTwips(f, esquerda, topo, largura, altura);
    return f;
}

}

// venda may be null, which mandaParaEntrega tests. Only the pointer is kept, so a sale passed in
// must outlive the window. The widget pointers have no initial value in the header, so all widgets
// are created before acompanhaCampos and LimpaCadastro use them.
Cadastro::Cadastro(VendaAtual *venda, OrigemCadastro origem, QWidget *pai)
    : JanelaCadastro(pai), venda_(venda), origem_(origem)
{
    Janelas::FechaComEsc(this);
    setWindowTitle(QStringLiteral("Cadastro - Clientes"));
    QWidget *c = corpo();

    Command16 = botaoFigura(QStringLiteral("Command16"), QStyle::SP_DialogSaveButton, QStringLiteral("Grava"), 0,
                            [this] { grava(); });
    Command4 = botaoFigura(QStringLiteral("Command4"), QStyle::SP_FileIcon, QStringLiteral("Limpa"), 1,
                           [this] { limpa(); });
    Command27 = botaoFigura(QStringLiteral("Command27"), QStyle::SP_FileDialogDetailedView,
                            QStringLiteral("Altera"), 2, [this] { altera(); });
    Command11 = botaoFigura(QStringLiteral("Command11"), QStyle::SP_TrashIcon, QStringLiteral("Apaga"), 3,
                            [this] { apaga(); });
    Command7 = botaoFigura(QStringLiteral("Command7"), QStyle::SP_FileDialogContentsView,
                           QStringLiteral("Relatórios"), 4, [this] { imprime(); });
    Command3 = botaoFigura(QStringLiteral("Command3"), QStyle::SP_ArrowBack, QStringLiteral("Volta"), 5,
                           [this] { reject(); });
    MarcaBotaoDeSaida(Command3);
    entradaDeMenu(QStringLiteral("Grava  "), QStringLiteral("sdf"), Command16, [this] { grava(); });
    entradaDeMenu(QStringLiteral("Limpa  "), QStringLiteral("sad"), Command4, [this] { limpa(); });
    entradaDeMenu(QStringLiteral("Altera   "), QStringLiteral("df"), Command27, [this] { altera(); });
    entradaDeMenu(QStringLiteral("Apaga"), QStringLiteral("fg"), Command11, [this] { apaga(); });
    entradaDeMenu(QStringLiteral("Relatórios"), QStringLiteral("hg"), Command7, [this] { imprime(); });
    entradaDeMenu(QStringLiteral("Volta"), QStringLiteral("ewr"), Command3, [this] { reject(); });

    legenda(QStringLiteral("1º TELEFONE:"), 120, Linha1);
    A12 = caixaTexto(QStringLiteral("A12"), 120, Linha1 + Caixa, 1700);
    legenda(QStringLiteral("NOME: (+)"), 1920, Linha1);
    A1 = listaEditavel(QStringLiteral("A1"), 1920, Linha1 + Caixa, 4000);
    Command2 = new QPushButton(QStringLiteral("< BUSCA"), c);
    Command2->setObjectName(QStringLiteral("Command2"));
    // In a dialog, Qt lets Enter press an auto-default button; turning this off keeps Enter in a
    // field from starting a search.
    Command2->setAutoDefault(false);
    // The button starts at 780 + 180 - 15 = 945 and is 345 high, so it stands out by 15 twips
    // above and below a box 315 high.
    PoeEmTwips(Command2, 6000, Linha1 + Caixa - 15, 1080, 345);
    connect(Command2, &QPushButton::clicked, this, [this] { buscaPorNome(); });
    legenda(QStringLiteral("DT.NASC.:"), 7200, Linha1);
    A2 = caixaMascara(QStringLiteral("A2"), QStringLiteral("00/00/0000"), 7200, Linha1 + Caixa, 1200);
    legenda(QStringLiteral("DIA PGTO.:"), 8520, Linha1);
    A3 = caixaMascara(QStringLiteral("A3"), QStringLiteral("00"), 8520, Linha1 + Caixa, 800);
    legenda(LegendaRenda + QLatin1Char(':'), 9420, Linha1);
    A4 = new CaixaValor(c);
    // mostraRecusa compares the refused field with this name, so it must stay equal to the key
    // used in fichaDaTela. The same holds for A5.
    A4->setObjectName(QStringLiteral("A4"));
    PoeEmTwips(A4, 9420, Linha1 + Caixa, 1500, 315);

    legenda(QStringLiteral("ENDEREÇO:"), 120, Linha2);
    A7 = caixaTexto(QStringLiteral("A7"), 120, Linha2 + Caixa, 4200);
    legenda(QStringLiteral("BAIRRO:"), 4420, Linha2);
    A8 = caixaTexto(QStringLiteral("A8"), 4420, Linha2 + Caixa, 2100);
    legenda(QStringLiteral("CIDADE:"), 6620, Linha2);
    A9 = caixaTexto(QStringLiteral("A9"), 6620, Linha2 + Caixa, 2000);
    legenda(QStringLiteral("UF:"), 8720, Linha2, 800);
    A10 = listaEditavel(QStringLiteral("A10"), 8720, Linha2 + Caixa, 800);
    legenda(QStringLiteral("CEP:"), 9620, Linha2);
    A11 = caixaTexto(QStringLiteral("A11"), 9620, Linha2 + Caixa, 1300);
    A11->setMaxLength(64);

    legenda(QStringLiteral("2º TELEFONE:"), 120, Linha3);
    A13 = caixaTexto(QStringLiteral("A13"), 120, Linha3 + Caixa, 1700);
    legenda(QStringLiteral("CNPJ: "), 1920, Linha3);
    A14 = caixaMascara(QStringLiteral("A14"), QStringLiteral("00000000/0000-00"), 1920, Linha3 + Caixa, 2100);
    legenda(QStringLiteral("CPF: "), 4120, Linha3);
    A15 = caixaMascara(QStringLiteral("A15"), QStringLiteral("000.000.000-00"), 4120, Linha3 + Caixa, 1800);
    legenda(QStringLiteral("INSC. ESTADUAL / RG:"), 6020, Linha3);
    A16 = caixaTexto(QStringLiteral("A16"), 6020, Linha3 + Caixa, 2600);
    legenda(LegendaLimite + QLatin1Char(':'), 8720, Linha3);
    A5 = new CaixaValor(c);
    A5->setObjectName(QStringLiteral("A5"));
    PoeEmTwips(A5, 8720, Linha3 + Caixa, 2200, 315);

    legenda(QStringLiteral("LOCAL DE TRABALHO:"), 120, Linha4);
    A21 = caixaTexto(QStringLiteral("A21"), 120, Linha4 + Caixa, 3400);
    legenda(QStringLiteral("ENDEREÇO COMERCIAL:"), 3620, Linha4);
    A22 = caixaTexto(QStringLiteral("A22"), 3620, Linha4 + Caixa, 5000);
    legenda(QStringLiteral("TELEFONE:"), 8720, Linha4);
    A23 = caixaTexto(QStringLiteral("A23"), 8720, Linha4 + Caixa, 2200);

    legenda(QStringLiteral("REFERÊNCIAS:"), 120, Linha5);
    legenda(QStringLiteral("TELEFONE:"), 3620, Linha5);
    A24 = caixaTexto(QStringLiteral("A24"), 120, Linha5 + Caixa, 3400);
    A25 = caixaTexto(QStringLiteral("A25"), 3620, Linha5 + Caixa, 1700);
    A26 = caixaTexto(QStringLiteral("A26"), 120, Linha5 + Caixa + 420, 3400);
    A27 = caixaTexto(QStringLiteral("A27"), 3620, Linha5 + Caixa + 420, 1700);
    Regua(c, QFrame::VLine, 5440, Linha5, 120, 960);
    legenda(QStringLiteral("AUTORIZADO PARA COMPRA:"), 5620, Linha5, 3000);
    A28 = caixaTexto(QStringLiteral("A28"), 5620, Linha5 + Caixa, 5300);
    A29 = caixaTexto(QStringLiteral("A29"), 5620, Linha5 + Caixa + 420, 5300);
    Regua(c, QFrame::HLine, 120, Linha5 + 1020, 10800, 120);

    legenda(QStringLiteral("OBSERVAÇÕES:"), 120, Linha7);
    A30 = new QPlainTextEdit(c);
    A30->setObjectName(QStringLiteral("A30"));
    A30->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    A30->setTabChangesFocus(true);
    PoeEmTwips(A30, 120, Linha7 + Caixa, 5300, 1500);
    legenda(QStringLiteral("DATA CADASTRO:"), 5620, Linha7);
    A6 = caixaMascara(QStringLiteral("A6"), QStringLiteral("00/00/0000"), 5620, Linha7 + Caixa, 1300);
    Command1 = new QPushButton(QStringLiteral("F1> MANDAR P/ ENTREGA"), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->setFont(Fonte(QStringLiteral("Arial"), 9, true));
    PoeEmTwips(Command1, 5620, Linha7 + Caixa + 600, 2900, 600);
    connect(Command1, &QPushButton::clicked, this, [this] { mandaParaEntrega(); });
    legenda(QStringLiteral("SALDO DEVEDOR:"), 8720, Linha7);
    A31 = new QLabel(QStringLiteral("0,00"), c);
    A31->setObjectName(QStringLiteral("A31"));
    A31->setFrameStyle(QFrame::Box | QFrame::Plain);
    A31->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    A31->setFont(Fonte(QStringLiteral("Arial"), 12, true));
    PoeCorTexto(A31, CorVB(0x00FF0000));
    PoeEmTwips(A31, 8720, Linha7 + Caixa, 2200, 420);

    // As marcas de crédito não aparecem: ficam fora da área visível da janela.
    A17 = new QCheckBox(QStringLiteral("SERASA"), c);
    A19 = new QCheckBox(QStringLiteral("SPC"), c);
    A18 = new QCheckBox(QStringLiteral("TELE-CHEQUE"), c);
    A20 = new QCheckBox(QStringLiteral("OUTROS"), c);
    int i = 0;
    // The boxes are 1500 wide and start at -3000, so they end at -1500, left of the visible area.
    // They still carry the stored marks from MostraCliente to fichaDaTela, so a save does not lose
    // them.
    for (QCheckBox *m : {A17, A19, A18, A20}) {
        // These names are the Ficha keys under which the marks are read and written. The loop
        // order differs from the numeric order, hence the explicit choice.
        m->setObjectName(m == A17 ? QStringLiteral("A17")
                                  : m == A18 ? QStringLiteral("A18")
                                             : m == A19 ? QStringLiteral("A19") : QStringLiteral("A20"));
        PoeEmTwips(m, -3000, Linha1 + 400 * i++, 1500, 300);
    }
    Codigo = new QLineEdit(c);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->setVisible(false);

    // The lower rule ends at 120 + 10800 = 10920 and the notes box at 4380 + 180 + 1500 = 6060, so
    // 11040 by 6180 leaves margins of 120.
    tamanhoDoCorpo(11040, Linha7 + Caixa + 1620);
    acompanhaCampos({A12, A1, A2, A3, A4, A7, A8, A9, A10, A11, A13, A14, A15, A16, A5, A21, A22, A23, A24, A25,
                     A26, A27, A28, A29, A30, A6, Command16, Command4, Command27, Command11, Command7, Command3,
                     Command1, A17, A19, A18, A20, Command2},
                    {A30});
    CentraForm(this);

    LimpaCadastro();
    A12->setFocus();
}

QString Cadastro::codigoNaTela() const { return Codigo->text(); }

// Starts a new client: the fields are emptied, the name list is read again and a new code takes
// the place of the one on screen. The hourglass is turned off before any warning about a failed
// read.
void Cadastro::LimpaCadastro()
{
    esqueceBusca();
    Ampulheta::liga();
    LimpaCampos();
    const bool leuNomes = CarregaNomes();
    ProximoCodigo();
    Ampulheta::desliga();
    // Sem código proposto o arquivo não se leu: a lista vazia não passa por cadastro vazio.
    // Uma caixa só, quando a lista já nomeou o arquivo.
    if (leuNomes && Codigo->text().isEmpty())
        Mensagens::avisaSeLeituraFalhou();
}

void Cadastro::LimpaCampos()
{
    for (QLineEdit *e : {A2, A3, A11, A12, A13, A14, A15, A16, A7, A8, A9, A21, A22, A23, A24, A25, A26, A27, A28,
                         A29})
        e->clear();
    A10->setEditText(QString());
    A30->clear();
    // The amounts restart at zero rather than empty, and the registration date at today; the other
    // boxes are left blank.
    A4->poeTexto(QStringLiteral("0"));
    A5->poeTexto(QStringLiteral("0"));
    A6->setText(DataBr(Relogio::hoje()));
    for (QCheckBox *m : {A17, A18, A19, A20})
        m->setChecked(false);
}

bool Cadastro::CarregaNomes()
{
    A1->clear();
    const bool leu = AcrescentaNomes(A1, NomesClientes());
    // Loading can leave the first client's name in the box, because Qt selects the first item
    // added to an empty list. The text is therefore emptied afterwards.
    A1->setEditText(QString());
    return leu;
}

// With no code to propose the box becomes empty, which is what LimpaCadastro tests to notice a
// failed read.
void Cadastro::ProximoCodigo() { Codigo->setText(ProximoCodigoCliente().value_or(QString())); }

// Replaces the code together with the fields, so that a later alteration or deletion refers to the
// client now on screen. The balance is not part of the record and is set by buscaPorNome.
void Cadastro::MostraCliente(const Ficha &cliente)
{
    Codigo->setText(cliente.value(QStringLiteral("Codigo")));
    A1->setEditText(cliente.value(QStringLiteral("A1")));
    for (QLineEdit *e : {A2, A3, A6, A7, A8, A9, A11, A12, A13, A14, A15, A16, A21, A22, A23, A24, A25, A26, A27,
                         A28, A29})
        e->setText(cliente.value(e->objectName()));
    A4->poeTexto(cliente.value(QStringLiteral("A4")));
    A5->poeTexto(cliente.value(QStringLiteral("A5")));
    A10->setEditText(cliente.value(QStringLiteral("A10")));
    A30->setPlainText(cliente.value(QStringLiteral("A30")));
    // Only the text "1" checks a mark; an empty or different value leaves it unchecked.
    // fichaDaTela writes "1" and "0" to match.
    for (QCheckBox *m : {A17, A18, A19, A20})
        m->setChecked(cliente.value(m->objectName()) == QLatin1String("1"));
}

Ficha Cadastro::fichaDaTela() const
{
    Ficha f;
    f.insert(QStringLiteral("Codigo"), Codigo->text());
    f.insert(QStringLiteral("A1"), A1->currentText());
    for (QLineEdit *e : {A7, A8, A9, A11, A12, A13, A16, A21, A22, A23, A24, A25, A26, A27, A28, A29})
        f.insert(e->objectName(), e->text());
    // As caixas com máscara dão só os dígitos.
    for (QLineEdit *e : {A2, A3, A6, A14, A15})
        f.insert(e->objectName(), Digitos(e));
    f.insert(QStringLiteral("A4"), A4->texto());
    f.insert(QStringLiteral("A5"), A5->texto());
    f.insert(QStringLiteral("A10"), A10->currentText());
    f.insert(QStringLiteral("A30"), A30->toPlainText());
    for (QCheckBox *m : {A17, A18, A19, A20})
        f.insert(m->objectName(), m->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return f;
}

// True means the action may go on. The password question is put only when the form came from a
// sale, and it is put again for each action, as no answer is kept here.
bool Cadastro::autorizado()
{
    if (origem_ != OrigemCadastro::Venda)
        return true;
    return AutorizaArea(QStringLiteral("A2"), this);
}

// A refused amount is reported with its caption and the text still in the box, and the focus is
// sent back there. Other refusals show their own message and move the focus only when the name is
// at fault.
void Cadastro::mostraRecusa(const ResultadoFicha &r)
{
    // O valor recusado (renda ou limite) é nomeado pela legenda da sua caixa, como digitado.
    CaixaValor *valor = r.campo == A4->objectName() ? A4 : r.campo == A5->objectName() ? A5 : nullptr;
    if (valor) {
        Mensagens::avisa(TextoRecusaDoCampo(r.mensagem, valor == A4 ? LegendaRenda : LegendaLimite, valor->texto()),
                         r.titulo);
        VoltaAoCampo(valor);
        return;
    }
    Mensagens::avisa(r.mensagem, r.titulo);
    if (r.focoNoNome)
        A1->setFocus();
}

// The password comes first, then the check on the last lookup, and only then is the file touched.
// On refusal the typed data stays on screen for another try.
void Cadastro::grava()
{
    if (!autorizado())
        return;
    if (recusaSeBuscaFalhou())
        return;
    Ampulheta::liga();
    const ResultadoFicha r = GravaCliente(fichaDaTela());
    Ampulheta::desliga();
    if (!r.feito()) {
        mostraRecusa(r);
        return;
    }
    // Unlike the supplier form, this one keeps the client on screen after saving. The code
    // returned by the save replaces the proposed one, so a following alteration refers to the
    // saved record.
    Codigo->setText(r.codigo);
    Mensagens::informa(Sucesso);
    A1->setFocus();
}

void Cadastro::limpa()
{
    LimpaCadastro();
    A12->setFocus();
}

void Cadastro::altera()
{
    if (!autorizado())
        return;
    if (recusaSeBuscaFalhou())
        return;
    Ampulheta::liga();
    const ResultadoFicha r = AlteraCliente(fichaDaTela());
    Ampulheta::desliga();
    if (!r.feito()) {
        mostraRecusa(r);
        return;
    }
    Mensagens::informa(Sucesso);
    // CarregaNomes empties the name text, so the name is kept aside and put back once the list
    // shows the altered names.
    const QString nome = A1->currentText();
    CarregaNomes();
    A1->setEditText(nome);
}

// Checks that the deletion is allowed before asking for confirmation, so the user is not asked
// about one that would be refused. The code is read once and serves both the check and the
// deletion.
void Cadastro::apaga()
{
    if (!autorizado())
        return;
    if (recusaSeBuscaFalhou())
        return;
    const QString codigo = Codigo->text();
    ResultadoFicha r = ConfereExclusaoCliente(A1->currentText(), codigo);
    if (!r.feito()) {
        mostraRecusa(r);
        return;
    }
    if (!Mensagens::perguntaExclusao(QStringLiteral("Deseja apagar este cliente?")))
        return;
    Ampulheta::liga();
    r = ApagaCliente(codigo);
    Ampulheta::desliga();
    if (!r.feito()) {
        mostraRecusa(r);
        return;
    }
    LimpaCadastro();
    Mensagens::informa(Sucesso);
}

// abreImpe does no check of its own, so the reports are opened through here.
void Cadastro::imprime()
{
    if (!autorizado())
        return;
    abreImpe();
}

void Cadastro::abreImpe()
{
    // The reports window gets the code as it stands at this moment. It is a local object,
    // destroyed when this method returns, so it exists only while Janelas::abre runs.
    Impe j(codigoNaTela(), this);
    Janelas::abre(j);
}

// Runs from the search button, not on leaving the name box. An empty name changes nothing, not
// even the balance. After a lookup that could be read, the balance is fetched for the name then in
// the box, whether or not a client was found.
void Cadastro::buscaPorNome()
{
    const QString nome = A1->currentText();
    if (nome.isEmpty())
        return;
    // Um cadastro que não se leu não faz de um cliente conhecido um desconhecido: a janela
    // fica, só o saldo, que não é o do nome na caixa, fica em branco.
    const auto cliente = ClientePorNome(nome);
    if (avisaSeBuscaFalhou(cliente)) {
        A31->clear();
        return;
    }
    if (cliente.achou()) {
        MostraCliente(*cliente);
    } else {
        // Um nome que não se acha começa um cliente novo: nada do anterior fica na tela,
        // e "Altera" nunca renomeia o cliente mostrado antes.
        LimpaCampos();
        Codigo->clear();
    }
    // O saldo que não se leu fica em branco, nunca 0,00.
    const auto saldo = SaldoEmAberto(A1->currentText());
    // A balance that was read as zero is shown as an amount; blank is kept for one that could not
    // be read, and a message follows it.
    A31->setText(saldo ? FormataMoeda(*saldo) : QString());
    if (!saldo)
        Mensagens::mostra(MensagemNaoRealizada());
}

// An unknown phone number leaves the screen untouched, unlike an unknown name, so a number typed
// for a new client or changed on a known one does not wipe the other fields.
void Cadastro::buscaPorTelefone()
{
    const QString telefone = A12->text();
    if (telefone.isEmpty())
        return;
    const auto cliente = ClientePorTelefone(telefone);
    if (!avisaSeBuscaFalhou(cliente) && cliente.achou())
        MostraCliente(*cliente);
}

// Sends what is on the screen, saved or not. The street and district are joined by one space, so
// "Rua A, 10" and "Centro" give "Rua A, 10 Centro". Without a sale nothing is copied, but the form
// still closes as accepted.
void Cadastro::mandaParaEntrega()
{
    if (venda_) {
        venda_->entrega.R1 = A1->currentText();
        venda_->entrega.R2 = A7->text() + QLatin1Char(' ') + A8->text();
        venda_->entrega.R3 = A12->text();
        venda_->entrega.R4 = A30->toPlainText();
        // Comes after the four fields are set, so whoever is told of the change finds the delivery
        // data complete.
        venda_->avisaMudanca();
    }
    accept();
}

void Cadastro::aoEntrar(QWidget *campo)
{
    if (campo == A12 || campo == A1)
        Ampulheta::desliga();
}

// Finishes a field when the focus leaves it: the phone number starts a search, the dates are
// rewritten from their digits and the documents are checked. Only the registration date is given
// today's date to work with.
void Cadastro::aoSair(QWidget *campo)
{
    if (campo == A12) {
        buscaPorTelefone();
    } else if (campo == A2) {
        A2->setText(DataNascimentoAoSair(Digitos(A2)));
    } else if (campo == A6) {
        A6->setText(DataCadastroAoSair(Digitos(A6), Relogio::hoje()));
    } else if (campo == A14 || campo == A15) {
        // The cast has no check at run time; it holds because campo was just found equal to A14 or
        // A15, both QLineEdit.
        auto *caixa = static_cast<QLineEdit *>(campo);
        const SaidaDocumento s = campo == A14 ? ConfereCNPJ(Digitos(caixa)) : ConfereCPF(Digitos(caixa));
        if (s == SaidaDocumento::Mantem)
            return;
        caixa->clear();
        if (s == SaidaDocumento::EsvaziaEVolta)
            FocaDepois(caixa);
    }
}

// Returns true for the two keys handled here and false for the others.
bool Cadastro::teclaDaJanela(QKeyEvent *tecla)
{
    if (tecla->key() == Qt::Key_F1) {
        // F1 does not move the focus, so the field being typed in has not been left yet.
        // completaSaida must come before the fields are copied and the form closes.
        completaSaida(Command1);
        mandaParaEntrega();
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        // Esc encerra o programa na hora, sem a saída da janela de venda.
        Terminador::encerra();
        // Reached when a substitute installed by the tests returns instead of ending the program.
        return true;
    }
    return false;
}

// The form is local to this call, so its pointer to the sale never outlasts the reference passed
// in.
void AbreClientesDaVenda(VendaAtual &venda, QWidget *pai)
{
    Cadastro j(&venda, OrigemCadastro::Venda, pai);
    Janelas::abre(j);
}
