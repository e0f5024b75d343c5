/*
 * Builds the widgets that the cash-book windows have in common: date and money fields, captions,
 * combo boxes, paged grids and the menu bar with its row of picture buttons. CriaGrade gives the
 * common look, and the other two grid builders call it and then set widths or columns of their
 * own. For the entry grid, FonteLancamentos turns query records into rows through LinhaLancamento,
 * whose cells must keep the order of the titles in CriaGradeLancamentos. Nothing is stored here
 * between calls, and each widget belongs to the Qt parent it is given.
 */
#include "cashbook/camposcaixa.h"

#include "cashbook/lancamentocaixa.h"
#include "common/botaofigura.h"
#include "common/figura.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/grade.h"
#include "common/tela.h"
#include "data/arquivos.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>

namespace {
constexpr quint32 Branco = 0x00FFFFFF;
}

QLineEdit *CriaCampoData(QWidget *pai, const QString &nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    // The space after the semicolon is the blank character. The mask keeps its separators in the
    // text, so an unfilled field reads as "//" and an isEmpty test on it fails.
    c->setInputMask(QStringLiteral("99/99/9999; "));
    return c;
}

QLineEdit *CriaCampoValor(QWidget *pai, const QString &nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->setAlignment(Qt::AlignRight);
    InstalaFiltroValor(c);
    AoSair(c, [c] {
        // Um número fora do campo fica como está: quem grava o recusa com a mensagem.
        if (c->text().trimmed().isEmpty())
            c->setText(FormataMoeda(Moeda()));
        else if (const auto v = LeMostradoNaFaixa(c->text(), FaixaValor))
            c->setText(FormataMoeda(*v));
    });
    return c;
}

QLabel *Rotulo(QWidget *pai, const QString &texto, double esquerda, double topo, double largura,
               Qt::Alignment alinhamento)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    l->setAlignment(alinhamento);
    PoeEmTwips(l, esquerda, topo, largura, 240);
    return l;
}

QLabel *Quadro(QWidget *pai, const QString &nome, quint32 corTexto, Qt::Alignment alinhamento, double esquerda,
               double topo, double largura, double altura)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(alinhamento);
    l->setAutoFillBackground(true);
    l->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    PoeCorFundo(l, CorVB(Branco));
    PoeCorTexto(l, CorVB(corTexto));
    PoeEmTwips(l, esquerda, topo, largura, altura);
    AjustaFonteAoTexto(l);
    return l;
}

QComboBox *CriaLista(QWidget *pai, const QString &nome, bool digitavel)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setEditable(digitavel);
    // Without NoInsert, Enter on a typed text would add it to the list. The completer belongs to
    // the line edit, which exists only after setEditable(true), hence the order and the test.
    c->setInsertPolicy(QComboBox::NoInsert);
    if (digitavel)
        c->setCompleter(nullptr);
    return c;
}

void Esvazia(QComboBox *lista)
{
    // When the index is already -1, this call changes nothing and a text typed by hand would stay,
    // so an editable list has its text cleared separately.
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(QString());
}

GradePaginada *CriaGrade(QWidget *pai, const QStringList &titulos, const QList<double> &largurasTwips)
{
    auto *g = new GradePaginada(pai, titulos);
    g->setFont(Fonte(QStringLiteral("Arial"), 8));
    g->horizontalHeader()->setFont(Fonte(QStringLiteral("Arial"), 8));
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->horizontalHeader()->setHighlightSections(false);
    g->verticalHeader()->setDefaultSectionSize(Twips(240));
    // The loop runs over the widths, not the titles: with an empty list, as CriaGradePorTitulos
    // passes, the columns keep their default width.
    for (int i = 0; i < largurasTwips.size(); ++i)
        g->setColumnWidth(i, Twips(largurasTwips[i]));
    return g;
}

void SoLeitura(QAbstractItemView *grade)
{
    grade->setSelectionMode(QAbstractItemView::NoSelection);
}

GradePaginada *CriaGradePorTitulos(QWidget *pai, const QStringList &titulosComBrancos)
{
    QStringList titulos;
    for (const QString &t : titulosComBrancos)
        titulos << t.trimmed();
    GradePaginada *g = CriaGrade(pai, titulos, {});
    // The grid and its header share the same Arial 8, so these metrics fit the header too. The
    // untrimmed title is measured: " Valor " shows as "Valor" but its column keeps room for both
    // spaces.
    const QFontMetrics m(g->font());
    for (int i = 0; i < titulosComBrancos.size(); ++i)
        g->setColumnWidth(i, m.horizontalAdvance(titulosComBrancos[i]) + Twips(120));
    return g;
}

GradePaginada *CriaGradeLancamentos(QWidget *pai, double larguraPlano)
{
    GradePaginada *g = CriaGrade(pai,
                                 {QStringLiteral("Data"), QStringLiteral("Operação"), QStringLiteral("Nº Doc."),
                                  QStringLiteral("Tipo"), QStringLiteral("Valor"), QStringLiteral("Histórico"),
                                  QStringLiteral("Lançamento"), QStringLiteral("Plano de Contas")},
                                 {1000, 1000, 1000, 1100, 1000, 3800, 1100, larguraPlano});
    g->setObjectName(QStringLiteral("Grid1"));
    // Columns count from zero: 4 is "Valor" and 5 is "Histórico". Moving a title means changing
    // these numbers and the widths as well.
    g->modelo()->alinhaDireita({4});
    // O histórico cede lugar ao valor grande; o valor nunca aparece cortado.
    MantemColunasNaGrade(g, 5, false);
    return g;
}

LinhaGrade LinhaLancamento(const LancamentoCaixa &l)
{
    // The test asks whether a value is present, not whether it differs from zero: a missing value
    // gives an empty cell, a zero is still formatted.
    return LinhaGrade({DataBr(l.data), l.operacao, l.documento, l.tipo, l.valor ? FormataGrade(*l.valor) : QString(),
                       l.historico, l.codigo, l.plano},
                      l.codigo);
}

std::unique_ptr<FonteSql> FonteLancamentos(ConsultaGrade consulta)
{
    // The consulta parameter is a local copy, so a row function set by the caller is replaced here
    // without touching the caller's object. This must precede the move below.
    consulta.linha = [](const QSqlQuery &q) { return LinhaLancamento(LancamentoDaConsulta(q)); };
    auto f = std::make_unique<FonteSql>(AbreArquivo(Arquivo::Caixa), std::move(consulta));
    f->pelaTabela(QStringLiteral("Cada"));
    return f;
}

BarraJanela MontaBarra(QDialog *janela, const QList<BotaoBarra> &botoes, double largura, double altura)
{
    BarraJanela b;
    b.menu = new QMenuBar(janela);
    for (const BotaoBarra &d : botoes) {
        QAction *a = b.menu->addAction(d.legendaMenu);
        a->setObjectName(d.nomeMenu);
        b.entradas << a;
    }
    // Measured once the entries are in, since they decide the height. The window grows by it: with
    // a menu 20 pixels high, the body starts at 20 and keeps its full height.
    const int topoMenu = b.menu->sizeHint().height();
    b.corpo = new QWidget(janela);
    b.corpo->setGeometry(0, topoMenu, Twips(largura), Twips(altura));
    janela->resize(Twips(largura), topoMenu + Twips(altura));
    double esquerda = 120;
    for (const BotaoBarra &d : botoes) {
        // Os botões tomam o foco ao clicar, para que a saída do campo rode antes.
        QPushButton *p = BotaoFigura(b.corpo, d.figura, d.nome, 420);
        p->setAccessibleName(d.legendaMenu.trimmed());
        PoeEmTwips(p, esquerda, 60, 615, 555);
        // The step is the 615 of the button plus a gap of 45, so the buttons start at 120, 780,
        // 1440 and so on. Buttons and entries are appended in the same order, so one index finds
        // both.
        esquerda += 660;
        b.botoes << p;
    }
    b.menu->setGeometry(0, 0, Twips(largura), topoMenu);
    return b;
}

