#pragma once
#include "accounts/conta.h"

#include <QString>

#include <optional>

// As listas de nomes das contas: planos (C6.Mdb), tipos (C7.Mdb) e históricos (C8.Mdb),
// cada uma na tabela A1, coluna A1. Quem usa um nome guarda o próprio texto.
enum class ListaConta { Plano, Tipo, Historico };

// O título que escolhe a lista no editor ("CADASTRO DE TIPO"...), comparado exatamente.
QString TituloDaLista(ListaConta lista);
std::optional<ListaConta> ListaDoTitulo(const QString &titulo);

// Todos os nomes da lista em ordem de nome.
NomesLidos NomesDaLista(ListaConta lista);

struct ResultadoLista {
    enum class Estado { Feito, NadaAFazer, Bloqueado, Falhou };
    Estado estado = Estado::Falhou;
    QString nome;   // o nome apagado, como estava guardado
};
// Inclui o nome quando nenhum igual (sem distinguir maiúsculas) existe; nome vazio não faz nada.
ResultadoLista IncluiNomeNaLista(ListaConta lista, const QString &nome);
// Apaga o nome igual (sem distinguir maiúsculas); nome vazio ou não guardado não faz nada.
ResultadoLista ApagaNomeDaLista(ListaConta lista, const QString &nome);
