#pragma once
#include <QFileDevice>
#include <QString>

// Cópia e reparo dos arquivos de dados da pasta do programa pelo próprio SQLite. Nada
// aqui apaga ou renomeia um arquivo de dados: outro processo (o TERMINAL) pode tê-lo
// aberto, e no Linux as gravações dele iriam para um arquivo que ninguém mais vê.

// O arquivo começa com o cabeçalho de um banco SQLite.
bool EArquivoSqlite(const QString &caminho);
// Os diários do SQLite ("-journal", "-wal", "-shm" e o super-diário "-mj...").
bool EDiarioSqlite(const QString &nome);

// A proteção de uma cópia: só o dono, e nunca mais aberta que a do original.
QFileDevice::Permissions ProtecaoDaCopia(const QString &original);

// Copia um arquivo de dados da pasta do programa (pelo nome) para o destino, pela API
// de backup do SQLite: a cópia tem o que estava confirmado, mesmo com outra conexão
// no meio de uma gravação. Falso quando o arquivo não pôde ser lido, a cópia gravada,
// ou a cópia não passa a verificação do SQLite (PRAGMA integrity_check): nada fica então
// no destino.
// A cópia tem a proteção de ProtecaoDaCopia.
bool CopiaArquivoDeDados(const QString &nome, const QString &destino);

enum class SituacaoArquivoDados {
    Ok,
    EmUso,        // outra conexão segura o arquivo além da espera
    Danificado,   // a verificação achou defeitos, ou não é um banco
    Falhou,       // ausente, somente leitura, disco cheio...
};

// PRAGMA integrity_check no arquivo da pasta do programa; o arquivo não muda.
SituacaoArquivoDados VerificaArquivoDeDados(const QString &nome);
// VACUUM no próprio arquivo: o SQLite toma a trava exclusiva e responde "ocupado"
// depois da espera enquanto outra conexão usa o arquivo; em falha nada muda.
SituacaoArquivoDados CompactaArquivoDeDados(const QString &nome);
