#pragma once
#include "common/gradepaginada.h"
#include "data/moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Banco;
class QSqlQuery;

// O livro caixa (Caixa.Mdb, tabela Cada): um lançamento por linha, débito ou crédito.
namespace OperacaoCaixa {
inline const QString Debito = QStringLiteral("Débito");
inline const QString Credito = QStringLiteral("Crédito");
}

// Um lançamento como as listas o mostram.
struct LancamentoCaixa {
    QString codigo;                 // sete dígitos
    QDate data;                     // A1
    QString operacao;               // A2
    QString documento;              // A3
    QString tipo;                   // A4
    std::optional<Moeda> valor;     // A5
    QString historico;              // A6
    QString plano;                  // PLANO
};

// Débitos e créditos somados; saldo = créditos - débitos. Só "Débito" e "Crédito",
// exatamente assim escritos, entram nas somas.
struct TotaisCaixa {
    Moeda debitos;
    Moeda creditos;
    Moeda saldo() const { return creditos - debitos; }
    void soma(const QString &operacao, Moeda valor);
};

// O nome da empresa (C15.Mdb): o primeiro em ordem de nome; vazio sem linha ou arquivo.
QString LeNomeEmpresa();
// Os planos de contas (C6.Mdb) e os históricos padrão (C8.Mdb), em ordem de nome; nada
// quando o arquivo não se leu até o fim.
std::optional<QStringList> LePlanosConta();
std::optional<QStringList> LeHistoricosPadrao();

// A lista do caixa: os lançamentos de um dia (ou todos, sem dia) em ordem de código,
// os débitos e créditos deles, e o saldo geral (de todos, ou só dos datados até
// 'saldoAte').
struct ListagemCaixa {
    bool ok = false;
    int quantas = 0;                 // quantos lançamentos a lista tem
    QList<LancamentoCaixa> linhas;
    TotaisCaixa doDia;
    Moeda saldoGeral;
};
ListagemCaixa LeLancamentos(std::optional<QDate> dia, std::optional<QDate> saldoAte);
// Só os totais da lista, somados pelo banco (as linhas ficam vazias).
ListagemCaixa LeTotaisLancamentos(std::optional<QDate> dia, std::optional<QDate> saldoAte);
// A consulta das linhas da lista (as colunas de ColunasLancamento), para ler por páginas.
ConsultaGrade ConsultaLancamentosDoDia(std::optional<QDate> dia);

// Um lançamento novo, como a janela do caixa o grava.
struct NovoLancamento {
    QDate data;
    QString operacao;
    QString documento;
    QString tipo;
    Moeda valor;
    QString historico;
    QString plano;
    QString nomeEmpresa;
};

struct ResultadoLancamento {
    enum class Estado { Gravado, CodigoOcupado, Falhou } estado = Estado::Falhou;
    QString codigo;   // o código gravado
};

// Grava o lançamento com o próximo código e, na mesma transação, a linha do dia em
// dt.Mdb (quando anotaDia). Nada fica gravado se algo falhar.
ResultadoLancamento GravaLancamento(const NovoLancamento &l, bool anotaDia = true);

enum class ResultadoApaga { Apagado, NaoEncontrado, Falhou };
ResultadoApaga ApagaLancamento(const QString &codigo);

// Numa varredura só de Cada: quantas linhas passam na condição 'contadas' e os débitos e
// créditos das linhas de 'onde' (" WHERE ..." ou vazio). Os valores vão na ordem dos "?":
// primeiro os de 'contadas', depois os de 'onde'.
struct SomaCaixa {
    int contadas = 0;
    TotaisCaixa totais;
};
std::optional<SomaCaixa> SomaLancamentos(Banco &b, const QString &onde, const QVariantList &valores,
                                         const QString &contadas = QStringLiteral("1"),
                                         const QVariantList &valoresContadas = {});

// Para as buscas do caixa: as colunas de um lançamento, nesta ordem, e a leitura delas.
inline const QString ColunasLancamento = QStringLiteral("codigo, A1, A2, A3, A4, A5, A6, PLANO");
LancamentoCaixa LancamentoDaConsulta(const QSqlQuery &q);
