/*
 * Gives the register windows their shared frame: a menu, a body holding the controls, and one
 * event filter that watches them. A derived window creates its controls with the helpers, sets the
 * body size and then calls acompanhaCampos, which sets the tab order and installs the filter. From
 * then on the filter offers keys to teclaDaJanela and turns focus changes into colours and calls
 * to aoEntrar and aoSair. The outcome of record searches is kept in buscaFalhou_, which can block
 * later writes.
 */
#include "registers/janelacadastro.h"

#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/preparajanela.h"
#include "common/tela.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

// A barra de botões do alto: quadrados de 600 twips a partir da margem.
const double LadoBotao = 600;
const double LadoFigura = 420;
// The step is the 600 of the button plus a gap of 60.
const double PassoBotao = 660;
const double AlturaCaixa = 315;

}

JanelaCadastro::JanelaCadastro(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint),
      menu_(new QMenuBar(this)), corpo_(new QWidget(this))
{
    PoeFundoJanela(this);
    // Keeps the menu inside the window on every platform, since tamanhoDoCorpo reserves height for
    // it.
    menu_->setNativeMenuBar(false);
}

void JanelaCadastro::tamanhoDoCorpo(double largura, double altura)
{
    // The body starts below the menu, so control positions do not depend on the menu's height,
    // which is added to the window instead.
    const int alturaMenu = menu_->sizeHint().height();
    menu_->setGeometry(0, 0, Twips(largura), alturaMenu);
    corpo_->setGeometry(0, alturaMenu, Twips(largura), Twips(altura));
    setFixedSize(Twips(largura), alturaMenu + Twips(altura));
}

QLabel *JanelaCadastro::legenda(const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, corpo_);
    l->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    PoeEmTwips(l, esquerda, topo, largura, 180);
    return l;
}

QLineEdit *JanelaCadastro::caixaTexto(const QString &nome, double esquerda, double topo, double largura)
{
    auto *c = new QLineEdit(corpo_);
    c->setObjectName(nome);
    PoeEmTwips(c, esquerda, topo, largura, AlturaCaixa);
    return c;
}

QLineEdit *JanelaCadastro::caixaMascara(const QString &nome, const QString &mascara, double esquerda, double topo,
                                        double largura)
{
    QLineEdit *c = caixaTexto(nome, esquerda, topo, largura);
    // Brancos onde não há dígito.
    c->setInputMask(mascara + QStringLiteral("; "));
    return c;
}

QComboBox *JanelaCadastro::listaEditavel(const QString &nome, double esquerda, double topo, double largura)
{
    auto *c = new QComboBox(corpo_);
    c->setObjectName(nome);
    c->setEditable(true);
    // Typing a name that is not listed must not add it to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(15);
    PoeEmTwips(c, esquerda, topo, largura, AlturaCaixa);
    return c;
}

QPushButton *JanelaCadastro::botaoFigura(const QString &nome, QStyle::StandardPixmap figura, const QString &dica,
                                         int posicao, std::function<void()> acao)
{
    QPushButton *b = BotaoFigura(corpo_, figura, nome, LadoFigura);
    b->setToolTip(dica);
    // Position 2 starts at 60 + 2 * 660 = 1380 twips and ends at 1980, leaving 60 before position
    // 3.
    PoeEmTwips(b, 60 + posicao * PassoBotao, 60, LadoBotao, LadoBotao);
    // acao is captured by value because the parameter is gone when the click arrives.
    connect(b, &QPushButton::clicked, this, [acao] { acao(); });
    return b;
}

void JanelaCadastro::entradaDeMenu(const QString &texto, const QString &nome, QPushButton *botao,
                                   std::function<void()> acao)
{
    QAction *a = menu_->addAction(texto);
    a->setObjectName(nome);
    LigaMenuAoBotao(a, botao, std::move(acao));
}

void JanelaCadastro::acompanhaCampos(const QList<QWidget *> &ordem, const QSet<QWidget *> &semEnterTab)
{
    // Call this once the controls exist: findChildren below only reaches those already created,
    // and a later one would miss the filter.
    for (int i = 0; i < ordem.size(); ++i) {
        QWidget *w = ordem.at(i);
        if (i > 0)
            setTabOrder(ordem.at(i - 1), w);
        // Buttons take part in the tab order but stay out of campos_, so they get no field colours
        // and no aoEntrar or aoSair.
        if (qobject_cast<QPushButton *>(w))
            continue;
        campos_.insert(w);
        PintaSemFoco(w);
        if (semEnterTab.contains(w))
            continue;
        // Combo boxes get the auto-complete handler in place of the plain Enter-as-Tab one.
        if (auto *lista = qobject_cast<QComboBox *>(w))
            InstalaAutoCompleta(lista);
        else
            InstalaEnterTab(w);
    }
    // Todos os filhos passam pelo filtro: as teclas da janela valem em qualquer controle.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool JanelaCadastro::avisaSeBuscaFalhou(const Busca<Ficha> &busca)
{
    // Pass successful searches too, since a search that could be read lifts the refusal left by a
    // failed one.
    return buscaFalhou_.guarda(busca.falhou(), busca.mensagem());
}

void JanelaCadastro::completaSaida(QWidget *destino)
{
    QWidget *atual = focusWidget();
    // Moving the focus makes the current field send its FocusOut through eventFilter, where aoSair
    // is called. If destino already has the focus there is no field to finish.
    if (atual && atual != destino && destino->isVisible())
        destino->setFocus(Qt::OtherFocusReason);
}

bool JanelaCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w)
        return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        // A key that is not consumed can climb to the parent widgets, which are filtered too, so
        // teclaDaJanela may see it more than once. It should act only on keys for which it returns
        // true.
        if (teclaDaJanela(k))
            return true;
        break;
    }
    case QEvent::FocusIn: {
        if (!campos_.contains(w))
            break;
        PintaComFoco(w);
        // The colour and aoEntrar apply to any arrival of focus, but the text is selected only
        // when the user brought it, so returning from another window keeps the cursor and
        // selection.
        if (FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
            SelecionaTudoDepois(w);
        aoEntrar(w);
        break;
    }
    case QEvent::FocusOut: {
        // When the focus loss is not the user's doing, the field keeps its colour and aoSair does
        // not run, because the user has not finished with it.
        if (!campos_.contains(w) || !FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
            break;
        PintaSemFoco(w);
        aoSair(w);
        break;
    }
    default:
        break;
    }
    // Focus events are passed on even after being handled, so the control still does its own focus
    // work.
    return QDialog::eventFilter(objeto, evento);
}

void JanelaCadastro::keyPressEvent(QKeyEvent *evento)
{
    // Esc não fecha as janelas de cadastro.
    if (evento->key() == Qt::Key_Escape) {
        // Esc is offered to the window and stops here whatever the answer, because QDialog would
        // close on it.
        teclaDaJanela(evento);
        return;
    }
    QDialog::keyPressEvent(evento);
}

QString Digitos(const QLineEdit *caixa)
{
    QString d;
    // Drops everything but digits: 12345678/0001-95 gives 12345678000195, and a mask with nothing
    // typed gives an empty text.
    for (const QChar c : caixa->text())
        if (c.isDigit())
            d += c;
    return d;
}
