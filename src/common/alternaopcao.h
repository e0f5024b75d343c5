#pragma once
#include <QComboBox>
#include <QList>
#include <QStringList>

#include <optional>

// As listas de nomes mantidas pelo botão de incluir-ou-apagar.
enum class ListaNomes {
    MeiosPagamento,   // X1.mdb, tabela X1, coluna X1; nomes novos em maiúsculas
    Divisoes,         // e2.mdb, tabela a1, coluna nome; como digitado
    Marcas,           // e4.mdb
    Unidades,         // e13.mdb
};

// Os nomes da lista em ordem de nome. Nada quando o arquivo não pôde ser lido até o fim.
std::optional<QStringList> LeListaNomes(ListaNomes lista);

// O que AlternaOpcao faz com o nome pedido, sem janelas (os testes chamam direto).
enum class ResultadoAlterna { Nada, Incluido, Excluido, Falhou };
// Inclui o nome se não existe; se existe (sem distinguir maiúsculas), apaga-o quando
// confirmaExclusao responder sim.
ResultadoAlterna AlternaNome(ListaNomes lista, const QString &nome, bool confirmaExclusao);
bool NomeExiste(ListaNomes lista, const QString &nome);

// O botão de incluir-ou-apagar: pergunta o nome (propondo o texto da primeira lista),
// apaga um nome existente depois de "Confirma exclusão: ", inclui um novo, e recarrega
// as listas em ordem de nome.
void AlternaOpcao(const QList<QComboBox *> &listas, ListaNomes lista);
// Enche uma lista com os nomes do arquivo. Falso quando não se leram (a lista fica vazia e
// a falha é a última desta thread).
bool RecarregaLista(QComboBox *combo, ListaNomes lista);
// Acrescenta à lista os nomes lidos; nomes que não se leram não entram, e uma caixa nomeia
// o arquivo (a falha é a última desta thread). Verdadeiro quando se leram.
bool AcrescentaNomes(QComboBox *lista, const std::optional<QStringList> &nomes);
