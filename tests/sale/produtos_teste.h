#pragma once
#include "data/arquivos.h"
#include "data/banco.h"

#include <gtest/gtest.h>

#include <optional>

// Um produto em esto.mdb para os testes do balcão.
inline void InsereProduto(const QString &A1, const QVariant &A2, const QVariant &A8,
                          std::optional<Moeda> A21 = std::nullopt, std::optional<Moeda> A35 = std::nullopt,
                          const QString &A6 = {})
{
    Banco b = AbreArquivo(Arquivo::Esto);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A21, A35, A6) VALUES (?, ?, ?, ?, ?, ?)"),
                          {A1, A2, A8, ValorParaBanco(A21), ValorParaBanco(A35), A6}))
        << b.erro().toStdString();
}

// Valor em reais a partir de centavos.
inline Moeda Reais(qint64 centavos) { return Moeda::deBruto(centavos * 100); }
