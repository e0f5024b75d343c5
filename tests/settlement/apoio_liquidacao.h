#pragma once
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/moeda.h"
#include "settlement/liquidacao.h"

#include <QApplication>
#include <QList>
#include <QWidget>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

// Linhas gravadas direto nos arquivos e lidas de volta, coluna a coluna.
using Linha = QMap<QString, QVariant>;

inline void Insere(const char *arquivo, const char *tabela, const Linha &linha)
{
    Banco b = AbreArquivo(arquivo);
    QStringList colunas, marcas;
    QVariantList valores;
    for (auto it = linha.constBegin(); it != linha.constEnd(); ++it) {
        colunas << it.key();
        marcas << QStringLiteral("?");
        valores << it.value();
    }
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(QLatin1String(tabela), colunas.join(','), marcas.join(',')),
                          valores))
        << b.erro().toStdString();
}

inline QList<Linha> Linhas(const char *arquivo, const char *tabela, const QString &ordem = QStringLiteral("rowid"))
{
    QList<Linha> r;
    Banco b = AbreArquivo(arquivo);
    auto q = b.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(tabela), ordem));
    if (!q)
        return r;
    while (q->next()) {
        Linha l;
        const QSqlRecord rec = q->record();
        for (int i = 0; i < rec.count(); ++i)
            l.insert(rec.fieldName(i), q->isNull(i) ? QVariant() : q->value(i));   // NULL sem tipo
        r << l;
    }
    return r;
}

inline QList<Linha> Contas() { return Linhas(Arquivo::Contas, "Cada"); }
inline QList<Linha> Lancamentos() { return Linhas(Arquivo::Caixa, "Cada"); }

inline Linha ContaDoCodigo(const QString &codigo)
{
    for (const Linha &l : Contas())
        if (l.value(QStringLiteral("CODIGO")).toString() == codigo)
            return l;
    return {};
}

// Um valor escrito como o usuário o digita ("1.234,56").
inline QVariant Dinheiro(const QString &texto) { return ValorParaBanco(*LeValor(texto)); }

// Uma conta em aberto com o que a baixa lê e mais o telefone e a empresa.
inline void GravaConta(const QString &codigo, const QString &operacao, const QString &vencimento, const QString &valor,
                       const QString &nome = QStringLiteral("PADARIA CENTRAL"),
                       const QString &situacao = QStringLiteral("A"))
{
    Insere(Arquivo::Contas, "Cada",
           {{"CODIGO", codigo},
            {"D1", operacao},
            {"D2", QStringLiteral("2024-02-01")},
            {"D3", vencimento},
            {"D4", QStringLiteral("NF-77")},
            {"D5", Dinheiro(valor)},
            {"D6", QStringLiteral("Farinha")},
            {"D7", QStringLiteral("Boleto")},
            {"D8", QStringLiteral("Insumos")},
            {"D9", nome},
            {"D10", QStringLiteral("3333-4444")},
            {"NOME", QStringLiteral("EMPRESA X")},
            {"BX", situacao}});
}

// Faz toda inclusão na tabela falhar, como um arquivo que não aceita a gravação.
inline void RecusaInclusoes(const char *arquivo, const char *tabela)
{
    Banco b = AbreArquivo(arquivo);
    ASSERT_TRUE(b.executa(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON %1 "
                                         "BEGIN SELECT RAISE(ABORT, 'recusada'); END")
                              .arg(QLatin1String(tabela))));
}

// Deixa rodar o que as janelas puseram na fila (o foco que anda depois do handler).
inline void Processa()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Mostra a janela ativa, como aberta pelo usuário, e deixa a abertura terminar.
inline void MostraAtiva(QWidget &janela)
{
    janela.show();
    janela.activateWindow();
    Processa();
}

// Baixa a conta "Pagar" do código como a janela faria, com o valor pago dado.
inline void BaixaAConta(const QString &codigo, const QString &valorPago)
{
    TelaConta t;
    t.NN = codigo;
    t.D1 = QStringLiteral("Pagar");
    t.D5 = valorPago;
    t.D6 = QStringLiteral("Farinha");
    t.VP = valorPago;
    ASSERT_TRUE(BaixaConta(t, QDate(2024, 3, 5)).feito());
}
