#pragma once
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Uma pasta de programa temporária com os arquivos de dados criados; apagada no fim.
std::unique_ptr<QTemporaryDir> PastaDeAmostra();

// Enche esto com 'quantidade' produtos: A1 "0000000000001"..., A2 o código de barras
// CodigoDeBarras(i), A8 a descrição, A21 o preço, A35 o estoque.
bool GeraProdutos(int quantidade);
QString CodigoDeBarras(int i);
