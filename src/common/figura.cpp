#include "common/figura.h"

#include "common/formatos.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// A margem que a caixa de texto deixa de cada lado do texto, dentro do seu retângulo.
constexpr int MargemDaCaixa = 2;

// O texto que a figura mostra; os brancos do fim de um texto guardado não são texto e não
// pedem fonte menor (na caixa em edição, o branco digitado por último conta).
QString TextoDe(const QWidget *figura)
{
    if (const auto *r = qobject_cast<const QLabel *>(figura))
        return SemBrancosNoFim(r->text());
    if (const auto *c = qobject_cast<const QLineEdit *>(figura))
        return c->hasFocus() ? c->displayText() : SemBrancosNoFim(c->displayText());
    return {};
}

bool Cabe(const QFont &fonte, const QString &texto, int largura)
{
    return QFontMetrics(fonte).horizontalAdvance(texto) <= largura;
}

QFont ComTamanho(QFont fonte, double tamanho, bool emPixels)
{
    if (emPixels)
        fonte.setPixelSize(qMax(1, int(tamanho)));
    else
        fonte.setPointSizeF(tamanho);
    return fonte;
}

class AjusteFonte : public QObject {
public:
    explicit AjusteFonte(QWidget *figura) : QObject(figura), projeto_(figura->font())
    {
        figura->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        auto *figura = static_cast<QWidget *>(alvo);
        if (e->type() == QEvent::FontChange && !ajustando_)
            projeto_ = figura->font();
        else if (e->type() == QEvent::Paint)
            ajusta(figura);
        return false;
    }

private:
    void ajusta(QWidget *figura)
    {
        const QString texto = TextoDe(figura);
        // A largura livre muda com a fonte (o recuo do rótulo com moldura): mede-se com a candidata.
        QFont fonte = projeto_;
        for (int i = 0; i < 4; ++i) {
            const QFont candidata = FonteQueCabe(projeto_, texto, LarguraDoTexto(figura, fonte));
            if (candidata == fonte)
                break;
            fonte = candidata;
        }
        if (fonte == figura->font())
            return;
        ajustando_ = true;
        figura->setFont(fonte);
        ajustando_ = false;
    }

    QFont projeto_;
    bool ajustando_ = false;
};

}

QFont FonteQueCabe(const QFont &fonte, const QString &texto, int largura)
{
    if (texto.isEmpty() || Cabe(fonte, texto, largura))
        return fonte;
    const bool emPixels = fonte.pointSizeF() <= 0;
    const double projeto = emPixels ? fonte.pixelSize() : fonte.pointSizeF();
    // Um palpite pela proporção, depois passos de um quarto de ponto (um pixel): para baixo
    // até caber, para cima enquanto couber (a largura não cresce em proporção exata).
    const double passo = emPixels ? 1 : 0.25;
    const int largo = QFontMetrics(fonte).horizontalAdvance(texto);
    double tamanho = std::floor(projeto * qMax(0, largura) / largo / passo) * passo;
    tamanho = qBound(passo, tamanho, projeto - passo);
    const auto cabe = [&](double t) { return Cabe(ComTamanho(fonte, t, emPixels), texto, largura); };
    while (tamanho > passo && !cabe(tamanho))
        tamanho -= passo;
    while (tamanho + passo < projeto && cabe(tamanho + passo))
        tamanho += passo;
    return ComTamanho(fonte, tamanho, emPixels);
}

int LarguraDoTexto(const QWidget *figura, const QFont &fonte)
{
    if (const auto *r = qobject_cast<const QLabel *>(figura)) {
        // Como o rótulo desenha: dentro das margens, menos o recuo que a moldura dá ao texto.
        int largura = r->contentsRect().width() - 2 * r->margin();
        int recuo = r->indent();
        if (recuo < 0 && r->frameWidth() > 0)
            recuo = QFontMetrics(fonte).horizontalAdvance(QLatin1Char('x')) / 2 - r->margin();
        // O mesmo recuo do outro lado: o texto que encheu a caixa não encosta na moldura.
        if (recuo > 0)
            largura -= 2 * recuo;
        return largura;
    }
    if (const auto *c = qobject_cast<const QLineEdit *>(figura)) {
        QStyleOptionFrame opcao;
        opcao.initFrom(c);
        opcao.rect = c->contentsRect();
        opcao.lineWidth = c->hasFrame() ? c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, c) : 0;
        const QMargins m = c->textMargins();
        // O cursor também ocupa um pixel no fim do texto.
        return c->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, c).width() - m.left() - m.right()
             - 2 * MargemDaCaixa - 1;
    }
    return figura->contentsRect().width();
}

void AjustaFonteAoTexto(QWidget *figura)
{
    if (!figura || figura->property("fonteAjustada").toBool())
        return;
    figura->setProperty("fonteAjustada", true);
    new AjusteFonte(figura);
}
