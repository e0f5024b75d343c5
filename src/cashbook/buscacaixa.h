#pragma once
#include "cashbook/lancamentocaixa.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A busca do livro caixa por período, ou por período e plano de contas.
struct BuscaCaixa {
    // Os lançamentos de 'inicio' a 'fim' em ordem de data (e de código no mesmo dia);
    // nada quando a leitura falhou.
    std::optional<QList<LancamentoCaixa>> linhas;
    // Os totais de tudo o que está datado até 'fim' (sem limite inferior); nada quando
    // a leitura falhou.
    std::optional<TotaisCaixa> totais;
    bool bloqueado = false;   // a falha foi um registro travado
};

// As partes da busca, para a lista ler por páginas e os totais de uma soma só.
ConsultaGrade ConsultaProcura(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano);
// Numa soma só: quantos lançamentos a busca lista e os totais de tudo o que está datado
// até 'fim' (com o plano, quando dado).
std::optional<SomaCaixa> TotaisProcura(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano,
                                       bool *bloqueado = nullptr);

// O plano, quando dado, é comparado exatamente (mesmas letras e maiúsculas); um
// lançamento sem plano nunca confere.
BuscaCaixa ProcuraLancamentos(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano);
