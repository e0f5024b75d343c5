#include "sale/configuracaovenda.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "data/criacao.h"

std::optional<CopiaDadosCupom> LeDadosCupom()
{
    Banco b = AbreArquivo(Arquivo::Tike);
    auto q = b.consulta(QStringLiteral("SELECT A1, A2, A3, A4, A5, A6, A7, A8, A10 FROM TIKE ORDER BY A1"));
    if (!q || !q->next())
        return std::nullopt;
    const auto campo = [&q](const char *nome) { return TextoDoBanco(q->value(QString::fromLatin1(nome))); };
    CopiaDadosCupom c;
    c.Text3 = campo("A1");
    c.Text4 = campo("A2");
    c.Text5 = campo("A3");
    c.Text8 = campo("A6");
    c.Text6 = campo("A4");
    c.Text9 = campo("A7");
    c.MomentoImpressao = campo("A5");
    c.X8 = campo("A8");
    c.A10 = campo("A10");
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
    if (!ok || cor < 0 || cor > 0xFFFFFF)
        return std::nullopt;
    return quint32(cor);
}

QString TituloJanelaVenda() { return QStringLiteral("Talvesa - ") + PrimeiraLinhaSite(); }
