#pragma once
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <vector>

// O piso de cada medida: o mesmo trabalho de SQL pela API C do SQLite, com instruções
// preparadas e sem Qt no caminho. A razão medida/piso mostra o custo das nossas camadas.
namespace Piso {

// A comparação da colação IGNORACASO sobre textos UTF-8.
int ComparaIgnorandoCaixa(const char *a, int na, const char *b, int nb);

// Uma conexão crua com um arquivo da pasta do programa, com a colação IGNORACASO
// (maiúsculas ignoradas em ASCII e Latin-1, acentos e brancos contam) e espera de 2 s.
class Conexao {
public:
    explicit Conexao(const char *arquivo);
    ~Conexao();
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;
    sqlite3 *db() const { return db_; }
    bool ok() const { return db_ != nullptr; }
    bool executa(const char *sql);
    bool anexa(const char *arquivo, const char *apelido);

private:
    sqlite3 *db_ = nullptr;
};

// Uma instrução preparada; liga os valores, roda até o fim (ou até 'limite' linhas) e
// lê cada coluna como texto, como a camada do programa leria.
class Instrucao {
public:
    Instrucao(Conexao &c, const char *sql);
    ~Instrucao();
    Instrucao(const Instrucao &) = delete;
    Instrucao &operator=(const Instrucao &) = delete;
    bool ok() const { return s_ != nullptr; }
    // Número de linhas lidas; -1 em erro.
    int roda(const std::vector<QVariant> &valores = {});
    // Como roda(), entregando cada linha a 'linha' antes de passar à seguinte.
    template <typename F>
    int percorre(const std::vector<QVariant> &valores, F linha)
    {
        if (!s_)
            return -1;
        liga(valores);
        int linhas = 0, r;
        while ((r = sqlite3_step(s_)) == SQLITE_ROW) {
            ++linhas;
            linha(s_);
        }
        sqlite3_reset(s_);
        return r == SQLITE_DONE ? linhas : -1;
    }
    // Primeira coluna da primeira linha como inteiro (0 sem linha).
    qint64 inteiro(const std::vector<QVariant> &valores = {});
    qint64 ultimoId() const;

private:
    void liga(const std::vector<QVariant> &valores);
    sqlite3_stmt *s_ = nullptr;
    sqlite3 *db_ = nullptr;
};

}
