/*
 * Records a customer's payment against the balance owed, or deletes the customer's whole record.
 * Leaving A1 loads the payment day, limit and balance into labels, and leaving A5 recalculates the
 * new balance in A6. Those labels are also the state that confirming and deleting read back. A
 * blank A4 means the balance could not be read and holds up both actions, while the hidden label
 * Codigo marks the payment as already recorded. F1 and F2 work from any control because the window
 * filters the keys of its children.
 */
#include "settlement/cart.h"

#include "common/alternaopcao.h"
#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"
#include "registers/clientes.h"
#include "registers/caixavalor.h"
#include "settlement/carteira.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString InformeNome = QStringLiteral("Informe o nome do Cliente antes de confirmar.");

QLabel *Legenda(QWidget *pai, const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    PoeEmTwips(l, esquerda, topo, largura, 180);
    return l;
}

QLabel *Rotulo(QWidget *pai, const QString &nome, const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PoeEmTwips(l, esquerda, topo, largura, 360);
    AjustaFonteAoTexto(l);
    return l;
}

// Blank or unreadable text counts as zero, so a caller that must tell a missing balance from 0,00
// has to test the label text first, as NovoSaldo and temSaldoLido do.
Moeda Dinheiro(const QString &texto) { return LeValor(texto).value_or(Moeda()); }

}

Cart::Cart(const QString &caixa, bool apagaDesabilitado, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint),
      caixa_(caixa)
{
    Janelas::FechaComEsc(this);
    setWindowTitle(QStringLiteral("Recebimento em Carteira"));
    PoeFundoJanela(this);
    montaControles();
    Command3->setEnabled(!apagaDesabilitado);
    A1->clear();
    AcrescentaNomes(A1, NomesClientes());
    // Index -1 leaves the name blank, so no customer is preselected from the list.
    A1->setCurrentIndex(-1);
    A5->poeTexto(QStringLiteral("0"));
    CentraForm(this);
}

void Cart::montaControles()
{
    TamanhoEmTwips(this, 7260, 2700);
    setFixedSize(size());

    auto *quadro = new QFrame(this);
    quadro->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PoeEmTwips(quadro, 60, 60, 7140, 1740);

    Legenda(quadro, QStringLiteral("NOME DO CLIENTE:"), 120, 120, 3000);
    A1 = new QComboBox(quadro);
    A1->setObjectName(QStringLiteral("A1"));
    A1->setEditable(true);
    A1->setInsertPolicy(QComboBox::NoInsert);
    A1->setMaxVisibleItems(15);
    PoeEmTwips(A1, 120, 300, 5220, 360);
    Legenda(quadro, QStringLiteral("DIA PGTO:"), 5460, 120, 1560);
    A2 = Rotulo(quadro, QStringLiteral("A2"), QString(), 5460, 300, 1560);
    PoeCorTexto(A2, CorVB(0x00008000));

    const double topo = 1140;
    Legenda(quadro, QStringLiteral("LIMITE:"), 120, topo - 180, 1620);
    A3 = Rotulo(quadro, QStringLiteral("A3"), QString(), 120, topo, 1620);
    Legenda(quadro, QStringLiteral("SALDO DEV.:"), 1860, topo - 180, 1620);
    A4 = Rotulo(quadro, QStringLiteral("A4"), QString(), 1860, topo, 1620);
    Legenda(quadro, QStringLiteral("VLR. PAGO:"), 3600, topo - 180, 1740);
    A5 = new CaixaValor(quadro, CaixaValor::Casas::Duas);
    A5->setObjectName(QStringLiteral("A5"));
    A5->setMaxLength(64);
    A5->setAlignment(Qt::AlignRight);
    A5->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    PoeEmTwips(A5, 3600, topo, 1740, 360);
    Legenda(quadro, QStringLiteral("NV.SALDO DEV.:"), 5460, topo - 180, 1560);
    A6 = Rotulo(quadro, QStringLiteral("A6"), QString(), 5460, topo, 1560);
    // The amounts start at 0,00 and not blank, because a blank A4 stands for a balance that could
    // not be read.
    for (QLabel *l : {A3, A4, A6})
        RegraRotulo(l, QStringLiteral("0,00"));

    // A marca de confirmado: nunca visível.
    Codigo = new QLabel(this);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->hide();

    auto botao = [this](const QString &nome, const QString &texto, double esquerda) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::StrongFocus);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one of them.
        b->setAutoDefault(false);
        PoeEmTwips(b, esquerda, 1920, 2280, 600);
        return b;
    };
    Command1 = botao(QStringLiteral("Command1"), QStringLiteral("F1 - CONFIRMA"), 120);
    Command3 = botao(QStringLiteral("Command3"), QStringLiteral("F2 - APAGA"), 2490);
    Command2 = botao(QStringLiteral("Command2"), QStringLiteral("ESC - FECHA"), 4860);
    connect(Command1, &QPushButton::clicked, this, &Cart::ConfirmaRecebimento);
    connect(Command3, &QPushButton::clicked, this, &Cart::ApagaFichaCliente);
    MarcaBotaoDeSaida(Command2);
    connect(Command2, &QPushButton::clicked, this, &Cart::reject);

    setTabOrder(A1, A5);
    setTabOrder(A5, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    InstalaAutoCompleta(A1);
    InstalaEnterTab(A5);
    // O foco que chega com a ativação (a janela abre, ou volta de uma caixa) também pinta.
    for (QWidget *c : QList<QWidget *>{A1, A5}) {
        PintaSemFoco(c);
        RealcaNaAtivacao(c);
    }
    // As teclas da janela valem em qualquer controle.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool Cart::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w)
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F1) {
            AcionaComoBotao(Command1, [this] { ConfirmaRecebimento(); });
            return true;
        }
        if (tecla == Qt::Key_F2) {
            // Shortcuts do not go through the button, so its disabled state is tested here. The
            // key is consumed either way and does not reach the focused control.
            if (Command3->isEnabled())
                AcionaComoBotao(Command3, [this] { ApagaFichaCliente(); });
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if ((w != A1 && w != A5) || (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        || !FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
        return QDialog::eventFilter(objeto, evento);

    if (evento->type() == QEvent::FocusIn) {
        if (w == A1)
            Ampulheta::desliga();
        PintaComFoco(w);
        QLineEdit *e = w == A1 ? A1->lineEdit() : A5;
        // Queued so that the selection is made after the editor has handled its own focus event,
        // which could otherwise undo it.
        QTimer::singleShot(0, e, &QLineEdit::selectAll);
    } else if (w == A1) {
        CarregaCliente();
    } else {
        PintaSemFoco(A5);
        if (A5->texto().isEmpty())
            A5->poeTexto(QStringLiteral("0,00"));
        // Runs after an empty A5 has been refilled, so the new balance matches the amount on
        // screen.
        NovoSaldo();
    }
    return QDialog::eventFilter(objeto, evento);
}

// Blank text is treated as zero, and text that is not a number is shown unchanged. CorVB takes
// colours in Visual Basic order, blue-green-red, so 0x000000FF is red, for negative amounts, and
// 0x00C00000 is a dark blue, for the rest.
void Cart::RegraRotulo(QLabel *rotulo, const QString &texto)
{
    const QString t = texto.trimmed().isEmpty() ? QStringLiteral("0") : texto;
    const auto v = LeValor(t);
    rotulo->setText(v ? FormataMoeda(*v) : t);
    PoeCorTexto(rotulo, CorVB(v && v->negativo() ? 0x000000FF : 0x00C00000));
}

// The new balance is the current one less the amount paid: 150,00 owed and 40,00 paid give 110,00,
// while 200,00 paid gives -50,00, shown in red.
void Cart::NovoSaldo()
{
    if (A4->text().isEmpty())
        return;
    // O saldo de um pago que a confirmação recusa não aparece: fica o que estava.
    if (const auto pago = pagoAceito())
        RegraRotulo(A6, FormataNumero(Dinheiro(A4->text()) - *pago));
}

// Returns nothing in two cases: the amount does not read within FaixaValor, or the balance left
// after it falls outside FaixaValorComSinal. A blank box counts as a payment of zero. NovoSaldo
// and ConfirmaRecebimento share this test, so the screen and the save accept the same amounts.
std::optional<Moeda> Cart::pagoAceito() const
{
    // O pago é o que a caixa mostra, em centavos: o mesmo no saldo, na conta e no caixa.
    const auto pago = A5->texto().trimmed().isEmpty() ? std::optional<Moeda>(Moeda()) : A5->valor(FaixaValor);
    // O novo saldo vira o valor de uma conta: fica na faixa que a baixa aceita.
    if (!pago || !FaixaValorComSinal.cabe(Dinheiro(A4->text()) - *pago))
        return std::nullopt;
    return pago;
}

void Cart::CarregaCliente()
{
    if (A1->currentText().isEmpty())
        return;
    PintaSemFoco(A1);
    const auto cliente = ClienteDaCarteira(A1->currentText());
    if (cliente.falhou()) {
        // O saldo que não se leu fica em branco, nunca 0,00; sem ele nada se confirma.
        A4->clear();
        A6->clear();
        Mensagens::mostra(cliente.mensagem());
        return;
    }
    if (cliente.nenhum()) {
        Mensagens::mostra(QStringLiteral("Cliente não cadastrado."));
        A1->setEditText(QString());
        // This can run while A1 is still losing the focus, so the return to it is queued until
        // that change is over.
        QTimer::singleShot(0, A1, [this] { A1->setFocus(Qt::OtherFocusReason); });
        return;
    }
    A2->setText(cliente->diaPagamento);
    RegraRotulo(A3, cliente->limite);
    RegraRotulo(A4, FormataNumero(cliente->saldo));
    // Must come after A4 is set, because the new balance is computed from its text.
    NovoSaldo();
}

bool Cart::temSaldoLido()
{
    // Sem o saldo lido não há novo saldo a gravar nem limite a conferir: nada se faz agora.
    if (!A4->text().isEmpty())
        return true;
    // Tries the read again but still returns false, even if it succeeds. The user sees the balance
    // first and has to repeat the command.
    CarregaCliente();
    return false;
}

bool Cart::pedeNome()
{
    if (!A1->currentText().isEmpty())
        return true;
    Mensagens::avisa(InformeNome);
    A1->setFocus(Qt::OtherFocusReason);
    return false;
}

void Cart::ConfirmaRecebimento()
{
    if (!pedeNome())
        return;
    // Codigo is filled by a successful save and not cleared afterwards, so a window that holds a
    // code refuses a second payment, even for another customer.
    if (!Codigo->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Este lançamento já foi confirmado."));
        return;
    }
    if (!temSaldoLido())
        return;
    const auto pago = pagoAceito();
    if (!pago) {
        AvisaValorInvalido(A5, QStringLiteral("VLR. PAGO"));
        return;
    }
    Ampulheta::liga();
    // The payment day is adjusted in the label first and read back from it, so the screen and the
    // record carry the same text.
    A2->setText(DiaDePagamento(A2->text()));
    // The new balance is taken from A6, which NovoSaldo updates when A5 loses the focus. An edited
    // amount therefore has to pass through that step before this call.
    const ResultadoPagamento r = RegistraPagamentoCliente(
        {A1->currentText(), A2->text(), *pago, Dinheiro(A6->text()), caixa_}, Relogio::hoje());
    Ampulheta::desliga();
    if (!r.gravado) {
        Mensagens::mostra(r.mensagem);
        return;
    }
    // Set after a successful save only; on failure Codigo stays empty and the user can confirm
    // again.
    Codigo->setText(r.codigoAberto);
    Mensagens::informa(QStringLiteral("Operação realizada com sucesso."));
}

void Cart::ApagaFichaCliente()
{
    if (!pedeNome() || !temSaldoLido())
        return;
    // The new balance, after the amount paid, is what is compared with the limit. With a limit of
    // 500,00, a balance of 500,00 goes on and 500,01 cancels the deletion.
    if (Dinheiro(A6->text()) > Dinheiro(A3->text())) {
        Mensagens::mostra(QStringLiteral("Cliente sem limite. Operação Cancelada."), Mensagens::Botoes::Ok,
                          Mensagens::Icone::Critico, QStringLiteral("Dirija-se ao balcão"));
        return;
    }
    if (!Mensagens::perguntaExclusao(QStringLiteral("Deseja apagar toda a ficha deste Cliente?")))
        return;
    Ampulheta::liga();
    // The leading :: selects the free function; the bare name would find this method, which takes
    // no argument.
    const bool apagou = ::ApagaFichaCliente(A1->currentText());
    Ampulheta::desliga();
    if (!apagou) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    Mensagens::informa(QStringLiteral("Operação realizada com sucesso."));
    // Closes the window because the customer it shows has just been deleted; a failed deletion
    // leaves it open.
    accept();
}

void AbrePagamentoCliente(const QString &caixa, bool apagaDesabilitado, QWidget *pai)
{
    // The window is destroyed when this function ends, so Janelas::abre has to block until it is
    // closed.
    Cart janela(caixa, apagaDesabilitado, pai);
    Janelas::abre(janela);
}
