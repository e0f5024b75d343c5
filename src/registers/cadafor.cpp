/*
 * Builds the supplier form and runs its actions: the screen is packed into a Ficha, handed to the
 * supplier functions, and the result they return decides between a refusal and the success
 * message. The hidden Codigo box ties the screen to a record, holding either the next proposed
 * code or that of a supplier found by name. Leaving the name box runs that lookup, which fills the
 * fields or empties them for a new supplier. Saving, altering and deleting ask recusaSeBuscaFalhou
 * before anything else. A save or a deletion then starts a fresh form, while an alteration keeps
 * the record on screen.
 */
#include "registers/cadafor.h"

#include "common/alternaopcao.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "platform/relogio.h"
#include "registers/conferencias.h"
#include "registers/fornecedores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString Sucesso = QStringLiteral("Operação Realizada com sucesso.");

// Tops of the caption rows, in twips. The boxes of a row sit Caixa lower, so the first row has
// captions at 780 and boxes at 960. The wider gap before Linha7 holds the representatives' two
// lines of boxes.
const double Linha1 = 780;
const double Linha2 = 1380;
const double Linha3 = 1980;
const double Linha4 = 2580;
const double Linha5 = 3180;
const double Linha6 = 3780;
const double Linha7 = 5040;
const double Caixa = 180;

}

// The header gives the widget pointers no initial value, so every widget is created before
// acompanhaCampos receives them and LimpaCadastro writes to them.
Cadafor::Cadafor(QWidget *pai) : JanelaCadastro(pai)
{
    setWindowTitle(QStringLiteral("Cadastro - Fornecedores"));
    QWidget *c = corpo();

    Command16 = botaoFigura(QStringLiteral("Command16"), QStyle::SP_DialogSaveButton, QStringLiteral("Grava"), 0,
                            [this] { grava(); });
    Command4 = botaoFigura(QStringLiteral("Command4"), QStyle::SP_FileIcon, QStringLiteral("Limpa"), 1,
                           [this] { limpa(); });
    Command27 = botaoFigura(QStringLiteral("Command27"), QStyle::SP_FileDialogDetailedView,
                            QStringLiteral("Altera"), 2, [this] { altera(); });
    Command11 = botaoFigura(QStringLiteral("Command11"), QStyle::SP_TrashIcon, QStringLiteral("Apaga"), 3,
                            [this] { apaga(); });
    Command3 = botaoFigura(QStringLiteral("Command3"), QStyle::SP_ArrowBack, QStringLiteral("Volta"), 4,
                           [this] { reject(); });
    MarcaBotaoDeSaida(Command3);
    // The menu entries run the same methods as the buttons, so both routes pass the same checks.
    entradaDeMenu(QStringLiteral("Grava"), QStringLiteral("rtyrty"), Command16, [this] { grava(); });
    entradaDeMenu(QStringLiteral("Limpa"), QStringLiteral("try"), Command4, [this] { limpa(); });
    entradaDeMenu(QStringLiteral("Altera"), QStringLiteral("wer"), Command27, [this] { altera(); });
    entradaDeMenu(QStringLiteral("Apaga"), QStringLiteral("sdf"), Command11, [this] { apaga(); });
    entradaDeMenu(QStringLiteral("Volta"), QStringLiteral("dfgdf"), Command3, [this] { reject(); });

    legenda(QStringLiteral("NOME: (+)"), 120, Linha1);
    A1 = listaEditavel(QStringLiteral("A1"), 120, Linha1 + Caixa, 4900);
    legenda(QStringLiteral("DATA:"), 5120, Linha1);
    A6 = caixaMascara(QStringLiteral("A6"), QStringLiteral("00/00/0000"), 5120, Linha1 + Caixa, 1400);

    legenda(QStringLiteral("ENDEREÇO:"), 120, Linha2);
    A7 = caixaTexto(QStringLiteral("A7"), 120, Linha2 + Caixa, 4000);
    legenda(QStringLiteral("BAIRRO:"), 4220, Linha2);
    A8 = caixaTexto(QStringLiteral("A8"), 4220, Linha2 + Caixa, 2300);

    legenda(QStringLiteral("CIDADE:"), 120, Linha3);
    A9 = caixaTexto(QStringLiteral("A9"), 120, Linha3 + Caixa, 3300);
    legenda(QStringLiteral("UF:"), 3520, Linha3, 600);
    A10 = listaEditavel(QStringLiteral("A10"), 3520, Linha3 + Caixa, 700);
    legenda(QStringLiteral("CEP:"), 4320, Linha3);
    A11 = caixaTexto(QStringLiteral("A11"), 4320, Linha3 + Caixa, 2200);
    A11->setMaxLength(64);

    legenda(QStringLiteral("1º TELEFONE:"), 120, Linha4);
    A12 = caixaTexto(QStringLiteral("A12"), 120, Linha4 + Caixa, 2100);
    legenda(QStringLiteral("2º TELEFONE:"), 2320, Linha4);
    A13 = caixaTexto(QStringLiteral("A13"), 2320, Linha4 + Caixa, 2100);
    legenda(QStringLiteral("CNPJ:"), 4520, Linha4);
    A14 = caixaMascara(QStringLiteral("A14"), QStringLiteral("00000000/0000-00"), 4520, Linha4 + Caixa, 2000);

    legenda(QStringLiteral("INSC. ESTADUAL / RG:"), 120, Linha5);
    A16 = caixaTexto(QStringLiteral("A16"), 120, Linha5 + Caixa, 3300);

    auto *representantes = legenda(QStringLiteral("REPRESENTANTES:"), 120, Linha6);
    representantes->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    legenda(QStringLiteral("NOME:"), 120, Linha6 + 240);
    legenda(QStringLiteral("TELEFONE:"), 4320, Linha6 + 240);
    // This block has captions of its own, so its boxes use other offsets: 3780 + 420 = 4200 for
    // the first pair and 4560 for the second.
    A24 = caixaTexto(QStringLiteral("A24"), 120, Linha6 + 420, 4100);
    A25 = caixaTexto(QStringLiteral("A25"), 4320, Linha6 + 420, 2200);
    A26 = caixaTexto(QStringLiteral("A26"), 120, Linha6 + 780, 4100);
    A27 = caixaTexto(QStringLiteral("A27"), 4320, Linha6 + 780, 2200);

    legenda(QStringLiteral("OBSERVAÇÕES:"), 120, Linha7);
    A30 = new QPlainTextEdit(c);
    A30->setObjectName(QStringLiteral("A30"));
    A30->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the notes instead of typing a tab into them.
    A30->setTabChangesFocus(true);
    PoeEmTwips(A30, 120, Linha7 + Caixa, 6400, 1200);

    // Never shown to the user. It carries the record's code from a lookup or proposal to
    // fichaDaTela; empty means that the name was not found or no code could be proposed.
    Codigo = new QLineEdit(c);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->setVisible(false);

    // The notes box ends at 5040 + 180 + 1200 = 6420, so the height of 6540 leaves a margin of 120
    // below it.
    tamanhoDoCorpo(6660, Linha7 + Caixa + 1320);
    acompanhaCampos({A1, A6, A7, A8, A9, A10, A11, A12, A13, A14, A16, A24, A25, A26, A27, A30, Command16, Command4,
                     Command27, Command11, Command3},
                    {A30});
    CentraForm(this);

    LimpaCadastro();
    A1->setFocus();
}

// Starts a new supplier. The proposed code must replace the one of the record shown before, or the
// next save would carry the old code.
void Cadafor::LimpaCadastro()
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

void Cadafor::LimpaCampos()
{
    A6->setText(DataBr(Relogio::hoje()));
    for (QLineEdit *e : {A7, A8, A9, A11, A12, A13, A14, A16, A24, A25, A26, A27})
        e->clear();
    A10->setEditText(QString());
    A30->clear();
}

bool Cadafor::CarregaNomes()
{
    A1->clear();
    const bool leu = AcrescentaNomes(A1, NomesFornecedores());
    // Qt makes the first item added to an empty combo box current, so the name text is emptied
    // after loading, not before.
    A1->setEditText(QString());
    return leu;
}

void Cadafor::ProximoCodigo() { Codigo->setText(ProximoCodigoFornecedor().value_or(QString())); }

// The object names of the boxes double as keys of the Ficha, so renaming a box cuts it off from
// its stored field.
void Cadafor::MostraFornecedor(const Ficha &fornecedor)
{
    Codigo->setText(fornecedor.value(QStringLiteral("Codigo")));
    A1->setEditText(fornecedor.value(QStringLiteral("A1")));
    for (QLineEdit *e : {A6, A7, A8, A9, A11, A12, A13, A14, A16, A24, A25, A26, A27})
        e->setText(fornecedor.value(e->objectName()));
    A10->setEditText(fornecedor.value(QStringLiteral("A10")));
    A30->setPlainText(fornecedor.value(QStringLiteral("A30")));
}

// The reverse of MostraFornecedor, except that the date and CNPJ go through Digitos: 12/03/2020
// leaves here as 12032020.
Ficha Cadafor::fichaDaTela() const
{
    Ficha f;
    f.insert(QStringLiteral("Codigo"), Codigo->text());
    f.insert(QStringLiteral("A1"), A1->currentText());
    for (QLineEdit *e : {A7, A8, A9, A11, A12, A13, A16, A24, A25, A26, A27})
        f.insert(e->objectName(), e->text());
    f.insert(QStringLiteral("A6"), Digitos(A6));
    f.insert(QStringLiteral("A14"), Digitos(A14));
    f.insert(QStringLiteral("A10"), A10->currentText());
    f.insert(QStringLiteral("A30"), A30->toPlainText());
    return f;
}

void Cadafor::mostraRecusa(const ResultadoFicha &r)
{
    Mensagens::avisa(r.mensagem, r.titulo);
    if (r.focoNoNome)
        A1->setFocus();
}

// A refusal leaves the screen as typed, ready to be corrected and saved again; the form is cleared
// only after success.
void Cadafor::grava()
{
    if (recusaSeBuscaFalhou())
        return;
    Ampulheta::liga();
    const ResultadoFicha r = GravaFornecedor(fichaDaTela());
    Ampulheta::desliga();
    if (!r.feito()) {
        mostraRecusa(r);
        return;
    }
    Mensagens::informa(Sucesso);
    LimpaCadastro();
    A1->setFocus();
}

void Cadafor::limpa()
{
    LimpaCadastro();
    A1->setFocus();
}

void Cadafor::altera()
{
    if (recusaSeBuscaFalhou())
        return;
    Ampulheta::liga();
    const ResultadoFicha r = AlteraFornecedor(fichaDaTela());
    Ampulheta::desliga();
    if (!r.feito()) {
        mostraRecusa(r);
        return;
    }
    Mensagens::informa(Sucesso);
    // The name may have just changed, so the list is reloaded. CarregaNomes empties the name text,
    // hence the copy taken before it.
    const QString nome = A1->currentText();
    CarregaNomes();
    A1->setEditText(nome);
}

void Cadafor::apaga()
{
    if (recusaSeBuscaFalhou())
        return;
    // Read once, so the code that was checked and confirmed is the same one that is deleted.
    const QString codigo = Codigo->text();
    ResultadoFicha r = ConfereExclusaoFornecedor(A1->currentText(), codigo);
    if (!r.feito()) {
        mostraRecusa(r);
        return;
    }
    if (!Mensagens::perguntaExclusao(QStringLiteral("Deseja apagar este cliente?")))
        return;
    Ampulheta::liga();
    r = ApagaFornecedor(codigo);
    Ampulheta::desliga();
    if (!r.feito()) {
        mostraRecusa(r);
        return;
    }
    LimpaCadastro();
    Mensagens::informa(Sucesso);
}

// An empty name changes nothing on screen. A failed read returns before achou is tested, so it is
// not taken for an unknown name.
void Cadafor::buscaPorNome()
{
    const QString nome = A1->currentText();
    if (nome.isEmpty())
        return;
    const auto fornecedor = FornecedorPorNome(nome);
    if (avisaSeBuscaFalhou(fornecedor))
        return;
    if (fornecedor.achou()) {
        MostraFornecedor(*fornecedor);
    } else {
        // Um nome que não se acha começa um fornecedor novo: nada do anterior fica na
        // tela, e "Altera" nunca renomeia o fornecedor mostrado antes.
        LimpaCampos();
        Codigo->clear();
    }
}

void Cadafor::aoEntrar(QWidget *campo)
{
    if (campo == A1)
        Ampulheta::desliga();
}

void Cadafor::aoSair(QWidget *campo)
{
    if (campo == A1) {
        buscaPorNome();
    } else if (campo == A6) {
        A6->setText(DataCadastroAoSair(Digitos(A6), Relogio::hoje()));
    } else if (campo == A14) {
        // Mantem leaves the number as typed. Any other answer empties the box, and EsvaziaEVolta
        // also asks for the focus to come back to it.
        const SaidaDocumento s = ConfereCNPJ(Digitos(A14));
        if (s == SaidaDocumento::Mantem)
            return;
        A14->clear();
        if (s == SaidaDocumento::EsvaziaEVolta)
            FocaDepois(A14);
    }
}
