#include "sale/cupom1.h"

#include "common/campos.h"
#include "common/formatos.h"
#include "common/tela.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

cupom1::cupom1(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("cupom1"));
    setWindowTitle(QStringLiteral("Produto não cadastrado"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TamanhoEmTwips(this, 4695, 1500);
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("Digite o valor do produto e tecle enter"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    PoeEmTwips(Label1, 240, 180, 4215, 285);
    Label1->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));

    A5 = new QLineEdit(QStringLiteral("0,00"), this);
    A5->setObjectName(QStringLiteral("A5"));
    PoeEmTwips(A5, 1320, 600, 2055, 435);
    A5->setAlignment(Qt::AlignRight);
    A5->setFont(Fonte(QStringLiteral("Arial"), 12, true));
    A5->installEventFilter(this);
    InstalaValidadorValor(A5);
    AoDigitar(A5, [this](CodigoTecla &codigo) {
        EnterTab(A5, codigo);
        // Esc não passa pelo filtro: fecha a janela sem preço.
        if (codigo != 27)
            FiltraValor(A5->text(), codigo);
    });

    oculto = new QLineEdit(this);
    oculto->setObjectName(QStringLiteral("oculto"));
    PoeEmTwips(oculto, -3000, -3000, 600, 285);
    oculto->installEventFilter(this);

    setTabOrder(A5, oculto);
    CentraForm(this);
    A5->setFocus();
    A5->selectAll();
}

void cupom1::done(int r)
{
    fechando_ = true;
    QDialog::done(r);
}

bool cupom1::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == A5) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            A5->event(evento);   // o campo trata o foco primeiro; a seleção vem depois
            if (FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
                A5->setText(QStringLiteral("0,00"));
            // A seleção é a daqui: o realce da ativação selecionaria de novo depois.
            PoeCorFundo(A5, CorVB(CorCampoComFoco));
            A5->selectAll();
            return true;
        case QEvent::FocusOut:
            A5->event(evento);
            PintaSemFoco(A5);
            if (FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
                precoDeixado();
            return true;
        default:
            break;
        }
    } else if (objeto == oculto && evento->type() == QEvent::KeyPress) {
        // O campo escondido não faz nada, nem com Enter.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        return tecla != Qt::Key_Escape && tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab;
    }
    return QDialog::eventFilter(objeto, evento);
}

void cupom1::precoDeixado()
{
    if (fechando_)
        return;
    const QString texto = A5->text();
    if (texto.isEmpty()) {
        reject();   // sem preço: nada volta à venda
        return;
    }
    // Zero: a janela fica aberta, com o foco fora do preço.
    const auto valor = LeValorMostrado(texto);
    if (valor && valor->zero())
        return;
    // Um texto que não é número (uma vírgula sozinha) ou um preço além do campo não volta à
    // venda: o caixa digita outro aqui mesmo.
    if (!valor || valor->negativo() || !FaixaValor.cabe(*valor)) {
        AvisaValorInvalido(A5, QStringLiteral("Valor do produto"));
        return;
    }
    preco_ = *valor;
    accept();
}
