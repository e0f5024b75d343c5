/*
 * Feeds a table view from a source read in pages of 200 rows and keeps at most 16 pages, so
 * scrolling a long list does not fill the memory. The model describes the shown list as pieces
 * (trechos_), each a range of source rows or one added row; removing or cutting rows changes the
 * pieces, not the source. Cell reads go from data through linha to daOrigem, which fetches a
 * missing page. A page that fails is noted there, and its rows leave the list later, from the
 * event loop. mostra starts each list and clears the pieces, pages and failures of the one before.
 */
#include "common/gradepaginada.h"

#include "common/formatos.h"
#include "common/grade.h"
#include "common/mensagens.h"
#include "common/tela.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

QString ConsultaGrade::instrucao() const
{
    return QStringLiteral("SELECT ") + colunas + QLatin1Char(' ') + origem + QLatin1Char(' ') + ordem;
}

FonteSql::FonteSql(Banco banco, ConsultaGrade consulta) : banco_(std::move(banco)), consulta_(std::move(consulta)) {}

std::optional<int> FonteSql::conta()
{
    // A stored count is returned as it is, even 0 or one given by contagemConhecida. A failed
    // count is not stored, so the next call queries again.
    if (contagem_)
        return contagem_;
    // The query is counted from outside, as a subquery, so a GROUP BY that yields 12 groups counts
    // 12 and not the rows of its first group. The order is left out because it does not change the
    // count.
    const auto v = banco_.valor(QStringLiteral("SELECT count(*) FROM (SELECT ") + consulta_.colunas + QLatin1Char(' ')
                                    + consulta_.origem + QLatin1Char(')'),
                                consulta_.valores);
    if (!v)
        return std::nullopt;
    contagem_ = v->toInt();
    return contagem_;
}

std::optional<QList<LinhaGrade>> FonteSql::le(int inicio, int quantas)
{
    // The values bind by position: those of the origin first, then LIMIT and OFFSET, which come
    // last among the "?" in both forms below. Page 3 asks for 200 rows from 600. In the rowid form
    // the order appears twice: inside it picks the window, outside it sorts the rows again, since
    // IN keeps no order.
    QVariantList valores = consulta_.valores;
    valores << quantas << inicio;
    // Pela tabela: a janela escolhe só as linhas (rowid) e as colunas se leem só para elas;
    // as linhas puladas no começo não são lidas por inteiro.
    const QString sql = tabela_.isEmpty()
        ? consulta_.instrucao() + QStringLiteral(" LIMIT ? OFFSET ?")
        : QStringLiteral("SELECT ") + consulta_.colunas + QStringLiteral(" FROM ") + tabela_
            + QStringLiteral(" WHERE rowid IN (SELECT rowid ") + consulta_.origem + QLatin1Char(' ') + consulta_.ordem
            + QStringLiteral(" LIMIT ? OFFSET ?) ") + consulta_.ordem;
    auto q = banco_.consulta(sql, valores);
    if (!q)
        return std::nullopt;
    QList<LinhaGrade> linhas;
    linhas.reserve(quantas);
    while (q->next())
        linhas << consulta_.linha(*q);
    // next() returns false at the end and also on an error, so the end has to be confirmed;
    // otherwise a page read halfway would pass as complete.
    if (!banco_.leuTudo(*q))
        return std::nullopt;
    return linhas;
}

std::optional<QList<LinhaGrade>> FonteFuncao::le(int inicio, int quantas)
{
    QList<LinhaGrade> linhas;
    // A window past the end comes back shorter, or empty, and is not a failure.
    for (int i = inicio; i < linhas_ && i < inicio + quantas; ++i)
        linhas << linha_(i);
    return linhas;
}

ModeloGrade::ModeloGrade(QStringList titulos, QObject *pai) : QAbstractTableModel(pai), titulos_(std::move(titulos)) {}

ModeloGrade::~ModeloGrade() = default;

bool ModeloGrade::mostra(std::unique_ptr<FonteGrade> fonte)
{
    beginResetModel();
    fonte_ = std::move(fonte);
    // No source at all counts as an empty list, which is how limpa works; only a count that failed
    // leaves n without a value.
    const std::optional<int> n = fonte_ ? fonte_->conta() : std::optional<int>(0);
    total_ = n.value_or(0);
    linhas_ = total_;
    trechos_.clear();
    if (total_ > 0)
        trechos_.push_back({0, total_, -1});
    locais_.clear();
    trocas_.clear();
    apagadas_.clear();
    paginas_.clear();
    usoPaginas_.clear();
    naoLidas_.clear();
    aRetirar_.clear();
    avisada_ = false;
    endResetModel();
    if (!n)
        return false;
    // Uma lista que não se lê desde o começo falha aqui, em vez de aparecer em branco.
    if (total_ == 0)
        return true;
    daOrigem(0);
    if (naoLidas_.count(0) == 0)
        return true;
    const FalhaDados falha = falha_;
    // limpa also empties aRetirar_, so the removal already queued by daOrigem finds nothing to do
    // and shows no second message. The failure is registered again afterwards so that it is the
    // last one when the caller asks.
    limpa();
    RegistraFalhaDados(falha);
    return false;
}

void ModeloGrade::limpa() { mostra(nullptr); }

void ModeloGrade::alinhaDireita(const QList<int> &colunas)
{
    for (int c : colunas)
        direita_.insert(c);
}

void ModeloGrade::faixas(std::optional<QColor> fundo, std::optional<QColor> faixa)
{
    fundo_ = fundo;
    faixa_ = faixa;
    if (linhas_ > 0)
        emit dataChanged(index(0, 0), index(linhas_ - 1, columnCount() - 1), {Qt::BackgroundRole});
}

std::pair<int, int> ModeloGrade::localiza(int linha) const
{
    // Walks the pieces adding up their sizes. With [0,10) and [11,1000), shown row 12 gives piece
    // 1, position 2, which is source row 13. Callers check the row first, because {-1, 0} cannot
    // index trechos_.
    int antes = 0;
    for (int t = 0; t < int(trechos_.size()); ++t) {
        const int n = trechos_[t].tamanho();
        if (linha < antes + n)
            return {t, linha - antes};
        antes += n;
    }
    return {-1, 0};
}

int ModeloGrade::origemDe(int linha) const
{
    if (!linhaOk(linha))
        return -1;
    const auto [t, dentro] = localiza(linha);
    return trechos_[t].local >= 0 ? -1 : trechos_[t].inicio + dentro;
}

// Quantas linhas da fonte, antes de 'origem', já não estão no arquivo.
int ModeloGrade::deslocamento(int origem) const
{
    // apagadas_ is sorted, so the position of the first entry not below 'origem' is the count
    // itself.
    return int(std::lower_bound(apagadas_.begin(), apagadas_.end(), origem) - apagadas_.begin());
}

// The reference points into the page cache and holds only until a later call drops that page;
// linha copies the row for this reason.
const LinhaGrade &ModeloGrade::daOrigem(int origem) const
{
    static const LinhaGrade vazia;
    const int p = origem / Pagina;
    auto achada = paginas_.find(p);
    if (achada == paginas_.end()) {
        // A página inteira de uma vez; as linhas apagadas do arquivo depois da contagem
        // não estão mais lá e as seguintes vêm antes.
        const int inicio = p * Pagina;
        const int fim = std::min(inicio + Pagina, total_);
        QList<LinhaGrade> pagina;
        // Turns source positions, fixed when the list was counted, into positions in the file as
        // it is now. With rows 5 and 250 deleted, page 1 (200 to 399) has one deletion before it
        // and one inside, so it reads 199 rows from 199.
        const int apagadasAntes = deslocamento(inicio);
        const int apagadasNela = deslocamento(fim) - apagadasAntes;
        const auto lidas = fonte_ ? fonte_->le(inicio - apagadasAntes, fim - inicio - apagadasNela) : std::nullopt;
        // insert(p).second is true only at the first failure of a page: if it leaves the cache and
        // fails again, it is not queued twice. The failure is copied at once, before another read
        // can replace it.
        if (!lidas && naoLidas_.insert(p).second) {
            falha_ = UltimaFalhaDados();
            aRetirar_.push_back(p);
            // A lista não muda no meio de um desenho: as linhas saem logo depois.
            if (aRetirar_.size() == 1)
                QMetaObject::invokeMethod(
                    const_cast<ModeloGrade *>(this), [this] { const_cast<ModeloGrade *>(this)->retiraNaoLidas(); },
                    Qt::QueuedConnection);
        }
        int k = 0;
        // Each source row of the page gets an entry, blank when it was deleted, when the read
        // failed or when the source gave fewer rows. That keeps the index origem - p * Pagina
        // right for the rows after it.
        for (int o = inicio; o < fim; ++o) {
            if (std::binary_search(apagadas_.begin(), apagadas_.end(), o) || !lidas || k >= lidas->size())
                pagina << LinhaGrade{};
            else
                pagina << lidas->at(k++);
        }
        // Só as páginas vistas por último ficam guardadas: a memória não cresce com a rolagem.
        if (int(usoPaginas_.size()) >= PaginasGuardadas) {
            // usoPaginas_ goes from the least to the most recently used page and holds the same
            // pages as paginas_; both must change together.
            paginas_.erase(usoPaginas_.front());
            usoPaginas_.erase(usoPaginas_.begin());
        }
        achada = paginas_.emplace(p, std::move(pagina)).first;
        usoPaginas_.push_back(p);
    } else if (usoPaginas_.back() != p) {
        usoPaginas_.erase(std::find(usoPaginas_.begin(), usoPaginas_.end(), p));
        usoPaginas_.push_back(p);
    }
    const int i = origem - p * Pagina;
    return i < achada->second.size() ? achada->second.at(i) : vazia;
}

bool ModeloGrade::lida(int linha) const
{
    const int origem = origemDe(linha);
    if (origem < 0)
        return linhaOk(linha);
    // Called for its effect: it reads the page if it is not cached, so that naoLidas_ can answer
    // for it.
    daOrigem(origem);
    return naoLidas_.count(origem / Pagina) == 0;
}

void ModeloGrade::retiraNaoLidas()
{
    // Empty when mostra ran after this call was queued; the failed pages belonged to the previous
    // list.
    if (aRetirar_.empty())
        return;
    // Da última para a primeira: as linhas de antes não mudam de lugar.
    std::sort(aRetirar_.rbegin(), aRetirar_.rend());
    for (int p : aRetirar_)
        retiraDaOrigem(p * Pagina, std::min((p + 1) * Pagina, total_));
    aRetirar_.clear();
    if (avisada_)
        return;
    // Set before the box is shown, so that a call arriving while it is open does not open another.
    avisada_ = true;
    Ampulheta::desliga();
    Mensagens::mostra(MensagemNaoRealizada(falha_));
}

void ModeloGrade::retiraDaOrigem(int de, int ate)
{
    // A lista segue a ordem da fonte: as linhas mostradas da faixa estão juntas.
    int antes = 0;
    int primeira = -1;
    int ultima = -1;
    std::vector<Trecho> ficam;
    // Cuts [de, ate) out of each source piece and keeps what is left on either side. With [0,10)
    // and [11,1000), removing 400 to 599 gives shown rows 399 to 598 and leaves [0,10), [11,400)
    // and [600,1000). trechos_ itself changes only after beginRemoveRows, as Qt requires.
    for (const Trecho &t : trechos_) {
        if (t.local >= 0 || t.fim <= de || t.inicio >= ate) {
            ficam.push_back(t);
        } else {
            const int i = std::max(t.inicio, de);
            const int f = std::min(t.fim, ate);
            if (primeira < 0)
                primeira = antes + i - t.inicio;
            ultima = antes + f - t.inicio - 1;
            if (t.inicio < i)
                ficam.push_back({t.inicio, i, -1});
            if (f < t.fim)
                ficam.push_back({f, t.fim, -1});
        }
        antes += t.tamanho();
    }
    if (primeira < 0)
        return;
    beginRemoveRows({}, primeira, ultima);
    trechos_ = std::move(ficam);
    linhas_ -= ultima - primeira + 1;
    endRemoveRows();
}

LinhaGrade ModeloGrade::linha(int linha) const
{
    if (!linhaOk(linha))
        return {};
    const auto [t, dentro] = localiza(linha);
    const Trecho &tr = trechos_[t];
    if (tr.local >= 0)
        return locais_.at(tr.local);
    LinhaGrade l = daOrigem(tr.inicio + dentro);
    // trocas_ is sorted by source row and then column, so the changes of this row are together.
    // They are applied to the copy at each read, which lets them outlive the cached page. The size
    // check keeps a blank row from being indexed past its end.
    for (auto i = trocas_.lower_bound({tr.inicio + dentro, 0}); i != trocas_.end() && i->first.first == tr.inicio + dentro;
         ++i)
        if (i->first.second < l.textos.size())
            l.textos[i->first.second] = i->second;
    return l;
}

void ModeloGrade::trocaTexto(int linha, int coluna, const QString &texto)
{
    if (!linhaOk(linha) || coluna < 0 || coluna >= columnCount())
        return;
    const auto [t, dentro] = localiza(linha);
    const Trecho &tr = trechos_[t];
    // An added row lives in locais_ and is changed in place, growing up to the column if needed. A
    // source row's text goes to trocas_, since its page may be dropped and read again.
    if (tr.local >= 0) {
        QStringList &textos = locais_[tr.local].textos;
        while (textos.size() <= coluna)
            textos << QString();
        textos[coluna] = texto;
    } else {
        trocas_[{tr.inicio + dentro, coluna}] = texto;
    }
    emit dataChanged(index(linha, coluna), index(linha, coluna));
}

QColor ModeloGrade::fundo(int linha) const { return data(index(linha, 0), Qt::BackgroundRole).value<QColor>(); }

void ModeloGrade::retira(int linha)
{
    if (!linhaOk(linha))
        return;
    beginRemoveRows({}, linha, linha);
    const auto [t, dentro] = localiza(linha);
    Trecho tr = trechos_[t];
    trechos_.erase(trechos_.begin() + t);
    // A source piece splits around the row: taking row 4 out of [0,10) leaves [0,4) and [5,10).
    // Both halves go in at the same position, the later one first, so they end up in order. An
    // added row only loses its piece; its entry stays in locais_, because the other pieces point
    // there by index.
    if (tr.local < 0) {
        const Trecho depois{tr.inicio + dentro + 1, tr.fim, -1};
        const Trecho antes{tr.inicio, tr.inicio + dentro, -1};
        if (depois.tamanho() > 0)
            trechos_.insert(trechos_.begin() + t, depois);
        if (antes.tamanho() > 0)
            trechos_.insert(trechos_.begin() + t, antes);
    }
    --linhas_;
    endRemoveRows();
}

void ModeloGrade::corta(int linhas)
{
    linhas = std::max(linhas, 0);
    if (linhas >= linhas_)
        return;
    beginRemoveRows({}, linhas, linhas_ - 1);
    if (linhas == 0) {
        trechos_.clear();
    } else {
        // Finds the first row that goes. At position 0 its whole piece goes, as with an added row;
        // otherwise the piece is shortened. With [0,10) and [11,1000), cutting to 50 finds
        // position 40 in the second, which becomes [11,51): 10 + 40 rows.
        const auto [t, dentro] = localiza(linhas);
        trechos_.resize(t + 1);
        if (dentro == 0)
            trechos_.pop_back();
        else
            trechos_.back().fim = trechos_.back().inicio + dentro;
    }
    linhas_ = linhas;
    endRemoveRows();
}

int ModeloGrade::acrescenta(const LinhaGrade &l)
{
    beginInsertRows({}, linhas_, linhas_);
    locais_ << l;
    trechos_.push_back({0, 0, int(locais_.size() - 1)});
    ++linhas_;
    endInsertRows();
    return linhas_ - 1;
}

void ModeloGrade::apagadaNaOrigem(int origem)
{
    if (origem < 0 || origem >= total_ || std::binary_search(apagadas_.begin(), apagadas_.end(), origem))
        return;
    // Only later reads are affected: total_ and the shown list stay the same, and the row leaves
    // the grid through retira. Source numbers do not change either, so origemDe keeps its meaning.
    apagadas_.insert(std::lower_bound(apagadas_.begin(), apagadas_.end(), origem), origem);
    // As páginas guardadas já têm as linhas nos lugares certos; as que faltam lerão
    // o arquivo com o deslocamento novo.
}

int ModeloGrade::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloGrade::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(titulos_.size()); }

QVariant ModeloGrade::data(const QModelIndex &i, int papel) const
{
    if (!i.isValid() || !linhaOk(i.row()))
        return {};
    switch (papel) {
    case Qt::DisplayRole:
        return linha(i.row()).textos.value(i.column());
    case Qt::TextAlignmentRole:
        // A column marked with alinhaDireita is settled without reading the row; the number test
        // needs its text.
        if (direita_.contains(i.column()) || (numerosDireita_ && LeValor(linha(i.row()).textos.value(i.column()))))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole: {
        if (const auto cor = linha(i.row()).fundo)
            return *cor;
        // The row's own colour comes first. Stripes follow the shown position, not the source row,
        // so they still alternate after a removal, and they need faixa_ to be set even for the
        // even rows.
        const std::optional<QColor> &cor = i.row() % 2 == 0 ? fundo_ : faixa_;
        if (faixa_ && cor)
            return *cor;
        return {};
    }
    case Qt::ForegroundRole:
        if (const auto cor = linha(i.row()).letra)
            return *cor;
        return {};
    default:
        return {};
    }
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (papel != Qt::DisplayRole || o != Qt::Horizontal)
        return {};
    return titulos_.value(secao);
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex &i) const
{
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

namespace {

class TeclasDaGrade : public QObject {
public:
    explicit TeclasDaGrade(QTableView *vista) : QObject(vista), vista_(vista) { vista->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !vista_->model())
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        // Ctrl and the keypad flag are accepted; with Shift or Alt the key goes on to the view's
        // own handling.
        if ((k->key() != Qt::Key_Home && k->key() != Qt::Key_End)
            || (k->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)))
            return false;
        const int linhas = vista_->model()->rowCount();
        if (linhas == 0)
            return false;
        const QModelIndex atual = vista_->currentIndex();
        const QModelIndex alvo =
            vista_->model()->index(k->key() == Qt::Key_End ? linhas - 1 : 0, atual.isValid() ? atual.column() : 0);
        // The column is kept, or is the first when there is no current cell. The explicit scrollTo
        // covers a view with auto scroll off, where changing the current cell does not scroll.
        vista_->setCurrentIndex(alvo);
        vista_->scrollTo(alvo);
        return true;
    }

private:
    QTableView *vista_;
};

}

void RegrasDaVistaPaginada(QTableView *vista)
{
    // The view is the parent and destroys the filter with it. The view must already have its
    // model: the connection below is made to that model and does not follow a later setModel.
    new TeclasDaGrade(vista);
    MostraSemBrancosNoFim(vista);
    QObject::connect(vista->model(), &QAbstractItemModel::modelReset, vista, [vista] {
        vista->verticalScrollBar()->setValue(0);
        vista->horizontalScrollBar()->setValue(0);
    });
}

GradePaginada::GradePaginada(QWidget *pai, const QStringList &titulos)
    : QTableView(pai), modelo_(new ModeloGrade(titulos, this))
{
    setModel(modelo_);
    RegrasDaVistaPaginada(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && modelo_->lida(i.row()))
            emit escolhida(i.row());
    });
}

void GradePaginada::setCurrentCell(int linha, int coluna)
{
    // A negative row or column clears the current cell; one past the end does too, since the model
    // then returns an invalid index.
    if (linha < 0 || coluna < 0)
        setCurrentIndex(QModelIndex());
    else
        setCurrentIndex(modelo_->index(linha, coluna));
}

QString GradePaginada::titulo(int coluna) const
{
    return modelo_->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
}

void GradePaginada::zebra(quint32 corFaixa)
{
    modelo_->faixas(palette().color(QPalette::Base), CorVB(corFaixa));
    // A linha atual muda sem rolar: a lista continua mostrando o começo.
    const bool rola = hasAutoScroll();
    setAutoScroll(false);
    // Needs the rows already in place: on an empty list only the colours are set, and a later
    // mostra resets the model and drops the current cell, while the stripes stay.
    if (rowCount() > 0 && columnCount() > 0)
        setCurrentCell(rowCount() - 1, columnCount() - 1);
    setAutoScroll(rola);
}

void GradePaginada::keyPressEvent(QKeyEvent *e)
{
    // With a current row, Enter stops here even when that row could not be read: nothing is
    // emitted and the base class does not see the key.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        if (modelo_->lida(currentIndex().row()))
            emit escolhida(currentIndex().row());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}
