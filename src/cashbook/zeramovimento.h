#pragma once

// Esvazia, numa só transação, o livro caixa, as contas, os totais de venda, os itens
// vendidos e as linhas de movimento de estoque, nesta ordem. Falso quando nada foi
// apagado (qualquer falha desfaz tudo).
bool EsvaziaMovimento();

// O botão "> APAGA TODAS AS VENDAS": pergunta, esvazia, confirma e encerra o programa.
// Se a gravação falhar, avisa e o programa continua com todos os dados.
void ZeraMovimento();
