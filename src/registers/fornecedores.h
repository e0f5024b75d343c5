#pragma once
#include "registers/fichas.h"

// O cadastro de fornecedores (Cadafor.Mdb, tabela Cada): as dezessete colunas que a
// janela grava, todas texto; A6 "dd/mm/yyyy", A14 os 14 dígitos do CNPJ ou vazio.
const DefinicaoFicha &FichaFornecedor();

std::optional<QString> ProximoCodigoFornecedor();
std::optional<QStringList> NomesFornecedores();
// O primeiro fornecedor com o nome, sem distinguir maiúsculas.
Busca<Ficha> FornecedorPorNome(const QString &nome);

// A ficha leva a data A6 como digitada (8 dígitos viram "dd/mm/yyyy").
ResultadoFicha GravaFornecedor(const Ficha &fornecedor);
ResultadoFicha AlteraFornecedor(const Ficha &fornecedor);
ResultadoFicha ConfereExclusaoFornecedor(const QString &nome, const QString &codigo);
ResultadoFicha ApagaFornecedor(const QString &codigo);
