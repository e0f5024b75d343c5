#pragma once
#include <QString>

// Dígitos verificadores (módulo 11) do CPF e do CNPJ. Devolvem o texto "True" ou "False";
// quando uma posição que deve ter um dígito não tem, mostram a caixa do erro de conversão
// e devolvem o texto vazio.
QString ValidaCPF(const QString &cpf);     // 11 dígitos sem máscara
QString ValidaCNPJ(const QString &cnpj);   // na máscara "########/####-##"

// Troca as letras acentuadas do latim pelas sem acento (Ç por C, Ñ por N); as demais
// passam como estão. O resultado tem o mesmo número de caracteres.
QString TiraAcentos(const QString &texto);
