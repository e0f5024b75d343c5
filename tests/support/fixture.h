#pragma once
#include "impressao.h"
#include "roteiro.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Cada teste roda numa pasta de programa nova, com os arquivos de dados criados,
// relógio fixo (05/03/2024 10:30:00), caixas roteirizadas e impressora, gaveta,
// lançador e janelas modais falsos.
class ProgramaTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Escreve instalacao.conf antes de os dados serem criados (chamar em SetUp de um
    // teste derivado, antes de ProgramaTeste::SetUp, ou recarregar depois).
    void escreveInstalacao(const QString &conteudo);
    QString caminho(const QString &nome) const;
    // Troca o conteúdo do arquivo de dados por bytes que não são um banco.
    void danifica(const char *arquivo) const;
    // Grava 400 linhas longas pela inserção (um "?" de texto) e danifica uma das últimas
    // páginas do arquivo: a leitura da tabela começa bem e para no meio, com erro.
    void danificaNoMeio(const char *arquivo, const QString &insercao) const;
    // Grava 'n' linhas pela inserção, numa transação; os valores da linha i (1..n) vêm de 'valores'.
    void insereLinhas(const char *arquivo, const QString &insercao, int n,
                      const std::function<QVariantList(int)> &valores) const;
    // Zera uma página de folha do meio da tabela ou do índice 'nome' (o índice de uma tabela
    // se chama "tabela_coluna_coluna"): a leitura que passa por ela falha, as outras não.
    void zeraPagina(const char *arquivo, const QString &nome) const;

    QDateTime agora{QDate(2024, 3, 5), QTime(10, 30, 0)};
    std::unique_ptr<QTemporaryDir> pasta;
    RespondedorRoteirizado caixas;
    SaidaBrutaMemoria impressora;
    PortaRegistradora porta;
    FilasFalsas filas;
    LancadorRegistrador lancador;
    JanelasRoteirizadas janelas;
    QList<int> encerramentos;   // um item por encerramento pelo terminador
};

// O SHA-256 do conteúdo de um arquivo (vazio se não abre) e o de cada arquivo da pasta do
// programa, pelo nome: o que não pode mudar se compara antes e depois.
QByteArray Resumo(const QString &caminho);
QMap<QString, QByteArray> ResumoDaPasta();
