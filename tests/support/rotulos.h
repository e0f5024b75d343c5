#pragma once
#include "common/figura.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWidget>

// O texto como o rótulo o desenha: o que ele lê como marcação sai sem as marcas.
inline QString TextoDesenhado(const QLabel *r)
{
    const Qt::TextFormat formato = r->textFormat();
    if (formato == Qt::PlainText || (formato == Qt::AutoText && !Qt::mightBeRichText(r->text())))
        return r->text();
    QTextDocument documento;
    if (formato == Qt::MarkdownText)
        documento.setMarkdown(r->text());
    else
        documento.setHtml(r->text());
    return documento.toPlainText();
}

// Os rótulos à vista da janela cujo texto não cabe inteiro na sua largura, como
// "nome: texto". A janela é pintada antes, para as figuras ajustarem a fonte.
inline QStringList RotulosCortados(QWidget *janela)
{
    janela->grab();
    QStringList cortados;
    for (QLabel *r : janela->findChildren<QLabel *>()) {
        if (!r->isVisibleTo(janela) || r->wordWrap() || r->text().isEmpty() || Qt::mightBeRichText(r->text()))
            continue;
        QString texto = r->text();
        while (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        if (r->buddy())
            texto.remove(QLatin1Char('&'));
        if (QFontMetrics(r->font()).horizontalAdvance(texto) > LarguraDoTexto(r, r->font()))
            cortados << r->objectName() + QStringLiteral(": ") + r->text();
    }
    return cortados;
}

// As células da grade como o estilo as desenha: o texto, a fonte e o retângulo do texto.
class EstiloQueAnotaCelulas : public QProxyStyle {
public:
    struct Celula {
        QString texto;
        QFont fonte;
        int largura = 0;   // a do texto, dentro das margens
    };
    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                     const QWidget *w) const override
    {
        if (elemento == CE_ItemViewItem)
            if (const auto *o = qstyleoption_cast<const QStyleOptionViewItem *>(opcao)) {
                const int margem = pixelMetric(PM_FocusFrameHMargin, nullptr, w) + 1;
                celulas.append({o->text, o->font, subElementRect(SE_ItemViewItemText, o, w).width() - 2 * margem});
            }
        QProxyStyle::drawControl(elemento, opcao, pintor, w);
    }
    mutable QList<Celula> celulas;
};

// As células à vista da grade cujo texto, como é desenhado, não cabe inteiro na fonte em
// que sai (o estilo o cortaria com "…"), como "texto".
inline QStringList CelulasCortadas(QTableView *grade)
{
    QCoreApplication::processEvents();
    auto *estilo = new EstiloQueAnotaCelulas;
    estilo->setParent(grade);
    grade->setStyle(estilo);
    grade->grab();
    QStringList cortadas;
    for (const auto &c : estilo->celulas)
        if (QFontMetrics(c.fonte).horizontalAdvance(c.texto) > c.largura)
            cortadas << c.texto;
    return cortadas;
}
