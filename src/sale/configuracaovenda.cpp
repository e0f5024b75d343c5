/*
 * Reads the sale window's settings: the receipt data copy, the background colour and the title.
 */
#include "sale/configuracaovenda.h"

#include "admin/dadoscupom.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/criacao.h"

std::optional<CopiaDadosCupom> LeCopiaDadosCupom()
{
    const auto d = LeDadosCupom();
    if (!d.achou())
        return std::nullopt;
    // Source and target numbers do not run in step: A6 goes to Text8 and A4 to Text6.
    CopiaDadosCupom c;
    c.Text3 = d->A1;
    c.Text4 = d->A2;
    c.Text5 = d->A3;
    c.Text8 = d->A6;
    c.Text6 = d->A4;
    c.Text9 = d->A7;
    c.MomentoImpressao = d->A5;
    c.X8 = d->A8;
    c.A10 = d->A10;
    return c;
}

std::optional<quint32> LeCorFundo()
{
    Banco b = AbreArquivo(Arquivo::P1x);
    const auto v = b.valor(QStringLiteral("SELECT C1 FROM c1"));
    if (!v || v->isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 cor = v->toLongLong(&ok);
    // Only 24-bit colours pass: 16777215 is accepted, 16777216 gives nothing, and CUPOM then uses
    // its light grey.
    if (!ok || cor < 0 || cor > 0xFFFFFF)
        return std::nullopt;
    return quint32(cor);
}

QString TituloJanelaVenda() { return QStringLiteral("Talvesa - ") + PrimeiraLinhaSite(); }
