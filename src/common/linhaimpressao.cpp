#include "common/linhaimpressao.h"

#include "common/formatos.h"
#include "platform/filas_impressao.h"
#include "platform/impressora_bruta.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Tamanho da sequência UTF-8 que começa com este byte.
int TamanhoUtf8(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

}

QByteArray ParaWindows1252(const QString &texto)
{
    QByteArray entrada = texto.normalized(QString::NormalizationForm_C).toUtf8();
    QByteArray saida;
    if (entrada.isEmpty())
        return saida;
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-8");
    if (cd == iconv_t(-1))
        return texto.toLatin1();   // sem iconv, o Latin-1 ainda serve às letras do português
    saida.resize(entrada.size());
    char *in = entrada.data();
    size_t resta = size_t(entrada.size());
    char *out = saida.data();
    size_t livre = size_t(saida.size());
    while (resta > 0) {
        if (iconv(cd, &in, &resta, &out, &livre) != size_t(-1))
            break;
        if (errno == E2BIG)
            break;   // não acontece: cada caractere dá no máximo um byte
        // Caractere que a página de código não tem (ou sequência inválida): "?".
        const size_t pula = qMin(size_t(TamanhoUtf8(static_cast<unsigned char>(*in))), resta);
        in += pula;
        resta -= pula;
        *out++ = '?';
        --livre;
    }
    iconv_close(cd);
    saida.resize(saida.size() - qsizetype(livre));
    return saida;
}

LinhaImpressao LinhaImpressao::condensada()
{
    LinhaImpressao l;
    l.escreve(QByteArray("\x1b\x0f"));
    return l;
}

void LinhaImpressao::escreve(const QByteArray &b)
{
    bytes_ += b;
    desdeQuebra_ += int(b.size());
}

LinhaImpressao &LinhaImpressao::texto(const QString &t)
{
    // Um texto gravado por outro programa pode trazer bytes que a impressora obedeceria
    // (abrir a gaveta, saltar a página): saem como "?". Cada quebra de linha continua o
    // texto na linha seguinte, na coluna em que ele começou.
    const int inicio = colunaAtual();
    QString parte;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool quebra = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
                            || c == QChar::ParagraphSeparator;
        if (quebra) {
            escreve(ParaWindows1252(parte));
            parte.clear();
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
                ++i;
            bytes_ += "\r\n";
            desdeQuebra_ = 0;
            escreve(QByteArray(inicio - 1, ' '));
            continue;
        }
        parte += (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QLatin1Char('?') : c;
    }
    escreve(ParaWindows1252(parte));
    return *this;
}

LinhaImpressao &LinhaImpressao::numero(Moeda m)
{
    const QString n = FormataNumero(m);
    escreve(ParaWindows1252((m.negativo() ? QString() : QStringLiteral(" ")) + n + QLatin1Char(' ')));
    return *this;
}

LinhaImpressao &LinhaImpressao::coluna(int n)
{
    if (colunaAtual() > n) {
        bytes_ += "\r\n";
        desdeQuebra_ = 0;
    }
    escreve(QByteArray(qMax(0, n - colunaAtual()), ' '));
    return *this;
}

QByteArray LinhaImpressao::bytes() const { return bytes_ + "\r\n"; }

ImpressaoMatricial &ImpressaoMatricial::escreve(const LinhaImpressao &linha)
{
    bytes_ += linha.bytes();
    return *this;
}

bool ImpressaoMatricial::fecha()
{
    return TrabalhoNaFila(FilaBruta(), [this] { return SaidaBrutaAtual().envia(bytes_); });
}
