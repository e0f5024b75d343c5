#pragma once
#include "fixture.h"

#include "common/relatorio.h"

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>

#include <memory>

// As palavras de um PDF com as suas caixas em pontos (pdftotext -bbox), página a página;
// 'largura' recebe a largura da última página.
struct PalavraPdf {
    QString texto;
    QRectF caixa;
    int pagina = 0;
};
inline QList<PalavraPdf> PalavrasDoPdf(const QString &pdf, double *largura = nullptr)
{
    QList<PalavraPdf> lista;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression re(QStringLiteral(
        "<page width=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pagina = 0;
    for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            if (largura)
                *largura = m.captured(1).toDouble();
            ++pagina;
            continue;
        }
        const QPointF a(m.captured(2).toDouble(), m.captured(3).toDouble());
        const QPointF b(m.captured(4).toDouble(), m.captured(5).toDouble());
        lista.append({m.captured(6).replace(QStringLiteral("&amp;"), QStringLiteral("&")), QRectF(a, b), pagina});
    }
    return lista;
}

// Grava cada relatório entregue em PDF e guarda o seu texto (pdftotext), o título, o
// número de linhas e o destino. ORVIK_PDF_TESTES=pasta guarda uma cópia de cada PDF,
// para ver as páginas.
class SaidaPdf : public SaidaRelatorio {
public:
    explicit SaidaPdf(QString pasta) : pasta_(std::move(pasta)) {}
    bool entrega(const RelatorioMontado &r, Destino destino) override
    {
        destinos << destino;
        titulos << r.titulo;
        linhas << r.linhas;
        if (falhar)
            return false;
        const QString pdf = pasta_ + QStringLiteral("/rel%1.pdf").arg(destinos.size());
        if (!GravaPdf(r, pdf))
            return false;
        ultimoPdf = pdf;
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        texto = QString::fromUtf8(p.readAllStandardOutput());
        const QString copia = qEnvironmentVariable("ORVIK_PDF_TESTES");
        if (!copia.isEmpty())
            QFile::copy(pdf, copia + QLatin1Char('/') + QString(r.titulo).replace(QLatin1Char('/'), QLatin1Char('-'))
                                 + QStringLiteral(" %1.pdf").arg(destinos.size()));
        return true;
    }
    // As páginas do último PDF gravado (pdfinfo); 0 sem PDF.
    int paginas() const
    {
        if (ultimoPdf.isEmpty())
            return 0;
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {ultimoPdf});
        info.waitForFinished(30000);
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // As palavras do último PDF gravado; 'larguraPagina' fica com a largura da última página.
    QList<PalavraPdf> palavras() { return PalavrasDoPdf(ultimoPdf, &larguraPagina); }
    double larguraPagina = 0;

    QList<Destino> destinos;
    QStringList titulos;
    QList<int> linhas;
    QString texto;
    QString ultimoPdf;
    bool falhar = false;

private:
    QString pasta_;
};

// Um teste de relatórios: a fixture dada (ProgramaTeste ou uma derivada) com os modelos
// instalados na pasta do programa e os relatórios entregues à SaidaPdf 'saida'.
template <typename Base = ProgramaTeste>
class RelatoriosEmPdf : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        InstalaModelos();
        saida = std::make_unique<SaidaPdf>(this->pasta->path());
        DefineSaidaRelatorio(saida.get());
    }
    void TearDown() override
    {
        DefineSaidaRelatorio(nullptr);
        Base::TearDown();
    }
    std::unique_ptr<SaidaPdf> saida;
};
