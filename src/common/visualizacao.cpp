/*
 * Shows a laid-out report on screen page by page, with zoom and printing, and reports progress
 * while a long report is being made. Navigation and zoom only change the current page or the scale
 * and ask the sheet to repaint. The drawing happens in the sheet's paint event, which asks the
 * dialog for the page image; that in turn comes from a recorded picture of the page. Picture and
 * image are each kept for one page, so repainting or scrolling redraws nothing until the page, the
 * scale or the screen's pixel ratio changes.
 */
#include "common/visualizacao.h"

#include "common/janelas.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

AndamentoRelatorio::AndamentoRelatorio(int linhas, QString acao) : linhas_(linhas), acao_(std::move(acao))
{
    desde_.start();
}

AndamentoRelatorio::~AndamentoRelatorio() = default;

// The returned function holds this object's pointer, so the object must outlive every use of it.
ProgressoRelatorio AndamentoRelatorio::progresso()
{
    return [this](int numero, int linhasFeitas) { pagina(numero, linhasFeitas); };
}

// Nothing appears during the first second, so a short report never flashes a window. The first
// page reported after that opens it and fills it at once; later calls less than 100 ms after the
// last repaint are dropped.
void AndamentoRelatorio::pagina(int numero, int linhasFeitas)
{
    if (!janela_) {
        if (desde_.elapsed() < 1000)
            return;
        // Sem cancelar: o relatório vai até o fim, como a ampulheta promete.
        janela_ = std::make_unique<QProgressDialog>(QApplication::activeWindow());
        janela_->setWindowTitle(QStringLiteral("Relatório"));
        janela_->setCancelButton(nullptr);
        janela_->setMinimumDuration(0);
        // At least 1, because a range of 0 to 0 would turn the bar into a busy indicator.
        janela_->setRange(0, qMax(1, linhas_));
        janela_->setAttribute(Qt::WA_ShowWithoutActivating);
        janela_->show();
        tela_.start();
    } else if (tela_.elapsed() < 100) {
        return;
    }
    // acao_ is a template whose %1 receives the page number.
    janela_->setLabelText(acao_.arg(numero));
    janela_->setValue(qMin(linhasFeitas, qMax(1, linhas_)));
    // Só a pintura: as teclas e os cliques esperam o relatório, como sob a ampulheta.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted after painting, so the 100 ms count from the end of the repaint.
    tela_.restart();
}

namespace {

// O papel na tela: a página da visualização, desenhada da figura gravada.
class Folha : public QWidget {
public:
    explicit Folha(VisualizacaoRelatorio *visualizacao) : visualizacao_(visualizacao)
    {
        // Qt no longer clears the background, so paintEvent must fill the whole exposed area
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Margin around the paper on each side; mudaEscala and ajusta count it twice per dimension.
    static constexpr int Borda = 12;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), palette().color(QPalette::Dark));
        const QImage &pagina = visualizacao_->imagemDaPagina();
        // Size in logical pixels: an image 1600 pixels wide at ratio 2 covers 800 here.
        const QRectF papel(QPointF(Borda, Borda), pagina.deviceIndependentSize());
        p.fillRect(papel.translated(3, 3), Qt::black);
        p.drawImage(papel.topLeft(), pagina);
    }

private:
    VisualizacaoRelatorio *visualizacao_;
};

QAction *Acao(QToolBar *barra, const QString &texto, QStyle::StandardPixmap figura, const QKeySequence &tecla)
{
    QAction *a = barra->addAction(texto);
    // SP_CustomBase stands for "no icon" in this helper.
    if (figura != QStyle::SP_CustomBase)
        a->setIcon(barra->style()->standardIcon(figura));
    a->setShortcut(tecla);
    a->setToolTip(texto);
    return a;
}

}

// Takes over the laid-out pages but only refers to the printer, which must outlive the dialog.
// imprimir does the printing and returns whether it succeeded.
VisualizacaoRelatorio::VisualizacaoRelatorio(const QString &titulo, std::unique_ptr<PaginasRelatorio> dispostas,
                                             QPrinter &impressora, std::function<bool()> imprimir, QWidget *pai)
    : QDialog(pai), paginas_(std::move(dispostas)), impressora_(impressora), imprimir_(std::move(imprimir))
{
    setWindowTitle(titulo);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Primeira = Acao(barra, QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward, QKeySequence(Qt::CTRL | Qt::Key_Home));
    Anterior = Acao(barra, QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp));
    numero_ = new QSpinBox(this);
    numero_->setObjectName(QStringLiteral("numero"));
    numero_->setRange(1, qMax(1, paginas_->quantas()));
    // The value changes only when typing ends; otherwise typing 120 would go through pages 1 and
    // 12 first.
    numero_->setKeyboardTracking(false);
    barra->addWidget(numero_);
    total_ = new QLabel(QStringLiteral(" de %1 ").arg(paginas_->quantas()), this);
    barra->addWidget(total_);
    Proxima = Acao(barra, QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown));
    Ultima = Acao(barra, QStringLiteral("Última"), QStyle::SP_MediaSkipForward, QKeySequence(Qt::CTRL | Qt::Key_End));
    barra->addSeparator();
    Afasta = Acao(barra, QStringLiteral("Afastar"), QStyle::SP_CustomBase, QKeySequence(Qt::CTRL | Qt::Key_Minus));
    Aproxima = Acao(barra, QStringLiteral("Aproximar"), QStyle::SP_CustomBase, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    Largura = Acao(barra, QStringLiteral("Largura da página"), QStyle::SP_CustomBase, QKeySequence());
    Inteira = Acao(barra, QStringLiteral("Página inteira"), QStyle::SP_CustomBase, QKeySequence());
    barra->addSeparator();
    Imprime = Acao(barra, QStringLiteral("Imprimir"), QStyle::SP_CustomBase, QKeySequence(Qt::CTRL | Qt::Key_P));

    rolagem_ = new QScrollArea(this);
    rolagem_->setBackgroundRole(QPalette::Dark);
    rolagem_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    folha_ = new Folha(this);
    rolagem_->setWidget(folha_);
    rolagem_->setFocusPolicy(Qt::StrongFocus);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(barra);
    coluna->addWidget(rolagem_, 1);

    connect(Primeira, &QAction::triggered, this, [this] { vaiPara(0); });
    connect(Anterior, &QAction::triggered, this, [this] { vaiPara(atual_ - 1); });
    connect(Proxima, &QAction::triggered, this, [this] { vaiPara(atual_ + 1); });
    connect(Ultima, &QAction::triggered, this, [this] { vaiPara(paginas() - 1); });
    connect(numero_, &QSpinBox::valueChanged, this, [this](int n) { vaiPara(n - 1); });
    // Leaving the fit mode first keeps the next window resize from undoing the chosen zoom.
    connect(Aproxima, &QAction::triggered, this, [this] { ajuste_ = Ajuste::Livre; mudaEscala(escala_ * 1.25); });
    connect(Afasta, &QAction::triggered, this, [this] { ajuste_ = Ajuste::Livre; mudaEscala(escala_ / 1.25); });
    connect(Largura, &QAction::triggered, this, [this] { ajusta(Ajuste::Largura); });
    connect(Inteira, &QAction::triggered, this, [this] { ajusta(Ajuste::Pagina); });
    connect(Imprime, &QAction::triggered, this, [this] { imprime(); });
    rolagem_->setFocus();
    mostra();
}

VisualizacaoRelatorio::~VisualizacaoRelatorio() = default;

int VisualizacaoRelatorio::paginas() const { return paginas_->quantas(); }

int VisualizacaoRelatorio::atual() const { return atual_; }

void VisualizacaoRelatorio::vaiPara(int n)
{
    // Clamping lets the buttons pass atual_ - 1 or atual_ + 1 unchecked; an empty report stays at
    // 0.
    n = qBound(0, n, qMax(0, paginas() - 1));
    if (n == atual_)
        return;
    atual_ = n;
    mostra();
    rolagem_->verticalScrollBar()->setValue(0);
}

// Records the current page only when it differs from the one held, and counts each recording in
// desenhadas_. The reference shows another page's content once the page changes and this runs
// again.
const QPicture &VisualizacaoRelatorio::figura()
{
    if (paginaDaFigura_ != atual_) {
        // Só a página da tela fica guardada: a de antes sai antes de a nova se desenhar.
        figura_ = QPicture();
        figura_ = GravaPagina(*paginas_, atual_);
        paginaDaFigura_ = atual_;
        ++desenhadas_;
    }
    return figura_;
}

const QImage &VisualizacaoRelatorio::imagemDaPagina()
{
    const qreal dpr = folha_->devicePixelRatioF();
    // The key includes the pixel ratio, so moving the window to a denser screen redraws the page
    // sharply.
    if (imagemDaPagina_.isNull() || paginaDaImagem_ != atual_ || escalaDaImagem_ != escala_ * dpr) {
        // A figura se desenha numa imagem do tamanho da tela: o texto gravado sai no
        // tamanho do papel, qualquer que seja o aparelho da janela.
        const QPicture &pagina = figura();
        const QRect todo = paginas_->papel().fullRectPixels(paginas_->resolucao());
        const QRect util = paginas_->papel().paintRectPixels(paginas_->resolucao());
        // Frees the old image before the new one is allocated, so two large images are not held
        // together.
        imagemDaPagina_ = QImage();
        QImage imagem(tamanhoDoPapel() * dpr, QImage::Format_RGB32);
        imagem.setDevicePixelRatio(dpr);
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        p.scale(escala_, escala_);
        // The picture's origin is the printable area, so it is shifted by the margin. Being
        // applied after the scale, the shift is in report dots: 100 dots at scale 0.5 move it 50
        // pixels.
        p.translate(util.topLeft() - todo.topLeft());
        p.drawPicture(0, 0, pagina);
        p.end();
        imagemDaPagina_ = imagem;
        paginaDaImagem_ = atual_;
        escalaDaImagem_ = escala_ * dpr;
    }
    return imagemDaPagina_;
}

QImage VisualizacaoRelatorio::imagem() { return folha_->grab().toImage(); }

QSize VisualizacaoRelatorio::tamanhoDoPapel() const
{
    const QRect todo = paginas_->papel().fullRectPixels(paginas_->resolucao());
    // Rounded up so that a fraction of a pixel does not cut the paper's edge: 4960 dots at 0.16
    // give 793.6, hence 794.
    return QSize(int(std::ceil(todo.width() * escala_)), int(std::ceil(todo.height() * escala_)));
}

void VisualizacaoRelatorio::mostra()
{
    // Without the block, setValue would emit valueChanged and call vaiPara again from inside the
    // update.
    const QSignalBlocker bloqueio(numero_);
    numero_->setValue(atual_ + 1);
    Primeira->setEnabled(atual_ > 0);
    Anterior->setEnabled(atual_ > 0);
    Proxima->setEnabled(atual_ + 1 < paginas());
    Ultima->setEnabled(atual_ + 1 < paginas());
    folha_->update();
}

// escala_ is screen pixels per report dot. With a 96 dpi screen and a 600 dpi report the natural
// scale is 0.16, so the limits are 0.016 and 0.48. The sheet is resized here, which makes the
// scroll area follow; ajuste_ is left to the callers.
void VisualizacaoRelatorio::mudaEscala(double escala)
{
    // Entre um décimo do papel na tela e três vezes o tamanho dele.
    const double natural = double(logicalDpiX()) / paginas_->resolucao();
    escala_ = qBound(natural / 10, escala, natural * 3);
    folha_->resize(tamanhoDoPapel() + QSize(2 * Folha::Borda, 2 * Folha::Borda));
    folha_->update();
}

void VisualizacaoRelatorio::ajusta(Ajuste a)
{
    ajuste_ = a;
    const QRect todo = paginas_->papel().fullRectPixels(paginas_->resolucao());
    const QSize livre = rolagem_->viewport()->size() - QSize(2 * Folha::Borda, 2 * Folha::Borda);
    const int barra = rolagem_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Avoids dividing by a zero width or height below.
    if (todo.isEmpty())
        return;
    // Fitting the width sets aside room for the vertical scroll bar, whose appearance would
    // otherwise narrow the view. A 1024-pixel viewport less 24 of border and a 16-pixel bar leaves
    // 984 for the paper.
    double escala = double(livre.width() - (a == Ajuste::Largura ? barra : 0)) / todo.width();
    if (a == Ajuste::Pagina)
        escala = qMin(escala, double(livre.height()) / todo.height());
    mudaEscala(escala);
}

void VisualizacaoRelatorio::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (ajuste_ != Ajuste::Livre)
        ajusta(ajuste_);
}

void VisualizacaoRelatorio::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The fit is computed again on showing, when the viewport has its laid-out size; in free zoom
    // the scale is kept.
    if (ajuste_ != Ajuste::Livre)
        ajusta(ajuste_);
}

bool VisualizacaoRelatorio::imprime()
{
    QPrintDialog dialogo(&impressora_, this);
    // Cancelling is not a failure: it returns true and the preview stays open.
    if (Janelas::abre(dialogo) != QDialog::Accepted)
        return true;
    // imprimir_ comes first so that it runs even after an earlier failure, while falhou_, once
    // set, stays set.
    falhou_ = !imprimir_() || falhou_;
    // The preview closes whether or not printing succeeded; the result goes out through the return
    // value and falhou_.
    accept();
    return !falhou_;
}
