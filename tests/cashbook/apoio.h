#pragma once
#include "fixture.h"
#include "grade_teste.h"
#include "impressao.h"
#include "saida_pdf.h"

#include "common/janelas.h"
#include "common/relatorio.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/moeda.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <QStringList>
#include <QVariant>

// Com CAIXA_TELA=pasta (e uma tela de verdade, como xvfb-run), guarda a tela com a janela.
void Fotografa(QWidget &janela, const char *momento);

// Valores em texto brasileiro para os testes: "10,50" vira Moeda.
Moeda M(const char *texto);

// O livro caixa de um teste: acrescenta lançamentos e lê o que ficou.
class CaixaTeste : public ProgramaTeste {
protected:
    QDate hoje() const { return agora.date(); }

    // Um lançamento como os outros subsistemas gravam (código dado ou o próximo).
    void lancamento(const QDate &data, const QString &operacao, const char *valor, const QVariant &plano = QVariant(),
                    const QVariant &tipo = QVariant(), const QVariant &historico = QVariant(),
                    const QVariant &documento = QVariant());
    int linhasDe(const char *arquivo, const char *tabela);
    // As colunas pedidas de todas as linhas em ordem de rowid; NULL aparece como "<nulo>".
    QList<QStringList> linhas(const char *arquivo, const QString &sql);

    void venda(const QDate &data, const QString &caixa, const QString &tipo, const char *valor);
    void itemVendido(const QDate &data, const QString &cod, const QString &produto, const char *qtda,
                     const char *preco, const QString &cliente = QString(), std::optional<Moeda> sub = std::nullopt);
    void produto(const QString &a2, std::optional<Moeda> custo);
    void nomeNaLista(const char *arquivo, const QString &nome);
    void cliente(const QString &codigo, const QString &nome);
    void senhaSangria(const QString &guardada);

    // Abre a janela pelo caminho das modais e age nela enquanto está aberta.
    template <class J, class... Args>
    void comJanela(const std::function<void(J &)> &corpo, Args &&...args)
    {
        J j(std::forward<Args>(args)...);
        janelas.aoAbrir(QString::fromLatin1(j.metaObject()->className()), [&](QDialog &d) {
            Fotografa(d, "antes");
            corpo(static_cast<J &>(d));
            Fotografa(d, "depois");
        });
        Janelas::abre(j);
    }
};

