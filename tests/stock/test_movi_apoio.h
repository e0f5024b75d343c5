/*
 * Gives the movement tests their data and a way to read results. Some helpers write products and
 * suppliers straight to the files or return table contents as text, each opening the file for
 * itself. Others build grid lines and whole documents in memory, with totals worked out from the
 * lines. The writing helpers use ASSERT, which ends only the helper and not the test that called
 * it.
 */
#pragma once
#include "fixture.h"
#include "saida_pdf.h"

#include "common/formatos.h"
#include "common/relatorio.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "stock/movimento.h"

#include <QSqlRecord>
#include <QStringList>

// Ajuda dos testes da movimentação: produtos, fornecedores e linhas gravados direto nos
// arquivos e leitura das tabelas como texto.

inline Moeda V(const char *texto) { return LeValor(QString::fromUtf8(texto)).value(); }

// The given codigo goes to A2, while the key A1 is the next free one. The readers below therefore
// search by A2, and the same codigo can be written twice.
inline void GravaProdutoMovi(const QString &codigo, const QString &descricao, std::optional<Moeda> estoque,
                             Moeda custo = Moeda(), Moeda preco = Moeda())
{
    Banco b = AbreArquivo(Arquivo::Esto);
    const auto chave = ProximoCodigo(b, Arquivo::Esto);
    ASSERT_TRUE(chave);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A35, A36, A21) VALUES (?,?,?,?,?,?)"),
                          {*chave, codigo, descricao.leftJustified(29), ValorParaBanco(estoque), ValorParaBanco(custo),
                           ValorParaBanco(preco)}));
}

// Uma coluna do primeiro produto com o código, como texto ("<nulo>" para NULL).
inline QString ColunaProduto(const QString &codigo, const QString &coluna)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    // A column name can't be a bound parameter, so it is placed in the text, while the code is
    // bound. With repeated codes the first one written is read.
    const auto v = b.valor(QStringLiteral("SELECT %1 FROM esto WHERE A2 = ? ORDER BY rowid").arg(coluna), {codigo});
    if (!v || v->isNull())
        return QStringLiteral("<nulo>");
    return v->toString();
}

// An empty result covers both a missing product and a product without a stock value.
inline std::optional<Moeda> EstoqueDe(const QString &codigo)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    const auto v = b.valor(QStringLiteral("SELECT A35 FROM esto WHERE A2 = ? ORDER BY rowid"), {codigo});
    return v ? ValorDoBanco(*v) : std::nullopt;
}

inline void GravaFornecedorMovi(const QString &codigo, const QString &nome, const QString &cnpj)
{
    Banco b = AbreArquivo(Arquivo::Cadafor);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1, A14) VALUES (?,?,?)"), {codigo, nome, cnpj}));
}

// As linhas de uma consulta, cada coluna como texto ("<nulo>" para NULL).
inline QList<QStringList> Linhas(const char *arquivo, const QString &sql)
{
    Banco b = AbreArquivo(arquivo);
    auto q = b.consulta(sql);
    QList<QStringList> linhas;
    // A query that fails gives an empty list, just like one without rows.
    while (q && q->next()) {
        QStringList l;
        for (int i = 0; i < q->record().count(); ++i)
            l << (q->value(i).isNull() ? QStringLiteral("<nulo>") : q->value(i).toString());
        linhas << l;
    }
    return linhas;
}

inline int Contagem(const char *arquivo, const QString &tabela)
{
    Banco b = AbreArquivo(arquivo);
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM ") + tabela);
    // -1 marks a failed count, so it can't be taken for an empty table.
    return v ? v->toInt() : -1;
}

// Uma falha de gravação provocada: o gatilho recusa a instrução na tabela do arquivo.
inline void RecusaNaTabela(const char *arquivo, const QString &tabela, const QString &instrucao)
{
    // The trigger is stored in the database file, so it also acts on connections opened later. Its
    // name is fixed, which allows one refusal per file.
    Banco b = AbreArquivo(arquivo);
    ASSERT_TRUE(
        b.executa(QStringLiteral("CREATE TRIGGER recusa BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                      .arg(instrucao, tabela)));
}

inline LinhaGradeMovimento LinhaMovi(const QString &quantidade, const QString &codigo, const QString &descricao,
                                     const QString &custo = QStringLiteral("1,00"),
                                     const QString &etiqueta = QStringLiteral("NÃO"), const QString &validade = {})
{
    const Moeda subtotal = LeValorOuZero(quantidade) * LeValorOuZero(custo);
    // The order differs from the parameters: etiqueta comes before custo in the structure. The
    // subtotal is worked out here, as in 12,000 × 12,90 = 154,80.
    return {quantidade, codigo, descricao, etiqueta, custo, FormataMilesimos(subtotal), validade};
}

inline DocumentoMovimento DocumentoMovi(const QString &tipo, const QString &numero, const QString &fornecedor,
                                        const QList<LinhaGradeMovimento> &linhas,
                                        const QString &cnpj = QStringLiteral("12345678000190"),
                                        const QString &data = QStringLiteral("05/03/2024"))
{
    DocumentoMovimento d;
    d.tipo = tipo;
    d.numero = numero;
    d.cnpj = cnpj;
    d.fornecedor = fornecedor;
    d.data = data;
    d.linhas = linhas;
    Moeda t1, t2;
    for (const auto &l : linhas) {
        // The totals are read back from the text of the lines, so they agree with what the lines
        // show.
        t1 += LeValorOuZero(l.quantidade);
        t2 += LeValorOuZero(l.subtotal);
    }
    d.t1 = FormataQuantidade(t1);
    d.t2 = FormataMilesimos(t2);
    // With no other charges the final total equals the products total. A test that changes t3 must
    // set t4 as well.
    d.t3 = QStringLiteral("0");
    d.t4 = FormataMilesimos(t2);
    return d;
}
