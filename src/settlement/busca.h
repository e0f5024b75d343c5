#pragma once
#include "data/moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A busca de contas (BUSCON) que abriu a janela de baixa, como a baixa a lê e a refaz.
// A janela de busca implementa esta interface com os seus controles.
class BuscaContas {
public:
    virtual ~BuscaContas() = default;
    virtual QString dataInicial() const = 0;            // a2
    virtual QString dataFinal() const = 0;              // A3
    virtual void poeDataFinal(const QString &data) = 0;
    virtual QString tipoBusca() const = 0;              // A26: "CONTAS A PAGAR" ou "CONTAS A RECEBER"
    // Esvazia D11 (que então mostra "0,00") e corta Grid1 até a linha de títulos.
    virtual void esvaziaLista() = 0;
    // Uma linha no fim de Grid1: Venc., NºDoc., Valor, Tipo, Cliente, Controle, Histórico.
    virtual void acrescentaLinha(const QStringList &celulas) = 0;
    virtual void poeTotal(const QString &total) = 0;    // D11
    // Esvazia TEXT1; com pedeFoco, também lhe dá o foco.
    virtual void esvaziaControle(bool pedeFoco) = 0;
    // A busca que lê a sua lista por páginas a refaz sozinha (contas em aberto do tipo,
    // vencimento de inicio a fim) e põe o total; dá quantas contas listou. Nada quando
    // a busca só recebe linha a linha.
    virtual std::optional<int> listaEmAberto(const QDate &, const QDate &) { return std::nullopt; }
};

// Uma conta em aberto da lista: as sete células e o valor.
struct LinhaBuscaConta {
    QStringList celulas;
    Moeda valor;
};

// As contas com BX "A" do tipo da busca ("CONTAS A PAGAR": D1 "Pagar"; "CONTAS A RECEBER":
// D1 "Receber"), com vencimento de inicio a fim (inclusive), em ordem de vencimento.
// Nada quando o arquivo não pôde ser lido.
std::optional<QList<LinhaBuscaConta>> ContasEmAberto(const QDate &inicio, const QDate &fim, const QString &tipoBusca);

// Quando a baixa esvazia TEXT1: uma vez antes de ler as contas, ou a cada conta listada
// (a alteração e a exclusão, que numa lista vazia deixam TEXT1 como estava).
enum class EsvaziaControle { UmaVez, PorLinha };

// Refaz a busca de contas: data final inválida vira hoje, lista e total refeitos.
void RefazBuscaContas(BuscaContas &busca, EsvaziaControle modo, const QDate &hoje);
