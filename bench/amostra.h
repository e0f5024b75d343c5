#pragma once
#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Os dados de amostra de uma padaria grande: um ano de vendas, 100.000 produtos,
// 5.000 clientes com contas em aberto, 50.000 contas a pagar e a receber do ano (metade
// baixada) e 200 cartões de atendimento. O fator reduz
// tudo na mesma proporção (0,1 é um décimo: 37 dias de vendas, 10.000 produtos), menos
// as vendas por dia.
struct Amostra {
    double fator = 1;

    static constexpr int VendasPorDia = 1000;
    static constexpr int DigitosBalanca = 7;   // TIKE.A10: o prefixo da etiqueta de balança
    static constexpr int CadaPesado = 25;      // um produto em 25 é pesado (A2 de 7 dígitos)
    static constexpr int CadaRepetido = 1000;  // o produto 1000k+2 tem o código de barras do 1000k+1
    static constexpr int CadaSemEstoque = 10;  // um produto em 10 tem estoque <= 0

    int produtos() const;
    int dias() const;
    int clientes() const;
    int cartoes() const;
    int contasDoAno() const;   // contas a pagar e a receber do ano, metade baixada
    // As vendas vão do primeiro ao último dia; o fechamento medido é no dia seguinte.
    QDate ultimoDia() const { return QDate(2024, 3, 4); }
    QDate primeiroDia() const { return ultimoDia().addDays(1 - dias()); }
};

// Os códigos que a amostra grava, para as medidas acharem o que existe.
QString CodigoInterno(int produto);                 // A1: 13 dígitos
QString CodigoDeBarras(int produto);                // A2 do produto (pesado ou não)
bool EPesado(int produto);
// Uma etiqueta de balança do produto pesado: prefixo, cinco dígitos do peso em gramas e
// o dígito de controle.
QString EtiquetaBalanca(int produto, int gramas);
// A descrição (29 caracteres) do produto.
QString DescricaoProduto(int produto);
qint64 PrecoProduto(int produto);                   // A21 em décimos de milésimo

// Enche a pasta do programa já apontada (arquivos criados, vazios) com a amostra.
// Preenche com instruções preparadas em transações grandes. Falso e o erro quando falha.
bool GeraAmostra(const Amostra &amostra, QString *erro);

// Aponta a pasta do programa para 'pasta', escreve instalacao.conf (nome da loja e
// palavra do supervisor), cria os arquivos e instala os modelos de relatório.
bool PreparaPasta(const QString &pasta);

// Uma pasta de programa temporária com os arquivos de dados criados; apagada no fim.
std::unique_ptr<QTemporaryDir> PastaDeAmostra();
