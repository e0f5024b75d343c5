#pragma once
#include "data/busca.h"
#include "data/falha.h"
#include "data/moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <optional>
#include <utility>

// Uma conexão com um arquivo de dados da pasta do programa. Abre-se por handler e
// fecha-se ao sair do escopo. Só se abrem arquivos do esquema que existem: abrir nunca
// cria um arquivo (só a partida cria os que faltam). Antes da primeira gravação cada
// arquivo da conexão passa ao diário de reversão (journal_mode DELETE), sem o qual uma
// gravação em vários arquivos não seria atômica; um arquivo que não passa recusa a
// gravação como ocupado.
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
    // Depois de ler as linhas de uma consulta desta conexão: verdadeiro quando elas acabaram
    // de fato. Um erro no meio da leitura (uma página danificada) faz next() parar como no
    // fim; ele é guardado como os da consulta, com o arquivo, e a lista lida não vale.
    bool leuTudo(const QSqlQuery &q);
    // Primeira coluna da primeira linha (nulo quando não há linha; nada quando a leitura falhou).
    std::optional<QVariant> valor(const QString &sql, const QVariantList &valores = {});

    // Anexa outro arquivo de dados sob um apelido, para gravações em vários
    // arquivos numa transação. O apelido é um identificador simples em minúsculas.
    bool anexa(const char *arquivo, const char *apelido);

    QString erro() const { return erro_; }
    // O último erro foi um registro travado por outra conexão (o antigo erro 3186).
    bool bloqueado() const { return falha_.tipo == FalhaDados::Tipo::Ocupado; }
    // A última falha desta conexão (ou da sua abertura): o tipo e o arquivo.
    const FalhaDados &falha() const { return falha_; }
    QString arquivo() const { return arquivo_; }
    QSqlDatabase &db() { return db_; }

private:
    friend bool AbreBanco(const QString &caminho, Banco &banco, const QString &senha);
    friend Banco AbreArquivo(const char *arquivo);
    friend class Transacao;
    static Banco abre(const QString &caminho, const QString &senha);
    // anexando: o arquivo que um ATTACH que falhou trazia (ainda fora de anexos_).
    void registraErro(const class QSqlError &e, const QString &anexando = {});
    void registraFalha(FalhaDados::Tipo tipo, const QString &arquivo, const QString &erro);
    QString arquivoDoErro(int codigo, const QString &texto, const QString &anexando);
    // O arquivo principal ("main") e os anexados: apelido, arquivo.
    QList<std::pair<QString, QString>> arquivosDaConexao() const;
    // Uma conexão que não abriu repete, a cada uso, a falha da abertura.
    void repeteFalhaDaAbertura();
    // Põe no diário de reversão cada arquivo da conexão que ainda não foi conferido.
    bool garanteDiario();

    QSqlDatabase db_;
    QString nome_;
    QString arquivo_;
    QString erro_;
    FalhaDados falha_;
    QList<std::pair<QString, QString>> anexos_;   // apelido, arquivo
    QStringList diarioConferido_;                 // apelidos ("main" inclusive)
};

// A primeira coluna de todas as linhas de uma consulta, como texto (NULL dá ""). Nada quando
// a leitura falhou, também no meio: uma lista lida até uma página danificada não vale.
std::optional<QStringList> LeTextos(Banco &banco, const QString &sql, const QVariantList &valores = {});

// A primeira linha de uma consulta, feita valor por 'le': achou, nenhuma linha, ou a leitura
// falhou (também a que parou numa página danificada antes de achar), com o arquivo.
template <typename Le>
auto BuscaPrimeiraLinha(Banco &banco, const QString &sql, const QVariantList &valores, Le le)
    -> Busca<decltype(le(std::declval<const QSqlQuery &>()))>
{
    using Resposta = Busca<decltype(le(std::declval<const QSqlQuery &>()))>;
    auto q = banco.consulta(sql, valores);
    if (!q)
        return Resposta::Falhou(banco.falha());
    if (q->next())
        return Resposta::Achou(le(*q));
    if (!banco.leuTudo(*q))
        return Resposta::Falhou(banco.falha());
    return Resposta::Nenhum();
}

// Abre um arquivo de dados pelo caminho (pasta do programa + "/" + nome). O SQLite não
// tem senha de banco: só a senha vazia é aceita. Um nome fora do esquema é recusado, e
// um arquivo que falta também (nada é criado). Em falha a variável fica como estava.
bool AbreBanco(const QString &caminho, Banco &banco, const QString &senha = {});
// Abre um arquivo do esquema pela constante do seu nome. Em falha devolve uma conexão
// fechada que guarda a falha (falha()).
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

// O próximo código que cabe na largura: o maior mais um enquanto cabe; passado o maior que
// cabe, o menor código livre a partir de 1. Nada quando todos estão tomados.
std::optional<QString> ProximoCodigoLivre(Banco &banco, const char *arquivo);
// A procura do menor código livre, com o teto (o maior que cabe) como parâmetro.
std::optional<QString> InstrucaoMenorCodigoLivre(const char *arquivo);

// Nome da colação que ignora maiúsculas em todas as letras e mantém acentos e brancos.
inline constexpr const char *Colacao = "IGNORACASO";
// Compara dois textos como a colação: negativo, zero ou positivo.
int ComparaIgnorandoCaixa(const QString &a, const QString &b);
// Igualdade que ignora maiúsculas: "coluna = ?" quando o valor não tem letra (o índice
// simples da coluna serve e o resultado é o mesmo), senão "coluna = ? COLLATE IGNORACASO".
QString IgualIgnorandoCaixa(const QString &coluna, const QString &valor);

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
