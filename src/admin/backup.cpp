#include "admin/backup.h"

#include "data/copiareparo.h"
#include "data/esquema.h"
#include "platform/pasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Linha = QStringLiteral("\r\n");

QByteArray Nativo(const QString &caminho) { return QFile::encodeName(caminho); }

int AbrePasta(int base, const char *nome)
{
    return openat(base, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Apaga o que está dentro da pasta aberta, sem seguir ligação: uma ligação sai como
// ligação, uma subpasta é esvaziada e removida.
bool EsvaziaPasta(int fd)
{
    const int lista = dup(fd);
    DIR *d = lista >= 0 ? fdopendir(lista) : nullptr;
    if (!d) {
        if (lista >= 0)
            close(lista);
        return false;
    }
    bool ok = true;
    while (const dirent *e = readdir(d)) {
        const char *n = e->d_name;
        if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0 || unlinkat(fd, n, 0) == 0)
            continue;
        const int sub = AbrePasta(fd, n);
        ok = sub >= 0 && EsvaziaPasta(sub) && unlinkat(fd, n, AT_REMOVEDIR) == 0 && ok;
        if (sub >= 0)
            close(sub);
    }
    closedir(d);
    return ok;
}

// Remove uma pasta que o backup fez. Uma ligação no lugar sai como ligação: nada do lugar
// para onde ela aponta é tocado. soSeLargada: só quando nenhum backup vivo a segura.
bool RemovePasta(const QString &caminho, bool soSeLargada = false)
{
    const QByteArray c = Nativo(caminho);
    const int fd = AbrePasta(AT_FDCWD, c.constData());
    if (fd < 0)
        return errno == ENOENT || ((errno == ELOOP || errno == ENOTDIR) && unlink(c.constData()) == 0);
    const bool ok = (!soSeLargada || flock(fd, LOCK_EX | LOCK_NB) == 0) && EsvaziaPasta(fd)
        && rmdir(c.constData()) == 0;
    close(fd);
    return ok;
}

// As pastas ocultas de um backup parado no meio (a cópia que não chegou ao lugar, ou a
// pasta do dia anterior que não chegou a sair), e só elas, pelo nome exato.
void RemoveCopiasLargadas()
{
    static const QRegularExpression largada(
        QStringLiteral("^\\.Backup [0-9]{2}\\.[0-9]{2}\\.[0-9]{4}\\.[A-Za-z0-9]{6}$"));
    const QDir pasta(PastaPrograma());
    for (const QString &n : pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (largada.match(n).hasMatch())
            RemovePasta(pasta.filePath(n), true);
}

// A pasta oculta onde a cópia se faz, ao lado da do dia e no mesmo disco, para que a
// troca seja só um renomear. Presa enquanto o backup vive, para que outro não a tome por
// largada; ao sair, o que estiver no seu nome (a cópia que falhou, ou a pasta do dia
// anterior depois da troca) é removido.
class PastaDeTrabalho {
public:
    explicit PastaDeTrabalho(const QDate &dia)
    {
        QByteArray modelo = Nativo(CaminhoNaPasta(QLatin1Char('.') + NomePastaBackup(dia) + QStringLiteral(".XXXXXX")));
        if (!mkdtemp(modelo.data())) {
            erro_ = errno;
            return;
        }
        caminho_ = QFile::decodeName(modelo);
        fd_ = AbrePasta(AT_FDCWD, modelo.constData());
        if (fd_ < 0 || flock(fd_, LOCK_EX) != 0)
            erro_ = errno;
    }
    ~PastaDeTrabalho()
    {
        if (fd_ >= 0)
            close(fd_);
        if (!caminho_.isEmpty() && !posta_)
            RemovePasta(caminho_);
    }
    PastaDeTrabalho(const PastaDeTrabalho &) = delete;
    PastaDeTrabalho &operator=(const PastaDeTrabalho &) = delete;

    bool valida() const { return erro_ == 0; }
    int erro() const { return erro_; }
    QString caminho() const { return caminho_; }
    void posta() { posta_ = true; }

private:
    QString caminho_;
    int fd_ = -1;
    int erro_ = 0;
    bool posta_ = false;
};

bool Renomeia(const QString &de, const QString &para, unsigned modo)
{
    return renameat2(AT_FDCWD, Nativo(de).constData(), AT_FDCWD, Nativo(para).constData(), modo) == 0;
}

enum class Lugar { Falta, Pasta, Outro };

// O que está no caminho, sem seguir ligação.
Lugar ComoEsta(const QString &caminho)
{
    struct stat st {};
    if (lstat(Nativo(caminho).constData(), &st) != 0)
        return errno == ENOENT ? Lugar::Falta : Lugar::Outro;
    return S_ISDIR(st.st_mode) ? Lugar::Pasta : Lugar::Outro;
}

// Põe a pasta nova no lugar da pasta do dia, de uma vez: parada em qualquer momento, a
// pasta do dia é a anterior ou a nova, inteira; a anterior fica no lugar da nova, que se
// remove ao sair. Onde o sistema de arquivos não troca de uma vez, a anterior vai antes
// para outra pasta de trabalho, de onde volta se a troca falhar.
bool TrocaPastaDoDia(PastaDeTrabalho &nova, const QString &pastaDoDia, const QDate &dia)
{
    if (ComoEsta(pastaDoDia) == Lugar::Falta) {
        if (!Renomeia(nova.caminho(), pastaDoDia, RENAME_NOREPLACE))
            return false;
        nova.posta();
        return true;
    }
    if (Renomeia(nova.caminho(), pastaDoDia, RENAME_EXCHANGE))
        return true;
    PastaDeTrabalho anterior(dia);
    const QString guardada = anterior.caminho() + QStringLiteral("/anterior");
    if (!anterior.valida() || !Renomeia(pastaDoDia, guardada, RENAME_NOREPLACE))
        return false;
    if (!Renomeia(nova.caminho(), pastaDoDia, RENAME_NOREPLACE)) {
        Renomeia(guardada, pastaDoDia, RENAME_NOREPLACE);
        return false;
    }
    nova.posta();
    return true;
}

// Copia um arquivo comum (nunca por uma ligação) e o põe no disco: 0, ou o errno da falha.
int CopiaArquivoComum(const QString &origem, const QString &destino)
{
    const int de = open(Nativo(origem).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (de < 0)
        return errno;
    struct stat st {};
    int erro = fstat(de, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    const int para = erro ? -1 : open(Nativo(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (!erro && para < 0)
        erro = errno;
    char bloco[65536];
    while (!erro) {
        const ssize_t lidos = read(de, bloco, sizeof bloco);
        if (lidos <= 0) {
            if (lidos < 0 && errno != EINTR)
                erro = errno;
            if (lidos == 0 || erro)
                break;
            continue;
        }
        for (ssize_t feitos = 0; feitos < lidos && !erro;) {
            const ssize_t n = write(para, bloco + feitos, size_t(lidos - feitos));
            if (n >= 0)
                feitos += n;
            else if (errno != EINTR)
                erro = errno;
        }
    }
    // A cópia só do dono, e nunca mais aberta que o original; no disco antes da troca.
    if (!erro && (fchmod(para, st.st_mode & 0600) != 0 || fsync(para) != 0))
        erro = errno;
    if (para >= 0 && close(para) != 0 && !erro)
        erro = errno;
    close(de);
    return erro;
}

bool SemEspaco(int erro) { return erro == ENOSPC || erro == EDQUOT; }

bool EArquivoDeDados(const QFileInfo &arquivo)
{
    // Um arquivo de dados cujo cabeçalho se perdeu também passa pela verificação (e falha).
    return EArquivoSqlite(arquivo.absoluteFilePath()) || ProcuraArquivo(arquivo.fileName());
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
    using Falha = ResultadoBackup::Falha;
    ResultadoBackup r;
    r.pasta = CaminhoNaPasta(NomePastaBackup(dia));
    RemoveCopiasLargadas();
    // Uma ligação no lugar da pasta do dia levaria a troca e a limpeza para outro lugar.
    if (ComoEsta(r.pasta) == Lugar::Outro) {
        r.falha = Falha::NaoEPasta;
        return r;
    }
    PastaDeTrabalho nova(dia);
    if (!nova.valida()) {
        r.falha = SemEspaco(nova.erro()) ? Falha::DiscoCheio : Falha::PastaNaoFeita;
        return r;
    }
    const QFileInfoList arquivos = QDir(PastaPrograma()).entryInfoList(QDir::Files | QDir::NoSymLinks,
                                                                        QDir::Name | QDir::IgnoreCase);
    QStringList dados;
    for (const QFileInfo &arquivo : arquivos)
        if (!FicaForaDoBackup(arquivo.fileName()) && EArquivoDeDados(arquivo))
            dados << arquivo.fileName();
    LeituraConjunta leitura(dados);
    if (leitura.ocupada()) {
        r.falha = Falha::OutroProgramaGrava;
        return r;
    }
    QSet<QString> falharam;
    // Primeiro os arquivos de dados, presos; os outros depois de soltos, para que os
    // outros programas esperem o mínimo.
    for (const bool deDados : {true, false}) {
        for (const QFileInfo &arquivo : arquivos) {
            const QString nome = arquivo.fileName();
            if (dados.contains(nome) != deDados)
                continue;
            ++r.arquivos;
            const QString destino = nova.caminho() + QLatin1Char('/') + nome;
            bool cheio = false;
            if (deDados) {
                const SituacaoArquivoDados s = leitura.copia(nome, destino);
                cheio = s == SituacaoArquivoDados::DiscoCheio;
                if (s != SituacaoArquivoDados::Ok)
                    falharam << nome;
            } else if (!FicaForaDoBackup(nome)) {
                const int erro = CopiaArquivoComum(arquivo.absoluteFilePath(), destino);
                cheio = SemEspaco(erro);
                if (erro)
                    falharam << nome;
            }
            if (aCadaArquivo)
                aCadaArquivo();
            if (cheio) {
                r.falha = Falha::DiscoCheio;
                return r;
            }
        }
        leitura.solta();
    }
    for (const QString &nome : std::as_const(dados))
        if (!falharam.contains(nome)
            && VerificaCopia(nova.caminho() + QLatin1Char('/') + nome) != SituacaoArquivoDados::Ok)
            falharam << nome;
    for (const QFileInfo &arquivo : arquivos)
        if (falharam.contains(arquivo.fileName()))
            r.falharam << arquivo.fileName();
    if (!r.falharam.isEmpty())
        r.falha = Falha::Arquivos;
    else if (!TrocaPastaDoDia(nova, r.pasta, dia))
        r.falha = Falha::PastaNaoFeita;
    return r;
}

QString MensagemBackup(const ResultadoBackup &r)
{
    const QString nao = QStringLiteral("Backup não realizado. ");
    const QString pasta = QDir::toNativeSeparators(r.pasta);
    switch (r.falha) {
    case ResultadoBackup::Falha::NaoEPasta:
        return nao + pasta + QStringLiteral(" não é uma pasta, e sim um atalho ou um arquivo: nada foi copiado para ele "
                                            "nem apagado dele.");
    case ResultadoBackup::Falha::PastaNaoFeita:
        return nao + QStringLiteral("Não foi possível criar a pasta ") + pasta + QLatin1Char('.');
    case ResultadoBackup::Falha::OutroProgramaGrava:
        return nao + QStringLiteral("Outro programa está gravando nos arquivos de dados; tente de novo em instantes.");
    case ResultadoBackup::Falha::DiscoCheio:
        return nao + QStringLiteral("O disco está cheio: libere espaço e tente de novo.");
    case ResultadoBackup::Falha::Arquivos:
        return nao + QStringLiteral("Não foi possível copiar:") + Linha + r.falharam.join(Linha);
    case ResultadoBackup::Falha::Nenhuma:
        break;
    }
    return QStringLiteral("Operação realizada com sucesso.") + Linha
        + QStringLiteral("Backup realizado no computador, porém é importante que se faça uma cópia da pasta toda do "
                         "backup em um,")
        + Linha
        + QStringLiteral("PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso de problemas com o "
                         "computador.");
}
