#include "admin/backup.h"

#include "data/copiareparo.h"
#include "data/esquema.h"
#include "platform/pasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>

namespace {

const QString Linha = QStringLiteral("\r\n");

bool CopiaArquivo(const QFileInfo &arquivo, const QString &pasta)
{
    const QString destino = pasta + QLatin1Char('/') + arquivo.fileName();
    // Um arquivo de dados cujo cabeçalho se perdeu também passa pela verificação (e falha).
    if (EArquivoSqlite(arquivo.absoluteFilePath()) || ProcuraArquivo(arquivo.fileName()))
        return CopiaArquivoDeDados(arquivo.fileName(), destino);
    return QFile::copy(arquivo.absoluteFilePath(), destino)
        && QFile::setPermissions(destino, ProtecaoDaCopia(arquivo.absoluteFilePath()));
}

// Troca as duas pastas de lugar numa operação só.
bool TrocaDeLugar(const QString &a, const QString &b)
{
    return renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                     RENAME_EXCHANGE)
        == 0;
}

// Põe a pasta nova no lugar da pasta do dia, de uma vez: parada em qualquer momento, a
// pasta do dia é a anterior ou a nova, inteira; a anterior fica no lugar temporário da nova,
// que se apaga ao sair. Onde o sistema de arquivos não troca de uma vez, a anterior vai antes
// para uma pasta temporária, de onde volta se a troca falhar.
bool TrocaPastaDoDia(QTemporaryDir &nova, const QString &pastaDoDia, const QString &modelo)
{
    QDir pasta;
    if (!QFileInfo::exists(pastaDoDia)) {
        if (!pasta.rename(nova.path(), pastaDoDia))
            return false;
        nova.setAutoRemove(false);
        return true;
    }
    if (TrocaDeLugar(nova.path(), pastaDoDia))
        return true;
    QTemporaryDir anterior(modelo);
    const QString guardada = anterior.path() + QStringLiteral("/anterior");
    if (!anterior.isValid() || !pasta.rename(pastaDoDia, guardada))
        return false;
    if (!pasta.rename(nova.path(), pastaDoDia)) {
        pasta.rename(guardada, pastaDoDia);
        return false;
    }
    nova.setAutoRemove(false);
    return true;
}

}

QString NomePastaBackup(const QDate &dia)
{
    return QStringLiteral("Backup ") + dia.toString(QStringLiteral("dd.MM.yyyy"));
}

bool FicaForaDoBackup(const QString &nome)
{
    return nome.compare(QLatin1String("DT.MDB"), Qt::CaseInsensitive) == 0
        || nome.compare(QLatin1String("DT.ldb"), Qt::CaseInsensitive) == 0 || nome == QLatin1String("orvik.lock")
        || EDiarioSqlite(nome);
}

ResultadoBackup RealizaBackup(const QDate &dia, const std::function<void()> &aCadaArquivo)
{
    ResultadoBackup r;
    r.pasta = CaminhoNaPasta(NomePastaBackup(dia));
    // A cópia se faz numa pasta oculta ao lado da do dia, no mesmo disco, para que a
    // troca seja só um renomear.
    const QString modelo = CaminhoNaPasta(QLatin1Char('.') + NomePastaBackup(dia) + QStringLiteral(".XXXXXX"));
    QTemporaryDir nova(modelo);
    if (!nova.isValid()) {
        r.pastaFalhou = true;
        return r;
    }
    const QFileInfoList arquivos =
        QDir(PastaPrograma()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &arquivo : arquivos) {
        ++r.arquivos;
        if (!FicaForaDoBackup(arquivo.fileName()) && !CopiaArquivo(arquivo, nova.path()))
            r.falharam << arquivo.fileName();
        if (aCadaArquivo)
            aCadaArquivo();
    }
    if (r.falharam.isEmpty() && !TrocaPastaDoDia(nova, r.pasta, modelo))
        r.pastaFalhou = true;
    return r;
}

QString MensagemBackup(const ResultadoBackup &r)
{
    if (r.pastaFalhou)
        return QStringLiteral("Backup não realizado. Não foi possível criar a pasta ") + QDir::toNativeSeparators(r.pasta)
            + QLatin1Char('.');
    if (!r.falharam.isEmpty())
        return QStringLiteral("Backup não realizado. Não foi possível copiar:") + Linha + r.falharam.join(Linha);
    return QStringLiteral("Operação realizada com sucesso.") + Linha
        + QStringLiteral("Backup realizado no computador, porém é importante que se faça uma cópia da pasta toda do "
                         "backup em um,")
        + Linha
        + QStringLiteral("PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso de problemas com o "
                         "computador.");
}
