#include "common/grade.h"

#include "common/figura.h"
#include "common/formatos.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

int AcrescentaLinha(QTableWidget *grade, const QStringList &textos)
{
    const int r = grade->rowCount();
    grade->insertRow(r);
    for (int c = 0; c < textos.size() && c < grade->columnCount(); ++c)
        grade->setItem(r, c, new QTableWidgetItem(textos[c]));
    return r;
}

namespace {

// Um número, um valor ou uma data: o que, cortado, se leria como outro.
bool Figura(const QString &texto)
{
    static const QRegularExpression figura(QStringLiteral("^\\s*-?[0-9][0-9.,/:-]*\\s*$"));
    return figura.match(texto).hasMatch();
}

// A largura que o desenho da célula pede (com as margens do estilo, também as de uma folha de
// estilo) para o texto mais largo da coluna nas linhas à vista (só as figuras, com soFiguras).
// Só elas: numa grade paginada, medir as outras seria ler as páginas todas.
int LarguraDoConteudo(const QTableView *grade, int coluna, bool soFiguras = false)
{
    const QAbstractItemModel *modelo = grade->model();
    const int linhas = modelo->rowCount();
    if (linhas == 0)
        return 0;
    const int altura = std::max(1, grade->verticalHeader()->defaultSectionSize());
    const int primeira = std::max(0, grade->rowAt(0));
    int ultima = grade->rowAt(grade->viewport()->height() - 1);
    if (ultima < 0)
        ultima = std::min(linhas - 1, primeira + grade->viewport()->height() / altura);
    // A medida do próprio desenho da célula: a do texto sozinho pode sair um pixel menor.
    int largura = 0;
    for (int r = primeira; r <= ultima; ++r) {
        const QModelIndex i = modelo->index(r, coluna);
        if (!soFiguras || Figura(i.data().toString()))
            largura = std::max(largura, grade->sizeHintForIndex(i).width());
    }
    return largura == 0 ? 0 : largura + (grade->showGrid() ? 1 : 0);
}

// A largura do título da coluna, sem os brancos que lhe dão a largura desenhada.
int LarguraDoTitulo(const QTableView *grade, int coluna)
{
    const QHeaderView *cabeca = grade->horizontalHeader();
    return cabeca->fontMetrics().horizontalAdvance(grade->model()->headerData(coluna, Qt::Horizontal).toString().trimmed())
        + 4 * grade->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabeca);
}

// As larguras que o ajuste guarda de uma grade: a que cada coluna tem antes dele (a
// desenhada, ou a que o programa ou o usuário lhe deram depois), a que ele pôs e a do texto
// mais largo que a coluna já mostrou (a rolagem não a estreita de novo).
struct LargurasDaGrade {
    QList<int> projeto, postas, vistas;
};

void CabeColunas(QTableView *grade, int elastica, LargurasDaGrade &l)
{
    QList<int> &projeto = l.projeto, &postas = l.postas, &vistas = l.vistas;
    const QAbstractItemModel *modelo = grade->model();
    if (!modelo || elastica < 0 || elastica >= modelo->columnCount())
        return;
    const int n = modelo->columnCount();
    projeto.resize(n, -1);
    postas.resize(n, -1);
    vistas.resize(n, 0);
    for (int c = 0; c < n; ++c)
        if (grade->columnWidth(c) != postas[c])
            projeto[c] = grade->columnWidth(c);
    QList<int> largura(n, 0), folga(n, 0);
    int outras = 0, folgaTotal = 0;
    for (int c = 0; c < n; ++c) {
        if (c == elastica || grade->isColumnHidden(c))
            continue;
        vistas[c] = std::max(vistas[c], LarguraDoConteudo(grade, c));
        largura[c] = std::max(projeto[c], vistas[c]);
        // A coluna mais larga que o título e o que já mostrou pode ceder a diferença.
        folga[c] = std::max(0, largura[c] - std::max(vistas[c], LarguraDoTitulo(grade, c)));
        outras += largura[c];
        folgaTotal += folga[c];
    }
    const int barra = grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade);
    const int cabecalho = grade->verticalHeader()->isVisible() ? grade->verticalHeader()->width() : 0;
    int livre = grade->width() - 2 * grade->frameWidth() - cabecalho - barra - outras;
    // O texto da elástica que não cabe no livre toma a folga das outras, em proporção.
    const int conteudo = LarguraDoConteudo(grade, elastica);
    const int cede = std::min(folgaTotal, std::max(0, conteudo - livre));
    for (int c = 0; c < n && cede > 0; ++c) {
        const int d = int(qint64(folga[c]) * cede / folgaTotal);
        largura[c] -= d;
        livre += d;
    }
    for (int c = 0; c < n; ++c)
        if (c != elastica && !grade->isColumnHidden(c))
            grade->setColumnWidth(c, postas[c] = largura[c]);
    // Com lugar sobrando, a elástica cresce até mostrar o texto que tem; nunca além do livre.
    const int desejada = std::max(projeto[elastica], conteudo);
    grade->setColumnWidth(elastica, postas[elastica] = std::max(LarguraDoTitulo(grade, elastica), std::min(desejada, livre)));
}

void AlargaFiguras(QTableView *grade)
{
    const QAbstractItemModel *modelo = grade->model();
    if (!modelo)
        return;
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (!grade->isColumnHidden(c))
            grade->setColumnWidth(c, std::max(grade->columnWidth(c), LarguraDoConteudo(grade, c, true)));
}

class DelegadoSemBrancos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // O texto que não cabe na coluna nem com o lugar que ela recebeu sai numa fonte menor,
    // inteiro, em vez de cortado com "…". Não abaixo de 60% da fonte da grade, onde já não
    // se leria: o nome comprido numa coluna estreita de uma grade que rola ainda sai cortado.
    void paint(QPainter *pintor, const QStyleOptionViewItem &dada, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem opcao = dada;
        initStyleOption(&opcao, indice);
        const QWidget *grade = opcao.widget;
        const QStyle *estilo = grade ? grade->style() : QApplication::style();
        const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1;
        const int largura = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opcao, grade).width() - 2 * margem;
        QFont fonte = FonteQueCabe(opcao.font, opcao.text, largura);
        const double menor = opcao.font.pointSizeF() * 0.6;
        if (fonte.pointSizeF() > 0 && fonte.pointSizeF() < menor)
            fonte.setPointSizeF(menor);
        if (fonte != opcao.font) {
            opcao.font = fonte;
            opcao.fontMetrics = QFontMetrics(fonte);
        }
        estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, pintor, grade);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->text = SemBrancosNoFim(opcao->text);
    }
};

class ColunasNaGrade : public QObject {
public:
    ColunasNaGrade(QTableView *grade, int elastica) : QObject(grade), grade_(grade), elastica_(elastica)
    {
        MostraSemBrancosNoFim(grade);
        grade->installEventFilter(this);
        QAbstractItemModel *modelo = grade->model();
        connect(modelo, &QAbstractItemModel::modelReset, this, &ColunasNaGrade::agenda);
        connect(modelo, &QAbstractItemModel::rowsInserted, this, &ColunasNaGrade::agenda);
        connect(modelo, &QAbstractItemModel::dataChanged, this, &ColunasNaGrade::agenda);
        // A rolagem traz à vista linhas que ainda não foram medidas.
        connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, &ColunasNaGrade::agenda);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
            ajusta();
        return QObject::eventFilter(alvo, e);
    }

private:
    // Uma medida só depois de uma leva de mudanças: uma linha nova da grade muda cada
    // célula, e as faixas mudam todas as linhas; medir a cada célula custaria a lista inteira.
    void agenda()
    {
        if (agendado_)
            return;
        agendado_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                agendado_ = false;
                ajusta();
            },
            Qt::QueuedConnection);
    }
    // Só a grade à vista: a que se desfaz (já escondida) ainda avisa que o modelo se esvaziou.
    void ajusta()
    {
        if (!grade_ || !grade_->isVisible())
            return;
        if (elastica_ < 0)
            AlargaFiguras(grade_);
        else
            CabeColunas(grade_, elastica_, larguras_);
    }
    QPointer<QTableView> grade_;
    int elastica_;
    LargurasDaGrade larguras_;
    bool agendado_ = false;
};

}

void MostraSemBrancosNoFim(QAbstractItemView *grade)
{
    // Só no lugar do desenho de sempre: um delegado próprio da grade fica.
    if (grade && grade->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        grade->setItemDelegate(new DelegadoSemBrancos(grade));
}

void MantemColunasNaGrade(QTableView *grade, int elastica, bool titulosComBrancos)
{
    if (!grade || !grade->model())
        return;
    // O título completado com brancos é mais largo que a coluna que cedeu: à esquerda ele
    // se lê; centrado, só os brancos apareceriam.
    if (titulosComBrancos)
        grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    new ColunasNaGrade(grade, elastica);
}

void MantemFigurasInteiras(QTableView *grade)
{
    if (grade && grade->model())
        new ColunasNaGrade(grade, -1);
}
