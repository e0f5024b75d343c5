/*
 * Shared pieces of the account windows: fields, labels, grids and buttons placed in twips, plus
 * the reading that fills the grids. In a search, CamposPeriodo creates the date fields,
 * CompletaPeriodo replaces invalid dates and FiltroDoPeriodo starts the filter. MostraContas then
 * takes the resulting selection, fills the grid and returns the totals, and AvisaLeituraFalha
 * tells the user when the reading failed. Paged grids get their rows from a database source, while
 * the QTableWidget versions hold their own items.
 */
#include "accounts/campos_contas.h"

#include "accounts/conta.h"
#include "common/botaofigura.h"
#include "common/formatos.h"
#include "common/grade.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QStyle>

QLineEdit *CampoData(QWidget *pai)
{
    auto *c = new QLineEdit(pai);
    // In the mask, 0 accepts a digit without requiring it, so the field can be left blank or half
    // typed; the code that reads it must deal with an invalid date. The space after the semicolon
    // is what blank positions show.
    c->setInputMask(QStringLiteral("00/00/0000; "));
    return c;
}

QLabel *Rotulo(QWidget *pai, const QString &texto, double esquerda, double topo)
{
    auto *r = new QLabel(texto, pai);
    r->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    r->move(Twips(esquerda), Twips(topo));
    // Measures the text in the current font, so it has to come after setFont.
    r->adjustSize();
    return r;
}

void PreparaGrade(QTableWidget *grade, const QVector<ColunaGrade> &colunas)
{
    // The columns must exist before titles and widths are given to them.
    grade->setColumnCount(int(colunas.size()));
    QStringList titulos;
    for (const ColunaGrade &c : colunas)
        titulos << c.titulo;
    grade->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < colunas.size(); ++i)
        grade->setColumnWidth(i, Twips(colunas[i].largura));
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setHighlightSections(false);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setWordWrap(false);
    grade->verticalHeader()->setDefaultSectionSize(Twips(240));
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, CorVB(CorAreaGrade));
    grade->setPalette(p);
    grade->setRowCount(0);
    MantemFigurasInteiras(grade);
}

GradePaginada *GradeContas(QWidget *pai, const QVector<ColunaGrade> &colunas)
{
    QStringList titulos;
    for (const ColunaGrade &c : colunas)
        titulos << c.titulo;
    auto *grade = new GradePaginada(pai, titulos);
    for (int i = 0; i < colunas.size(); ++i)
        grade->setColumnWidth(i, Twips(colunas[i].largura));
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setHighlightSections(false);
    grade->setWordWrap(false);
    grade->verticalHeader()->setDefaultSectionSize(Twips(240));
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, CorVB(CorAreaGrade));
    grade->setPalette(p);
    grade->modelo()->alinhaNumerosDireita();
    MantemFigurasInteiras(grade);
    return grade;
}

namespace {
// Gives a row exactly as many cells as the grid has columns: extra texts are cut and missing ones
// become empty. An empty list in a grid of six columns gives six empty cells, which is how BUSPLA
// shows its blank first row.
LinhaGrade LinhaConta(const QStringList &celulas, const QString &chave, int colunas)
{
    LinhaGrade l(celulas.mid(0, colunas), chave);
    while (l.textos.size() < colunas)
        l.textos << QString();
    l.fundo = QColor(Qt::white);
    return l;
}
}

// Works in two steps over the same origin and values: one query counts and sums, then a source
// supplies the rows. The totals therefore cover the whole selection and not just the rows already
// fetched by the grid.
ContasMostradas MostraContas(GradePaginada *grade, const SelecaoContas &s,
                             std::function<QStringList(const Conta &)> celulas, const QString &somas,
                             const QVariantList &valoresDasSomas)
{
    ContasMostradas r;
    Banco b = AbreArquivo(Arquivo::Contas);
    int contadas = 0;
    {
        // The "?" marks of the sums come before those of the origin in the SQL text, so their
        // values are bound first. The enclosing block destroys the query before the connection is
        // moved into the source.
        auto q = b.consulta(QStringLiteral("SELECT count(*), ") + somas + QLatin1Char(' ') + s.origem,
                            valoresDasSomas + s.valores);
        if (!q || !q->next()) {
            // Removes the rows of the previous search, which would otherwise pass for the result
            // of this one.
            grade->modelo()->limpa();
            r.estado = b.bloqueado() ? Leitura::Bloqueada : Leitura::Falhou;
            return r;
        }
        contadas = q->value(0).toInt();
        // Column 0 is the count, so sums start at 1. For "sum(D5), sum(VP)", columns 1 and 2
        // become somas[0] and somas[1]. SQL gives null for a sum over no rows, which becomes zero
        // here.
        for (int i = 1; i < q->record().count(); ++i)
            r.somas << ValorOuZero(q->value(i));
    }
    // Copied into the function below, which can run after this call has ended, when pages are
    // read.
    const int colunas = grade->columnCount();
    // Ordering by rowid after D3 gives accounts due on the same day a fixed order, so reading by
    // pages does not repeat or skip them while the data stays the same.
    auto fonte = std::make_unique<FonteSql>(
        std::move(b), ConsultaGrade{ColunasConta, s.origem, QStringLiteral("ORDER BY D3, rowid"), s.valores,
                                    [celulas = std::move(celulas), colunas](const QSqlQuery &q) {
                                        const Conta c = ContaDaLinha(q);
                                        return LinhaConta(celulas(c), c.codigo, colunas);
                                    }});
    fonte->contagemConhecida(contadas);
    fonte->pelaTabela(QStringLiteral("Cada"));
    // The connection now belongs to the source, so the cause of a failure comes from
    // UltimaFalhaDados and no longer from b.
    if (!grade->modelo()->mostra(std::move(fonte)))
        r.estado = UltimaFalhaDados().tipo == FalhaDados::Tipo::Ocupado ? Leitura::Bloqueada : Leitura::Falhou;
    return r;
}

void AcrescentaLinhaConta(GradePaginada *grade, const QStringList &celulas)
{
    grade->modelo()->acrescenta(LinhaConta(celulas, {}, grade->columnCount()));
}

bool AvisaLeituraFalha(Leitura estado)
{
    if (!LeituraAvisada(estado))
        return false;
    // Turned off before the message, which waits for the user.
    Ampulheta::desliga();
    Mensagens::mostra(MensagemNaoRealizada());
    return true;
}

void CortaGrade(QTableWidget *grade) { grade->setRowCount(0); }

void AcrescentaLinhaConta(QTableWidget *grade, const QStringList &celulas)
{
    QStringList textos = celulas.mid(0, grade->columnCount());
    while (textos.size() < grade->columnCount())
        textos << QString();
    const int r = AcrescentaLinha(grade, textos);
    for (int c = 0; c < grade->columnCount(); ++c) {
        // Alignment is decided from the text of the cell, not from its column, so cells of one
        // column may differ.
        QTableWidgetItem *item = grade->item(r, c);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(Qt::white);
        // Como a grade faz por conta própria: números à direita, texto à esquerda.
        if (LeValor(item->text()))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// A missing value and a zero stay distinct: the first gives an empty cell, the second is
// formatted.
QString ValorNaGrade(const std::optional<Moeda> &valor) { return valor ? FormataGrade(*valor) : QString(); }

void PreparaJanelaConta(QDialog *janela, const QString &titulo, double largura, double altura, bool fixa)
{
    PreparaJanela(janela, titulo, largura, altura, fixa);
    janela->setFont(Fonte(QStringLiteral("Arial"), 8));
}

// Stores the new fields in the caller's own pointers. With esquerda 120, the first field spans 120
// to 1215 and the second 1320 to 2415, so the next control can start at 2520, as in BUSPLA.
void CamposPeriodo(QWidget *pai, double esquerda, double topo, QLineEdit *&A2, QLineEdit *&A3)
{
    Rotulo(pai, QStringLiteral("DATA INICIAL:"), esquerda, topo - 240);
    A2 = CampoData(pai);
    PoeEmTwips(A2, esquerda, topo, 1095, 315);
    Rotulo(pai, QStringLiteral("DATA FINAL:"), esquerda + 1200, topo - 240);
    A3 = CampoData(pai);
    PoeEmTwips(A3, esquerda + 1200, topo, 1095, 315);
}

void CompletaPeriodo(QLineEdit *A2, QLineEdit *A3, const QDate &fim)
{
    CompletaData(A3, fim);
    CompletaData(A2, PrimeiraData);
}

// Sets just the dates and the situation; operation and plan are left for the caller to add before
// building the selection.
FiltroContas FiltroDoPeriodo(const QLineEdit *A2, const QLineEdit *A3, const QString &situacao)
{
    FiltroContas f;
    f.de = DataDoCampo(A2);
    f.ate = DataDoCampo(A3);
    f.situacao = situacao;
    return f;
}

QFrame *Moldura(QWidget *pai, double esquerda, double topo, double largura, double altura)
{
    auto *m = new QFrame(pai);
    m->setFrameShape(QFrame::Box);
    PoeEmTwips(m, esquerda, topo, largura, altura);
    return m;
}

QPushButton *Botao(QWidget *pai, const QString &texto, double esquerda, double topo, double largura, double altura)
{
    auto *b = new QPushButton(texto, pai);
    b->setFocusPolicy(Qt::StrongFocus);
    // A button inside a QDialog is auto-default unless told otherwise, and Enter in a field could
    // then press it.
    b->setAutoDefault(false);
    PoeEmTwips(b, esquerda, topo, largura, altura);
    return b;
}

QPushButton *BotaoVolta(QWidget *pai, double esquerda, double topo)
{
    QPushButton *b = Botao(pai, QStringLiteral("&Volta"), esquerda, topo, 900, 735);
    b->setIcon(FiguraDoEstilo(b->style(), QStyle::SP_DialogCloseButton));
    return b;
}
