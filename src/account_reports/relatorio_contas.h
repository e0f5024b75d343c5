#pragma once
#include "common/relatorio.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Os relatórios de contas a pagar e a receber: cada impressão esvazia Rela3.Mdb, copia
// para lá uma linha por conta que passa nos filtros e roda um modelo sobre o arquivo.

// As opções de ordem das janelas de filtro: T1, T2 e T3.
enum class OrdemConta { Vencimento, Emissao, Operacao };

// A coluna de data de Conta pela qual se lê e se testa o período.
enum class ColunaDataConta { D3, D2, PG };

// O destino: a pergunta com Cancelar, a pergunta só com Sim e Não, ou sempre a tela.
enum class RegraDestino { Pergunta, SimNao, SempreTela };

// Uma linha da tabela de relatórios de uma janela de filtro.
struct RelatorioConta {
    QString titulo;                      // o texto de TT que a escolhe
    std::optional<OrdemConta> ordem;     // nada: vale para qualquer opção
    ColunaDataConta leitura;             // a ordem em que as contas são lidas
    ColunaDataConta data;                // a coluna testada contra o período
    QString operacao;                    // D1: "Pagar" ou "Receber"
    QString situacao;                    // BX: "A" ou "F"
    QString rela;                        // o título de linha gravado em RELA
    bool d2DoPagamento = false;          // D2 recebe PG em vez de D2
    bool gravaPg = false;
    bool gravaPagamento = false;         // VP e DVP
    QString modelo;                      // o arquivo .rpt
    RegraDestino destino = RegraDestino::Pergunta;
};

const QList<RelatorioConta> &RelatoriosPorPeriodo();
const QList<RelatorioConta> &RelatoriosPorPlano();
const QList<RelatorioConta> &RelatoriosPorCliente();

// A linha cujo título é o texto de TT exatamente e cuja opção é a marcada (ou qualquer).
const RelatorioConta *EscolheRelatorioConta(const QList<RelatorioConta> &tabela, const QString &titulo,
                                            std::optional<OrdemConta> opcao);

// O filtro próprio da janela: o plano de contas (D8) ou o cliente (D9), comparados
// como texto inteiro, exatamente; também dá o TIPO gravado em cada linha.
struct FiltroConta {
    enum class Tipo { Nenhum, Plano, Cliente } tipo = Tipo::Nenhum;
    QString texto;
    static FiltroConta plano(const QString &t) { return {Tipo::Plano, t}; }
    static FiltroConta cliente(const QString &t) { return {Tipo::Cliente, t}; }
};

// O período das caixas de data inicial e final, já reparadas.
struct PeriodoConta {
    QDate inicio, fim;
    QString di, df;   // como vão para DI e DF: "5/03/2024"
};

inline const QString InicioPadrao = QStringLiteral("30/12/1900");
inline const QString FimPadrao = QStringLiteral("30/12/2099");

// Uma caixa de data vazia ou sem data válida recebe o padrão; uma data válida fica.
// Devolve verdadeiro quando mudou o texto.
bool ReparaData(QString &caixa, const QString &padrao);
// As duas caixas da impressão: o início vira "30/12/1900" e o fim "30/12/2099" quando
// não têm data válida; as caixas guardam esses textos.
PeriodoConta ReparaPeriodo(QString &inicio, QString &fim);
// Os oito dígitos da caixa na máscara "##/##/####": o dia abaixo de 10 fica sem o zero.
QString DataDoPeriodo(const QString &caixa);

struct ResultadoRela3 {
    bool ok = false;
    int linhas = 0;
    QString erro;
};

// Esvazia Rela3.Mdb.
ResultadoRela3 EsvaziaRela3();
// Esvazia Rela3.Mdb e copia as contas do relatório numa transação só: se algo falha,
// o arquivo fica com as linhas da impressão anterior.
ResultadoRela3 PreencheRela3(const RelatorioConta &relatorio, const PeriodoConta &periodo, const FiltroConta &filtro);

struct ResultadoImpressaoConta {
    enum class Estado { Impresso, Cancelado, SemRelatorio, Falhou } estado = Estado::Falhou;
    QString mensagem;   // o texto a mostrar quando falhou
    int linhas = 0;
    const RelatorioConta *relatorio = nullptr;
};

// O que uma janela de filtro pede para imprimir.
struct PedidoRelatorioConta {
    const QList<RelatorioConta> *tabela = nullptr;
    QString titulo;                        // o texto de TT
    std::optional<OrdemConta> opcao;       // a opção marcada; nada na janela sem opções
    FiltroConta filtro;
};

// Uma impressão: repara as caixas de data (que guardam o texto reparado), preenche
// Rela3.Mdb, pergunta o destino pela regra do relatório e roda o modelo no controle da
// tela (Report1) ou da impressora (Report2).
ResultadoImpressaoConta GeraRelatorioConta(QString &inicio, QString &fim, const PedidoRelatorioConta &pedido,
                                           ControleRelatorio &tela, ControleRelatorio &impressora);
