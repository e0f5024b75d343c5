#pragma once
#include "data/moeda.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// As formas brasileiras de mostrar e ler números e datas. Nada mais formata à mão.
QString FormataMoeda(Moeda m);        // "###,##0.00": 1.234,56 e 0,50
QString FormataGrade(Moeda m);        // "###,###.00": 1.234,56 e ,50
QString FormataQuantidade(Moeda m);   // "###0.000": 1,000 e 1234,500
QString FormataEstoque(Moeda m);      // "###,##0.0000"
QString FormataMilesimos(Moeda m);    // "###,##0.000": 1.234,500 e 0,250
QString FormataNumero(Moeda m);       // número simples: 0,5 e 12 e 2,5

// Lê um número como o usuário o digita: "," decimal, "." de milhar, sinal opcional.
// Mais de quatro casas arredondam. Texto vazio ou inválido dá nada.
std::optional<Moeda> LeValor(const QString &texto);
Moeda LeValorOuZero(const QString &texto);
// A caixa que mostra duas casas vale o que mostra: o digitado arredondado a centavos,
// metade para longe do zero, direto dos dígitos. É esse o número que a janela subtrai,
// grava e imprime; as caixas de quatro casas (custos, contas) leem com LeValor.
std::optional<Moeda> LeValorMostrado(const QString &texto);
Moeda LeMostradoOuZero(const QString &texto);

// Os maiores valores dos campos: o produto de uma quantidade por um preço e a soma de um
// ano de vendas ainda cabem em Moeda.
inline constexpr Moeda LimiteQuantidade = Moeda::deBruto(9'999'999'990);      // 999.999,999
inline constexpr Moeda LimiteValor = Moeda::deBruto(9'999'999'999'900);       // 999.999.999,99
inline constexpr Moeda LimitePercentual = Moeda::deBruto(9'999'900);          // 999,99
inline constexpr Moeda LimiteDesconto = Moeda::deBruto(1'000'000);            // 100 %
// A faixa de um campo de número: até o limite e, onde o campo aceita negativo, até o
// mesmo limite abaixo de zero.
struct Faixa {
    Moeda limite;
    bool negativo = false;
    constexpr bool cabe(Moeda v) const
    {
        return v.valida() && v <= limite && (negativo ? -limite <= v : !v.negativo());
    }
};
inline constexpr Faixa FaixaValor{LimiteValor};
inline constexpr Faixa FaixaValorComSinal{LimiteValor, true};
inline constexpr Faixa FaixaQuantidade{LimiteQuantidade};
inline constexpr Faixa FaixaQuantidadeComSinal{LimiteQuantidade, true};
inline constexpr Faixa FaixaPercentual{LimitePercentual};
inline constexpr Faixa FaixaPercentualComSinal{LimitePercentual, true};
inline constexpr Faixa FaixaDesconto{LimiteDesconto};

// O número do campo; nada quando não é número ou sai da faixa. O texto que a janela leu de
// um registro e que ninguém mudou ('lido') vale como está, dentro ou fora da faixa: o
// que o programa gravou nunca impede de gravar o registro de novo.
std::optional<Moeda> LeNaFaixa(const QString &texto, Faixa faixa, const QString &lido = {});
// O mesmo para a caixa de duas casas: a faixa vale para o número mostrado.
std::optional<Moeda> LeMostradoNaFaixa(const QString &texto, Faixa faixa, const QString &lido = {});
// O texto que a caixa de duas casas mostra ("#,##0.00"); o que não é número fica como está.
QString FormataMostrado(const QString &texto);

QString DataBr(const QDate &d);            // "dd/mm/yyyy"; data nula dá ""
QDate LeDataBr(const QString &texto);      // "dd/mm/yyyy" válida, ou data nula
QString HoraBr(const QTime &t);            // "HH:mm:ss"

// Data digitada em campo "##/##/####": 8 dígitos viram "dd/mm/yyyy", 10 caracteres
// ficam como estão; vazio ou outro tamanho não dá data.
std::optional<QString> FormataData(const QString &texto);
// Data digitada (vazia é hoje) na forma "mm/dd/yyyy".
std::optional<QString> DataSQL(const QString &texto);

// O texto sem os brancos do fim (a descrição guardada completada com brancos), para mostrar.
QString SemBrancosNoFim(QString texto);
