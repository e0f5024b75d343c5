/*
 * Binds the generic record functions to the supplier table, passing the one definition from
 * FichaFornecedor in each call and returning the results unchanged.
 */
#include "registers/fornecedores.h"

#include "data/arquivos.h"

const DefinicaoFicha &FichaFornecedor()
{
    // The table has the same name as the customer one, so the file is what tells them apart. The
    // columns are listed by hand because the numbering has gaps, for example from A1 to A6. With
    // no money columns given, valores stays empty and ConfereValores accepts every supplier
    // record.
    static const DefinicaoFicha def{
        Arquivo::Cadafor,
        "Cada",
        {QStringLiteral("Codigo"), QStringLiteral("A1"), QStringLiteral("A6"), QStringLiteral("A7"),
         QStringLiteral("A8"), QStringLiteral("A9"), QStringLiteral("A10"), QStringLiteral("A11"),
         QStringLiteral("A12"), QStringLiteral("A13"), QStringLiteral("A14"), QStringLiteral("A16"),
         QStringLiteral("A24"), QStringLiteral("A25"), QStringLiteral("A26"), QStringLiteral("A27"),
         QStringLiteral("A30")},
        {QStringLiteral("A6")}};
    return def;
}

std::optional<QString> ProximoCodigoFornecedor() { return ProximoCodigoFicha(FichaFornecedor()); }

std::optional<QStringList> NomesFornecedores() { return NomesFicha(FichaFornecedor()); }

Busca<Ficha> FornecedorPorNome(const QString &nome)
{
    return FichaPorColuna(FichaFornecedor(), QStringLiteral("A1"), nome);
}

ResultadoFicha GravaFornecedor(const Ficha &fornecedor) { return GravaFicha(FichaFornecedor(), fornecedor); }

ResultadoFicha AlteraFornecedor(const Ficha &fornecedor) { return AlteraFicha(FichaFornecedor(), fornecedor); }

ResultadoFicha ConfereExclusaoFornecedor(const QString &nome, const QString &codigo)
{
    return ConfereExclusaoFicha(FichaFornecedor(), nome, codigo);
}

ResultadoFicha ApagaFornecedor(const QString &codigo) { return ApagaFicha(FichaFornecedor(), codigo); }
