#pragma once
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Cópia e reparo dos arquivos de dados da pasta do programa pelo próprio SQLite. Nada
// aqui apaga ou renomeia um arquivo de dados: outro processo (o TERMINAL) pode tê-lo
// aberto, e no Linux as gravações dele iriam para um arquivo que ninguém mais vê.

// O arquivo começa com o cabeçalho de um banco SQLite.
bool EArquivoSqlite(const QString &caminho);
// Os diários do SQLite ("-journal", "-wal", "-shm" e o super-diário "-mj...").
bool EDiarioSqlite(const QString &nome);

// A proteção de uma cópia: só o dono, e nunca mais aberta que a do original.
QFileDevice::Permissions ProtecaoDaCopia(const QString &original);

enum class SituacaoArquivoDados {
    Ok,
    EmUso,        // outra conexão segura o arquivo além da espera
    Danificado,   // a verificação achou defeitos, ou não é um banco
    DiscoCheio,   // o disco não tem espaço para a gravação
    Falhou,       // ausente, somente leitura...
};

// Os arquivos de dados da pasta do programa (pelos nomes) presos numa leitura, todos ao
// mesmo tempo, antes da primeira cópia: enquanto ela dura nenhum outro programa confirma
// uma gravação em nenhum deles, e as cópias são os dados de um mesmo momento. Um arquivo
// pego no meio de uma gravação solta todos, espera aquela gravação terminar sem segurar
// outro e tenta de novo, poucas vezes; depois a leitura fica ocupada e nada se copia. Um
// arquivo que não se abre ou não se lê fica de fora, e a sua cópia falha.
class LeituraConjunta {
public:
    explicit LeituraConjunta(const QStringList &nomes);
    ~LeituraConjunta();
    LeituraConjunta(const LeituraConjunta &) = delete;
    LeituraConjunta &operator=(const LeituraConjunta &) = delete;

    bool ocupada() const { return ocupada_; }
    // Copia o arquivo preso num destino novo, pela API de backup do SQLite: a cópia tem o
    // que estava confirmado no momento da leitura, com a proteção de ProtecaoDaCopia.
    SituacaoArquivoDados copia(const QString &nome, const QString &destino);
    // Solta todos os arquivos, para que os outros programas gravem (o destrutor também solta).
    void solta();

private:
    struct Preso;
    // O primeiro arquivo que outra conexão segura, ou nenhum quando todos ficaram presos.
    Preso *prendeTodos();
    std::vector<std::unique_ptr<Preso>> presos_;
    bool ocupada_ = false;
};

// PRAGMA integrity_check numa cópia, pelo caminho (fora da pasta do programa também).
SituacaoArquivoDados VerificaCopia(const QString &caminho);

// PRAGMA integrity_check no arquivo da pasta do programa; o arquivo não muda.
SituacaoArquivoDados VerificaArquivoDeDados(const QString &nome);
// REINDEX numa transação, com a verificação antes de confirmar: um arquivo cujo defeito
// está só nos índices volta são com todas as linhas (as tabelas não são tocadas); se a
// verificação ainda acha defeito, nada muda.
SituacaoArquivoDados ReconstroiIndices(const QString &nome);
// VACUUM no próprio arquivo: o SQLite toma a trava exclusiva e responde "ocupado"
// depois da espera enquanto outra conexão usa o arquivo; em falha nada muda.
SituacaoArquivoDados CompactaArquivoDeDados(const QString &nome);
