#pragma once
#include "common/carteira.h"
#include "data/moeda.h"
#include "registers/fichas.h"

// O cadastro de clientes (cada.mdb, tabela Cada): todas as colunas são texto, as datas
// "dd/mm/yyyy" ou vazias, as marcas A17..A20 "0" ou "1".
const DefinicaoFicha &FichaCliente();

// O próximo código livre, seis dígitos ("000001" no cadastro vazio).
std::optional<QString> ProximoCodigoCliente();
// Os nomes de todos os clientes em ordem de nome, repetidos inclusive.
std::optional<QStringList> NomesClientes();
// O primeiro cliente com o nome (sem distinguir maiúsculas) ou com o primeiro telefone.
Busca<Ficha> ClientePorNome(const QString &nome);
Busca<Ficha> ClientePorTelefone(const QString &telefone);

// A ficha leva as datas A2 e A6 como digitadas (8 dígitos viram "dd/mm/yyyy").
ResultadoFicha GravaCliente(const Ficha &cliente);
ResultadoFicha AlteraCliente(const Ficha &cliente);
ResultadoFicha ConfereExclusaoCliente(const QString &nome, const QString &codigo);
ResultadoFicha ApagaCliente(const QString &codigo);
