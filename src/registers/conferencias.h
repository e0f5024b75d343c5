#pragma once
#include <QDate>
#include <QString>

// O que uma caixa de CPF ou CNPJ faz ao ser deixada.
enum class SaidaDocumento {
    Mantem,          // número aceito
    EsvaziaEPassa,   // incompleto: esvazia e o foco segue
    EsvaziaEVolta,   // dígitos verificadores errados: esvazia e o foco volta à caixa
};

// O CPF pelos dígitos digitados: só 11 dígitos vão à conferência.
SaidaDocumento ConfereCPF(const QString &digitos);
// O CNPJ pelos dígitos digitados: só 14 dígitos vão à conferência, na forma da máscara.
SaidaDocumento ConfereCNPJ(const QString &digitos);

// A data de nascimento ao sair: "dd/mm/yyyy", ou vazio quando não é data.
QString DataNascimentoAoSair(const QString &digitos);
// A data de cadastro (e a do fornecedor) ao sair: a digitada, ou hoje quando não é data.
QString DataCadastroAoSair(const QString &digitos, const QDate &hoje);
