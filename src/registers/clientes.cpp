/*
 * Binds the generic record functions to the customer table. Each function passes the shared
 * definition from FichaCliente and returns the generic result unchanged, so the checks, the SQL
 * and the transactions are written once for customers and suppliers.
 */
#include "registers/clientes.h"

#include "data/arquivos.h"
#include "data/banco.h"

const DefinicaoFicha &FichaCliente()
{
    static const DefinicaoFicha def = [] {
        DefinicaoFicha d{Arquivo::Cada, "Cada", {QStringLiteral("Codigo")}, {QStringLiteral("A2"), QStringLiteral("A6")},
                         {QStringLiteral("A4"), QStringLiteral("A5")}};
        // Appends A1 to A30 after Codigo, 31 columns in all; the SELECT and INSERT lists follow
        // this same order.
        for (int i = 1; i <= 30; ++i)
            d.colunas << QStringLiteral("A%1").arg(i);
        return d;
    }();
    return def;
}

std::optional<QString> ProximoCodigoCliente() { return ProximoCodigoFicha(FichaCliente()); }

std::optional<QStringList> NomesClientes() { return NomesFicha(FichaCliente()); }

Busca<Ficha> ClientePorNome(const QString &nome)
{
    return FichaPorColuna(FichaCliente(), QStringLiteral("A1"), nome);
}

Busca<Ficha> ClientePorTelefone(const QString &telefone)
{
    return FichaPorColuna(FichaCliente(), QStringLiteral("A12"), telefone);
}

ResultadoFicha GravaCliente(const Ficha &cliente) { return GravaFicha(FichaCliente(), cliente); }

ResultadoFicha AlteraCliente(const Ficha &cliente) { return AlteraFicha(FichaCliente(), cliente); }

ResultadoFicha ConfereExclusaoCliente(const QString &nome, const QString &codigo)
{
    return ConfereExclusaoFicha(FichaCliente(), nome, codigo);
}

ResultadoFicha ApagaCliente(const QString &codigo) { return ApagaFicha(FichaCliente(), codigo); }
