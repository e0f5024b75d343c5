#include "common/impressao_pagina.h"

#include "platform/filas_impressao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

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
SaidaPagina *instalada = nullptr;
}

struct SaidaPaginaImpressora::Estado {
    QString arquivoPdf;
    std::unique_ptr<QPrinter> impressora;
    QPainter pintor;
    QFont fonte;
    double media = 0;
    double altura = 0;
    double ascendente = 0;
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
    const QFontMetricsF fm(e_->fonte, e_->impressora.get());
    e_->media = fm.averageCharWidth();
    e_->altura = fm.lineSpacing();
    e_->ascendente = fm.ascent();
    e_->y = 0;
    return true;
}

bool SaidaPaginaImpressora::linha(const LinhaPagina &itens)
{
    if (!e_->pintor.isActive())
        return false;
    const QFontMetricsF fm(e_->fonte, e_->impressora.get());
    const double alturaPagina = e_->impressora->height();
    const auto posicoes = PosicionaItens(
        itens, [&fm](const QString &t) { return fm.horizontalAdvance(t); }, e_->media);
    int linhaAtual = 0;
    for (int i = 0; i < itens.size(); ++i) {
        while (linhaAtual < posicoes[i].linha) {
            ++linhaAtual;
            e_->y += e_->altura;
        }
        if (e_->y + e_->altura > alturaPagina && e_->y > 0) {
            if (!e_->impressora->newPage())
                return false;
            e_->y = 0;
        }
        e_->pintor.drawText(QPointF(posicoes[i].x, e_->y + e_->ascendente), itens[i].texto);
    }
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
    const Trabalho &t = trabalhos.at(trabalho < 0 ? trabalhos.size() - 1 : trabalho);
    for (const LinhaPagina &linha : t.linhas) {
        QString s;
        for (const ItemPagina &i : linha)
            s += i.coluna > 0 ? QStringLiteral("{col %1}").arg(i.coluna) : i.texto;
        l << s;
    }
    return l;
}
