#pragma once
#include <QString>

// Os relatórios do arquivo de clientes.
enum class RelatorioCliente { ListaResumida, Ficha, Endereco, MalaDireta };

// Esvazia Rela.Mdb e o enche a partir de cada.mdb para o tipo pedido (a ficha lê
// cada.mdb direto e não usa Rela). codigo: o cliente do endereço individual.
// Falso quando os arquivos não puderam ser lidos ou gravados.
bool PreencheRelaClientes(RelatorioCliente tipo, const QString &codigo);
// O modelo de cada tipo ("r1.rpt", "INDI.rpt", "r3.rpt", "r4.rpt").
QString ModeloRelatorioCliente(RelatorioCliente tipo);
