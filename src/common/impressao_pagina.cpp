/*
 * Prints lines of text and column items as pages, on an output object that can be replaced.
 * ImpressaoJatoTinta runs a whole job inside TrabalhoNaFila: inicia, one linha per line, then
 * termina, on the output that SaidaPaginaAtual returns. The printer output places the items with
 * PosicionaItens, wraps long texts with PedacosNaLargura and paints them from a vertical position
 * kept between calls, so linha needs a successful inicia first. The recorder takes the same calls
 * and keeps the jobs in memory.
 */
#include "common/impressao_pagina.h"

#include "platform/filas_impressao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <memory>

namespace Pagina {
LinhaPagina linha(std::initializer_list<QString> textos)
{
    LinhaPagina l;
    for (const QString &t : textos)
        l << texto(t);
    return l;
}
}

namespace {
// Not owned: only the pointer is stored, so the object must outlive its installation.
SaidaPagina *instalada = nullptr;
}

struct SaidaPaginaImpressora::Estado {
    QString arquivoPdf;
    // Declared before pintor so that it is destroyed after it: a painter must not outlive its
    // device.
    std::unique_ptr<QPrinter> impressora;
    QPainter pintor;
    QFont fonte;
    double media = 0;
    double altura = 0;
    double ascendente = 0;
    // Top of the next row in device units; the text baseline is y + ascendente.
    double y = 0;
};

SaidaPaginaImpressora::SaidaPaginaImpressora(const QString &arquivoPdf) : e_(new Estado)
{
    e_->arquivoPdf = arquivoPdf;
}

SaidaPaginaImpressora::~SaidaPaginaImpressora()
{
    if (e_->pintor.isActive())
        e_->pintor.end();
    delete e_;
}

bool SaidaPaginaImpressora::inicia(const QString &fonte, double pontos)
{
    e_->impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!e_->arquivoPdf.isEmpty()) {
        e_->impressora->setOutputFormat(QPrinter::PdfFormat);
        e_->impressora->setOutputFileName(e_->arquivoPdf);
    } else if (!e_->impressora->isValid())
        return false;
    if (!e_->pintor.begin(e_->impressora.get()))
        return false;
    e_->fonte = QFont(fonte);
    e_->fonte.setPointSizeF(pontos);
    e_->fonte.setBold(true);
    e_->pintor.setFont(e_->fonte);
    // Measured against the printer, because its resolution gives other widths than the screen.
    const QFontMetricsF fm(e_->fonte, e_->impressora.get());
    e_->media = fm.averageCharWidth();
    e_->altura = fm.lineSpacing();
    e_->ascendente = fm.ascent();
    e_->y = 0;
    return true;
}

namespace {

// Os pedaços de um texto que começa em x numa página da largura dada, quebrado nas palavras
// (numa palavra que não cabe, onde for preciso). Sem lugar nem para dez caracteres em x, o
// texto vai todo à linha de baixo, na margem.
PedacosDoTexto PedacosNaLargura(const QString &texto, const QFont &fonte, QPaintDevice *dispositivo, double x,
                                double largura, double media)
{
    if (x + QFontMetricsF(fonte, dispositivo).horizontalAdvance(texto) <= largura)
        return {{texto}, x};
    PedacosDoTexto p;
    // With media 50 and largura 1000, x = 500 leaves exactly 500 and the text stays; x = 600
    // leaves 400 and it moves to the margin below.
    p.x = largura - x >= 10 * media ? x : 0;
    // The empty first piece stands for the row left behind, so PosicionaItens counts one more row
    // and the real text is drawn at p.x.
    if (p.x != x)
        p.pedacos << QString();
    QTextLayout layout(texto, fonte, dispositivo);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(largura - p.x);
        p.pedacos << texto.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
    return p;
}

}

bool SaidaPaginaImpressora::linha(const LinhaPagina &itens)
{
    if (!e_->pintor.isActive())
        return false;
    const QFontMetricsF fm(e_->fonte, e_->impressora.get());
    const double alturaPagina = e_->impressora->height();
    const double larguraPagina = e_->impressora->width();
    const auto posicoes = PosicionaItens(
        itens, [&fm](const QString &t) { return fm.horizontalAdvance(t); }, e_->media,
        [&](const QString &t, double x) {
            return PedacosNaLargura(t, e_->fonte, e_->impressora.get(), x, larguraPagina, e_->media);
        });
    int linhaAtual = 0;
    for (const PosicaoItem &p : posicoes)
        for (qsizetype k = 0; k < p.pedacos.size(); ++k) {
            // Rows advance only when a piece needs them. A text in three pieces ends on row 2, and
            // the item after it, also on row 2, is drawn beside its last piece.
            while (linhaAtual < p.linha + k) {
                ++linhaAtual;
                e_->y += e_->altura;
            }
            // Checked for each piece, so a long text can continue on the next page. The y > 0 test
            // avoids ejecting a blank page when a row is taller than the page.
            if (e_->y + e_->altura > alturaPagina && e_->y > 0) {
                if (!e_->impressora->newPage())
                    return false;
                e_->y = 0;
            }
            e_->pintor.drawText(QPointF(k == 0 ? p.x : p.xPedacos, e_->y + e_->ascendente), p.pedacos[k]);
        }
    // Done even when there are no items, so an empty line leaves a blank row.
    e_->y += e_->altura;
    return true;
}

std::optional<QString> SaidaPaginaImpressora::fila() const
{
    if (!e_->arquivoPdf.isEmpty())
        return std::nullopt;
    return QString();
}

bool SaidaPaginaImpressora::termina()
{
    if (!e_->pintor.isActive())
        return false;
    return e_->pintor.end();
}

SaidaPagina &SaidaPaginaAtual()
{
    static SaidaPaginaImpressora padrao;
    return instalada ? *instalada : padrao;
}

void DefineSaidaPagina(SaidaPagina *saida) { instalada = saida; }

bool ImpressaoJatoTinta(double pontos, const QList<LinhaPagina> &linhas)
{
    SaidaPagina &s = SaidaPaginaAtual();
    return TrabalhoNaFila(s.fila(), [&] {
        if (!s.inicia(QStringLiteral("ARIAL"), pontos))
            return false;
        bool ok = true;
        // The call comes before ok in the condition: after a failed line the others are still
        // sent, and the job is still ended, but the result stays false.
        for (const LinhaPagina &l : linhas)
            ok = s.linha(l) && ok;
        return s.termina() && ok;
    });
}

bool SaidaPaginaGravadora::inicia(const QString &fonte, double pontos)
{
    if (falhar)
        return false;
    trabalhos.append(Trabalho{fonte, pontos, {}, false});
    return true;
}

bool SaidaPaginaGravadora::linha(const LinhaPagina &itens)
{
    if (falhar || trabalhos.isEmpty())
        return false;
    trabalhos.last().linhas.append(itens);
    return true;
}

bool SaidaPaginaGravadora::termina()
{
    if (falhar || trabalhos.isEmpty())
        return false;
    trabalhos.last().terminado = true;
    return true;
}

QStringList SaidaPaginaGravadora::textos(int trabalho) const
{
    QStringList l;
    if (trabalhos.isEmpty())
        return l;
    // A negative index means the last job: with three jobs, -1 reads index 2. Other values must be
    // below the number of jobs.
    const Trabalho &t = trabalhos.at(trabalho < 0 ? trabalhos.size() - 1 : trabalho);
    for (const LinhaPagina &linha : t.linhas) {
        QString s;
        // A column item shows its number instead of its text: "Nr.", column 33 and "5" give
        // "Nr.{col 33}5".
        for (const ItemPagina &i : linha)
            s += i.coluna > 0 ? QStringLiteral("{col %1}").arg(i.coluna) : i.texto;
        l << s;
    }
    return l;
}
