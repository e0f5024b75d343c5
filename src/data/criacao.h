#pragma once
#include "data/esquema.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

struct ArquivosCriados {
    QStringList criados;        // faltavam e foram criados, na ordem do esquema
    QStringList preenchidos;    // existiam sem tabela nenhuma (0 bytes, banco vazio) e ganharam as tabelas
    QStringList naoCriados;     // faltavam e não puderam ser criados
    QStringList naoPreenchidos; // existem vazios (sem tabela nenhuma) e não puderam ser preenchidos
    QStringList comProblema;    // ilegíveis, sem uma tabela ou coluna, ou outra coisa que não um arquivo comum
    bool pastaNova = false;     // a primeira criação da pasta ainda não tinha terminado
    bool senhasFaltam = false;  // CDSE.Mdb falta numa pasta cuja primeira criação terminou
};

// Um arquivo de texto que a instalação põe na pasta do programa (um modelo de relatório).
struct TextoDaInstalacao {
    QString nome;
    QByteArray conteudo;
};

// Só a partida (do programa e do terminal) chama: sob a trava de criação da pasta,
// confere o cabeçalho e o esquema de cada arquivo de dados e cria os que faltam, com
// tabelas, índices e as linhas que a instalação traz, modo 0600. Cada arquivo é feito
// inteiro com um nome do processo e só então posto no lugar, se nenhum outro chegou
// antes. Um arquivo sem tabela nenhuma ganha as tabelas; um arquivo com problema nunca
// é tocado. Enquanto a primeira criação da pasta não termina (os 32 arquivos), cada
// partida cria o que falta, CDSE.Mdb inclusive; depois disso CDSE.Mdb nunca é recriado,
// pois abriria todas as áreas. Põe também site.txt ("Padaria") e os textos dados, como
// PoeTextosQueFaltam, antes da marca de criação terminada.
ArquivosCriados CriaArquivosFaltantes(const QList<TextoDaInstalacao> &textos = {});
// Põe na pasta do programa cada texto que falta, inteiro e já no disco antes de aparecer
// com o seu nome, modo 0600. Um texto vazio, ou que é só o começo do que a instalação grava,
// seguido ou não de bytes zero, ficou de uma gravação que não chegou ao disco: conta como
// faltante e é trocado. Outro conteúdo (um modelo mudado pelo dono, um texto gravado em
// UTF-16) e o que não é arquivo comum ficam.
void PoeTextosQueFaltam(const QList<TextoDaInstalacao> &textos);
// O que a partida diz: numa pasta cuja primeira criação terminou, os arquivos criados ou
// preenchidos e o arquivo de senhas que falta; em qualquer pasta, os que não puderam ser
// criados, os vazios que não puderam ser preenchidos e os arquivos com problema. Vazio quando não há o que dizer.
QString MensagemArquivosCriados(const ArquivosCriados &r);
// Na partida: acrescenta a um arquivo existente as colunas e os índices que o esquema
// ganhou depois (ALTER TABLE ADD COLUMN, CREATE INDEX IF NOT EXISTS), sem tocar no que
// ele guarda.
void AcrescentaColunasNovas();
// O primeiro texto de site.txt, lido uma vez pela janela de venda.
QString PrimeiraLinhaSite();

// Um arquivo novo do programa, com o conteúdo dado: só o dono lê e grava (0600).
// Falso se o arquivo já existe ou não pôde ser gravado.
bool CriaArquivoPrivado(const QString &caminho, const QByteArray &conteudo);
// Como está um arquivo de dados da pasta, pelo cabeçalho e pelo esquema (nada mais é lido).
enum class EstadoArquivo {
    Bom,
    Falta,
    SemTabelas,    // 0 bytes, ou um banco sem tabela nenhuma
    NaoComum,      // ligação simbólica, pasta ou outra coisa que não um arquivo comum
    ComProblema,   // não se lê como banco, ou falta uma tabela ou uma coluna que ele deve ter
    Ocupado,       // outra conexão o segura além da espera
};
// espera: quanto esperar (ms) por outra conexão que segura o arquivo.
EstadoArquivo ConfereArquivo(const QString &nome, int espera = 2000);
// O caminho é de um arquivo comum (a ligação simbólica não é seguida).
bool EArquivoComum(const QString &caminho);

// Ponto de teste: chamado depois de cada arquivo de dados posto no lugar, de cada passo da
// gravação de um texto e da marca de criação terminada; falso faz a criação parar ali,
// como um processo que morreu.
void DefineAposCriarArquivo(bool (*aposCriar)());

// Conexão crua com um arquivo que já existe (uso interno da camada de dados).
bool AbreConexaoSqlite(const QString &caminho, QSqlDatabase &db, QString &nome, QString &erro);
