#include "cashbook/camposcaixa.h"

#include "cashbook/lancamentocaixa.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/tela.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace {

constexpr quint32 Amarelo = 0x00C0FFFF;
constexpr quint32 Branco = 0x00FFFFFF;

class FiltroFoco : public QObject {
    Q_OBJECT
public:
    explicit FiltroFoco(QWidget *campo) : QObject(campo) { campo->installEventFilter(this); }
    QList<std::function<void(const QFocusEvent *)>> entrando, saindo;

    static FiltroFoco *de(QWidget *campo)
    {
        auto *f = campo->findChild<FiltroFoco *>(QString(), Qt::FindDirectChildrenOnly);
        return f ? f : new FiltroFoco(campo);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            for (const auto &t : std::as_const(entrando))
                t(static_cast<QFocusEvent *>(e));
        else if (e->type() == QEvent::FocusOut)
            for (const auto &t : std::as_const(saindo))
                t(static_cast<QFocusEvent *>(e));
        return false;
    }
};

QLineEdit *EdicaoDe(QWidget *campo)
{
    if (auto *l = qobject_cast<QLineEdit *>(campo))
        return l;
    if (auto *c = qobject_cast<QComboBox *>(campo))
        return c->lineEdit();
    return nullptr;
}

}

void PoeFundoJanela(QWidget *janela)
{
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, CorVB(0x00E0E0E0));
    janela->setPalette(p);
    janela->setAutoFillBackground(true);
}

void RealcaAoFocar(QWidget *campo)
{
    PoeCorFundo(campo, CorVB(Branco));
    FiltroFoco *f = FiltroFoco::de(campo);
    f->entrando << [campo](const QFocusEvent *) {
        PoeCorFundo(campo, CorVB(Amarelo));
        if (QLineEdit *l = EdicaoDe(campo))
            QTimer::singleShot(0, l, [l] { l->selectAll(); });
    };
    f->saindo << [campo](const QFocusEvent *) { PoeCorFundo(campo, CorVB(Branco)); };
}

void AoEntrar(QWidget *campo, std::function<void()> tratador)
{
    FiltroFoco::de(campo)->entrando << [t = std::move(tratador)](const QFocusEvent *e) {
        if (FocoDeUsuario(e))
            t();
    };
}

void AoSair(QWidget *campo, std::function<void()> tratador)
{
    FiltroFoco::de(campo)->saindo << [t = std::move(tratador)](const QFocusEvent *e) {
        if (FocoDeUsuario(e))
            t();
    };
}

QLineEdit *CriaCampoData(QWidget *pai, const QString &nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->setInputMask(QStringLiteral("99/99/9999; "));
    return c;
}

QDate CorrigeData(QLineEdit *campo, const QDate &substituta)
{
    const QDate d = DataDoCampo(campo);
    if (d.isValid())
        return d;
    PoeData(campo, substituta);
    return substituta;
}

QLineEdit *CriaCampoValor(QWidget *pai, const QString &nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->setAlignment(Qt::AlignRight);
    InstalaFiltroValor(c);
    AoSair(c, [c] {
        const auto v = LeValor(c->text());
        c->setText(FormataMoeda(v.value_or(Moeda())));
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
    return l;
}

QComboBox *CriaLista(QWidget *pai, const QString &nome, bool digitavel)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setEditable(digitavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    if (digitavel)
        c->setCompleter(nullptr);
    return c;
}

void Esvazia(QComboBox *lista)
{
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(QString());
}

QTableWidget *CriaGrade(QWidget *pai, const QStringList &titulos, const QList<double> &largurasTwips)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setFont(Fonte(QStringLiteral("Arial"), 8));
    g->horizontalHeader()->setFont(Fonte(QStringLiteral("Arial"), 8));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->horizontalHeader()->setHighlightSections(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(Twips(240));
    for (int i = 0; i < largurasTwips.size(); ++i)
        g->setColumnWidth(i, Twips(largurasTwips[i]));
    DefineFixas(g, 0, 0);
    return g;
}

void AcrescentaLinhaCaixa(QTableWidget *grade, const QStringList &textos)
{
    const int r = grade->rowCount();
    grade->insertRow(r);
    for (int c = 0; c < textos.size() && c < grade->columnCount(); ++c)
        grade->setItem(r, c, new QTableWidgetItem(textos[c]));
}

void SoLeitura(QTableWidget *grade)
{
    grade->setSelectionMode(QAbstractItemView::NoSelection);
}

QTableWidget *CriaGradePorTitulos(QWidget *pai, const QStringList &titulosComBrancos)
{
    QStringList titulos;
    for (const QString &t : titulosComBrancos)
        titulos << t.trimmed();
    QTableWidget *g = CriaGrade(pai, titulos, {});
    const QFontMetrics m(g->font());
    for (int i = 0; i < titulosComBrancos.size(); ++i)
        g->setColumnWidth(i, m.horizontalAdvance(titulosComBrancos[i]) + Twips(120));
    return g;
}

QTableWidget *CriaGradeLancamentos(QWidget *pai, double larguraPlano)
{
    QTableWidget *g = CriaGrade(pai,
                                {QStringLiteral("Data"), QStringLiteral("Operação"), QStringLiteral("Nº Doc."),
                                 QStringLiteral("Tipo"), QStringLiteral("Valor"), QStringLiteral("Histórico"),
                                 QStringLiteral("Lançamento"), QStringLiteral("Plano de Contas")},
                                {1000, 1000, 1000, 1100, 1000, 3800, 1100, larguraPlano});
    g->setObjectName(QStringLiteral("Grid1"));
    return g;
}

void AcrescentaLancamento(QTableWidget *grade, const LancamentoCaixa &l)
{
    AcrescentaLinhaCaixa(grade, {DataBr(l.data), l.operacao, l.documento, l.tipo, l.valor ? FormataGrade(*l.valor) : QString(),
                            l.historico, l.codigo, l.plano});
    grade->item(grade->rowCount() - 1, 4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    const int topoMenu = b.menu->sizeHint().height();
    b.corpo = new QWidget(janela);
    b.corpo->setGeometry(0, topoMenu, Twips(largura), Twips(altura));
    janela->resize(Twips(largura), topoMenu + Twips(altura));
    double esquerda = 120;
    for (const BotaoBarra &d : botoes) {
        auto *p = new QPushButton(b.corpo);
        p->setObjectName(d.nome);
        p->setIcon(janela->style()->standardIcon(d.figura));
        p->setIconSize(QSize(Twips(420), Twips(420)));
        p->setAccessibleName(d.legendaMenu.trimmed());
        // Os botões tomam o foco ao clicar, para que a saída do campo rode antes.
        p->setFocusPolicy(Qt::StrongFocus);
        p->setAutoDefault(false);
        PoeEmTwips(p, esquerda, 60, 615, 555);
        esquerda += 660;
        b.botoes << p;
    }
    b.menu->setGeometry(0, 0, Twips(largura), topoMenu);
    return b;
}

#include "camposcaixa.moc"
