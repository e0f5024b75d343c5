#pragma once
#include "data/busca.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Uma ficha de cadastro (cliente ou fornecedor) como a janela a mostra: o texto de cada
// coluna pelo nome da coluna ("Codigo", "A1", ...). Coluna ausente é texto vazio.
using Ficha = QMap<QString, QString>;

// A tabela de um cadastro: o arquivo, as colunas que a janela grava, as que são datas
// digitadas (gravadas por FormataData) e as de dinheiro (vazias ou um valor do campo).
struct DefinicaoFicha {
    const char *arquivo;
    const char *tabela;
    QStringList colunas;
    QStringList datas;
    QStringList valores = {};
};

// O que aconteceu com uma gravação, alteração ou exclusão.
struct ResultadoFicha {
    enum class Estado { Feito, Recusado, Falhou } estado = Estado::Feito;
    QString mensagem;          // o aviso a mostrar quando não foi feito
    QString titulo;            // o título desse aviso
    bool focoNoNome = false;   // o aviso manda o foco para o nome
    QString campo;             // ou para esta coluna
    QString codigo;            // o código gravado

    bool feito() const { return estado == Estado::Feito; }
};

std::optional<QString> ProximoCodigoFicha(const DefinicaoFicha &def);
// Os nomes (A1) de todas as fichas em ordem de nome, repetidos inclusive.
std::optional<QStringList> NomesFicha(const DefinicaoFicha &def);   // nada quando não se leu até o fim
// A primeira ficha (pela ordem de gravação) cuja coluna é igual ao texto, sem
// distinguir maiúsculas: achou, nenhuma, ou a leitura falhou (com o arquivo).
Busca<Ficha> FichaPorColuna(const DefinicaoFicha &def, const QString &coluna, const QString &texto);

// Inclui a ficha com o seu código (o próximo quando vazio); recusa um código já gravado.
ResultadoFicha GravaFicha(const DefinicaoFicha &def, const Ficha &ficha);
// Regrava a ficha do seu código numa transação: uma falha deixa a ficha anterior.
ResultadoFicha AlteraFicha(const DefinicaoFicha &def, const Ficha &ficha);
// O que a exclusão confere antes de perguntar: nome preenchido e código gravado.
ResultadoFicha ConfereExclusaoFicha(const DefinicaoFicha &def, const QString &nome, const QString &codigo);
ResultadoFicha ApagaFicha(const DefinicaoFicha &def, const QString &codigo);
