#include "admin/reparacao.h"

#include "data/copiareparo.h"
#include "platform/pasta.h"

#include <QDir>

namespace {

const QString Linha = QStringLiteral("\r\n");

EstadoReparo EstadoDa(SituacaoArquivoDados s)
{
    switch (s) {
    case SituacaoArquivoDados::Ok: return EstadoReparo::Reparado;
    case SituacaoArquivoDados::EmUso: return EstadoReparo::EmUso;
    case SituacaoArquivoDados::Danificado: return EstadoReparo::Danificado;
    default: return EstadoReparo::Falhou;
    }
}

EstadoReparo Repara(const QString &nome, bool podeCompactar)
{
    SituacaoArquivoDados verificado = VerificaArquivoDeDados(nome);
    // O que o SQLite refaz sem perder linha se refaz no lugar; só o que ainda falha na
    // verificação é dano.
    if (verificado == SituacaoArquivoDados::Danificado)
        verificado = ReconstroiIndices(nome);
    if (verificado != SituacaoArquivoDados::Ok)
        return EstadoDa(verificado);
    if (!podeCompactar)
        return EstadoReparo::NaoCompactado;
    return EstadoDa(CompactaArquivoDeDados(nome));
}

bool HaTmpx()
{
    const QStringList tmpx = QDir(PastaPrograma()).entryList({QStringLiteral("TMPX.Mdb")},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    return !tmpx.isEmpty();
}

}

bool ResultadoReparo::tudoCerto() const
{
    for (const ArquivoReparo &a : arquivos)
        if (a.estado != EstadoReparo::Reparado)
            return false;
    return true;
}

QStringList ResultadoReparo::nomes(EstadoReparo estado) const
{
    QStringList n;
    for (const ArquivoReparo &a : arquivos)
        if (a.estado == estado)
            n << a.nome;
    return n;
}

QStringList ArquivosDeDados()
{
    return QDir(PastaPrograma()).entryList({QStringLiteral("*.Mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool NomePuladoNoReparo(const QString &nome)
{
    const QString maiusculo = nome.toUpper();
    return maiusculo == QLatin1String("CDSE.MDB") || maiusculo == QLatin1String("NATU.MDB");
}

QString PerguntaReparo(int arquivos)
{
    if (arquivos == 1)
        return QStringLiteral("Deseja reparar o Banco de Dado existente?");
    return QStringLiteral("Deseja reparar os %1 Bancos de Dados existentes?").arg(arquivos);
}

ResultadoReparo ReparaArquivos(const QStringList &nomes)
{
    // A compactação nunca escreve por cima de um TMPX.Mdb deixado na pasta.
    const bool podeCompactar = !HaTmpx();
    ResultadoReparo r;
    for (const QString &nome : nomes) {
        if (NomePuladoNoReparo(nome))
            continue;
        r.arquivos.append({nome, Repara(nome, podeCompactar)});
    }
    return r;
}

ResultadoReparo ReparaArquivo(const QString &nome)
{
    ResultadoReparo r;
    r.arquivos.append({nome, Repara(nome, true)});
    return r;
}

QString MensagemReparo(const ResultadoReparo &r, const QString &sucesso)
{
    if (r.tudoCerto())
        return sucesso;
    static const QList<QPair<EstadoReparo, const char *>> grupos = {
        {EstadoReparo::Reparado, "Reparados: "},
        {EstadoReparo::EmUso, "Em uso por outro programa, ficaram como estavam: "},
        {EstadoReparo::Danificado, "Danificados, ficaram como estavam: "},
        {EstadoReparo::NaoCompactado, "Não compactados, pois há um TMPX.Mdb na pasta do programa: "},
        {EstadoReparo::Falhou, "Não puderam ser reparados: "},
    };
    QStringList linhas;
    for (const auto &[estado, titulo] : grupos) {
        const QStringList n = r.nomes(estado);
        if (!n.isEmpty())
            linhas << QString::fromUtf8(titulo) + n.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!r.nomes(EstadoReparo::Danificado).isEmpty() || !r.nomes(EstadoReparo::Falhou).isEmpty())
        linhas << QStringLiteral("Um arquivo danificado pode ser restaurado da sua cópia na pasta de backup "
                                 "(\"Backup dd.mm.yyyy\"), com o programa fechado.");
    return linhas.join(Linha);
}
