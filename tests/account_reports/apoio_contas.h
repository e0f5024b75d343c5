#pragma once
#include "fixture.h"
#include "saida_pdf.h"

#include "account_reports/relatorio_contas.h"
#include "common/formatos.h"
#include "common/relatorio.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QMap>

// Um valor digitado ("1.234,56") como fica na coluna.
inline QVariant Valor(const QString &texto) { return ValorParaBanco(LeValorOuZero(texto)); }

// Os relatórios de contas: pasta nova com os modelos instalados, a saída em PDF e
// ajudantes para gravar contas e ler Rela3.
class ContasTeste : public RelatoriosEmPdf<> {
protected:
    // Uma conta com as colunas dadas, como ficam no arquivo (datas "yyyy-MM-dd"; valores por Valor()).
    void conta(const QMap<QString, QVariant> &campos)
    {
        Banco b = AbreArquivo(Arquivo::Contas);
        QStringList colunas, marcas;
        QVariantList valores;
        for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
            colunas << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (%1) VALUES (%2)")
                                  .arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                              valores))
            << b.erro().toStdString();
    }

    // As colunas pedidas de cada linha de Rela3, na ordem gravada; NULL vira "<nulo>".
    QList<QStringList> rela3(const QStringList &colunas = {QStringLiteral("D4")})
    {
        Banco b = AbreArquivo(Arquivo::Rela3);
        auto q = b.consulta(QStringLiteral("SELECT %1 FROM Rela3 ORDER BY rowid").arg(colunas.join(QLatin1Char(','))));
        QList<QStringList> l;
        while (q && q->next()) {
            QStringList r;
            for (int i = 0; i < colunas.size(); ++i)
                r << (q->value(i).isNull() ? QStringLiteral("<nulo>") : q->value(i).toString());
            l << r;
        }
        return l;
    }
    // Só os documentos (D4) gravados, na ordem.
    QStringList documentos()
    {
        QStringList d;
        for (const QStringList &l : rela3())
            d << l.first();
        return d;
    }

    // Uma impressão como a janela a faz, com as caixas dadas.
    ResultadoImpressaoConta imprime(const QList<RelatorioConta> &tabela, const QString &titulo,
                                    std::optional<OrdemConta> opcao, FiltroConta filtro = {},
                                    QString inicio = QStringLiteral("01/01/2024"),
                                    QString fim = QStringLiteral("31/12/2024"))
    {
        return GeraRelatorioConta(inicio, fim, {&tabela, titulo, opcao, filtro}, tela, impressora);
    }

    ControleRelatorio tela{Destino::Tela};
    ControleRelatorio impressora{Destino::Impressora};
};
