/*
 * Checks, mends and compacts the data files in the program folder and words the outcome for the
 * user. A round over a list and the work on a single chosen file both pass each name to Repara,
 * which goes from verification to index rebuild to compaction and stops at the first step that
 * settles the file's state. One file's failure does not stop the next. The states gathered in
 * ResultadoReparo are all that MensagemReparo reads, so the work and its wording meet only there.
 */
#include "admin/reparacao.h"

#include "data/copiareparo.h"
#include "platform/pasta.h"

#include <QDir>

namespace {

const QString Linha = QStringLiteral("\r\n");

// Whatever is not Ok, EmUso or Danificado ends as Falhou, a full disk included; Repara therefore
// tests DiscoCheio itself after a compaction.
EstadoReparo EstadoDa(SituacaoArquivoDados s)
{
    switch (s) {
    case SituacaoArquivoDados::Ok: return EstadoReparo::Reparado;
    case SituacaoArquivoDados::EmUso: return EstadoReparo::EmUso;
    case SituacaoArquivoDados::Danificado: return EstadoReparo::Danificado;
    default: return EstadoReparo::Falhou;
    }
}

// A file that verifies as Danificado, then as Ok once its indexes are rebuilt, and then compacts,
// ends as Reparado. With podeCompactar false the same file ends as NaoCompactado, its indexes
// already rebuilt.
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
    const SituacaoArquivoDados compactado = CompactaArquivoDeDados(nome);
    if (compactado == SituacaoArquivoDados::Ok || compactado == SituacaoArquivoDados::EmUso)
        return EstadoDa(compactado);
    // A compactação que falha volta atrás: o arquivo que ainda passa na verificação está
    // são, só não foi compactado, e não se restaura do backup.
    verificado = VerificaArquivoDeDados(nome);
    if (verificado != SituacaoArquivoDados::Ok)
        return EstadoDa(verificado);
    return compactado == SituacaoArquivoDados::DiscoCheio ? EstadoReparo::SemEspaco : EstadoReparo::NaoCompactou;
}

bool HaTmpx()
{
    // Qt matches name filters without regard to case unless told otherwise, and the Hidden and
    // System flags make a hidden leftover count too.
    const QStringList tmpx = QDir(PastaPrograma()).entryList({QStringLiteral("TMPX.Mdb")},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    return !tmpx.isEmpty();
}

}

// An empty list counts as success: a round whose names were all skipped gives the plain success
// text.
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
    // The folder was looked at once, before the loop, so the whole round keeps to that one answer.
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
    using E = EstadoReparo;
    // The lines come out in the order of this table, not of the files. Each state has its place in
    // one group; a new state without one would drop its files from the message without a word.
    static const QList<QPair<QList<E>, const char *>> grupos = {
        {{E::Reparado}, "Reparados: "},
        {{E::EmUso}, "Em uso por outro programa, ficaram como estavam: "},
        {{E::Danificado}, "Danificados, ficaram como estavam: "},
        {{E::NaoCompactado}, "Não compactados, pois há um TMPX.Mdb na pasta do programa: "},
        {{E::SemEspaco, E::NaoCompactou}, "Sem defeito, mas não compactados: "},
        {{E::Falhou}, "Não puderam ser reparados: "},
    };
    QStringList linhas;
    for (const auto &[estados, titulo] : grupos) {
        QStringList n;
        for (const ArquivoReparo &a : r.arquivos)
            if (estados.contains(a.estado))
                n << a.nome;
        if (!n.isEmpty())
            linhas << QString::fromUtf8(titulo) + n.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!r.nomes(E::SemEspaco).isEmpty())
        linhas << QStringLiteral("O disco está cheio: libere espaço e tente de novo.");
    // Files in use or merely not compacted do not bring up the backup, since nothing was found
    // wrong with their data.
    if (!r.nomes(E::Danificado).isEmpty() || !r.nomes(E::Falhou).isEmpty())
        linhas << QStringLiteral("Um arquivo danificado pode ser restaurado da sua cópia na pasta de backup "
                                 "(\"Backup dd.mm.yyyy\"), com o programa fechado.");
    return linhas.join(Linha);
}
