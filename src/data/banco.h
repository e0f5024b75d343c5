#pragma once
#include "data/moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

// Uma conexão com um arquivo de dados da pasta do programa. Abre-se por handler e
// fecha-se ao sair do escopo. Só se abrem arquivos do esquema; um arquivo que falta
// é criado com as suas tabelas.
class Banco {
public:
    Banco() = default;
    ~Banco();
    Banco(const Banco &) = delete;
    Banco &operator=(const Banco &) = delete;
    Banco(Banco &&outro) noexcept;
    Banco &operator=(Banco &&outro) noexcept;

    bool aberto() const { return !nome_.isEmpty(); }
    void fecha();

    // Executa uma instrução com os valores ligados na ordem dos "?".
    // Em erro devolve nada e guarda o erro (ver bloqueado()).
    std::optional<QSqlQuery> consulta(const QString &sql, const QVariantList &valores = {});
    bool executa(const QString &sql, const QVariantList &valores = {});
    // Primeira coluna da primeira linha (nulo quando não há linha).
    std::optional<QVariant> valor(const QString &sql, const QVariantList &valores = {});

    // Anexa outro arquivo de dados sob um apelido, para gravações em vários
    // arquivos numa transação. O apelido é um identificador simples em minúsculas.
    bool anexa(const char *arquivo, const char *apelido);

    QString erro() const { return erro_; }
    // O último erro foi um registro travado por outra conexão (o antigo erro 3186).
    bool bloqueado() const { return bloqueado_; }
    QString arquivo() const { return arquivo_; }
    QSqlDatabase &db() { return db_; }

private:
    friend bool AbreBanco(const QString &caminho, Banco &banco, const QString &senha);
    void registraErro(const class QSqlError &e);

    QSqlDatabase db_;
    QString nome_;
    QString arquivo_;
    QString erro_;
    bool bloqueado_ = false;
};

// Abre um arquivo de dados pelo caminho (pasta do programa + "/" + nome). O SQLite não
// tem senha de banco: só a senha vazia é aceita. Um nome fora do esquema é recusado.
bool AbreBanco(const QString &caminho, Banco &banco, const QString &senha = {});
// Abre um arquivo do esquema pela constante do seu nome.
Banco AbreArquivo(const char *arquivo);

// Transação sobre a conexão (e os arquivos anexados a ela): BEGIN IMMEDIATE ao criar,
// ROLLBACK ao destruir se não foi confirmada.
class Transacao {
public:
    explicit Transacao(Banco &banco);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;
    bool iniciada() const { return iniciada_; }
    bool confirma();
    void desfaz();

private:
    Banco &banco_;
    bool iniciada_ = false;
    bool terminada_ = false;
};

// O próximo código de uma tabela numerada do esquema: o maior código lido como número
// mais um, com zeros à esquerda na largura da tabela. Lê o índice em CAST(... AS INTEGER).
// apelido: o apelido de um arquivo anexado, ou vazio para o principal.
std::optional<QString> ProximoCodigo(Banco &banco, const char *arquivo, const char *apelido = nullptr);
QString CodigoNaLargura(qint64 numero, int largura);
// A instrução que ProximoCodigo roda (para conferir o plano de consulta).
std::optional<QString> InstrucaoProximoCodigo(const char *arquivo, const char *apelido = nullptr);

// Nome da colação que ignora maiúsculas em todas as letras e mantém acentos e brancos.
inline constexpr const char *Colacao = "IGNORACASO";

// Conversões entre os valores das colunas e os tipos do programa.
QVariant ValorParaBanco(Moeda m);
QVariant ValorParaBanco(std::optional<Moeda> m);
std::optional<Moeda> ValorDoBanco(const QVariant &v);      // NULL dá nada
Moeda ValorOuZero(const QVariant &v);                     // NULL ou vazio dá 0
QVariant DataParaBanco(const QDate &d);                   // data nula dá NULL
QDate DataDoBanco(const QVariant &v);
QVariant HoraParaBanco(const QTime &t);
QTime HoraDoBanco(const QVariant &v);
// Texto de uma coluna; NULL dá "".
QString TextoDoBanco(const QVariant &v);
