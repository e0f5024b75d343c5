#pragma once
#include "common/teclas.h"

#include <QString>

class QLineEdit;
class QWidget;

// Os validadores das caixas: texto livre, valores em dinheiro e dígitos.

// Campos de dinheiro: só dígitos, uma vírgula ("." vira ",") e Backspace. O texto é o
// do campo inteiro no momento da tecla, não a seleção. Devolve o código filtrado, que
// também fica em 'codigo'.
CodigoTecla FiltraValor(const QString &texto, CodigoTecla &codigo);

// O texto que um campo de valor aceita, por qualquer caminho que entre: dígitos, pontos
// só antes da vírgula e uma vírgula no máximo. Sinal, letras e brancos não entram.
bool TextoDeValor(const QString &texto);

// O validador dos campos de valor (TextoDeValor), sem o filtro de teclas.
void InstalaValidadorValor(QLineEdit *campo);

// O texto da recusa que nomeia o campo: o aviso, depois "Campo [nome]: texto".
QString TextoRecusaDoCampo(const QString &aviso, const QString &nome, const QString &texto);
// "Valor inválido. Campo [nome]: texto".
QString TextoValorInvalido(const QString &nome, const QString &texto);

// Caracteres de controle (0x00 a 0x1F e 0x7F); com quebrasPassam, LF e CR não contam.
bool TemControle(const QString &texto, bool quebrasPassam);
// O texto colado como a digitação o deixaria. Numa caixa de uma linha cada quebra de linha
// (CR LF é uma) e cada tabulação vira um branco, e as das pontas saem; numa de várias linhas
// a tabulação vira um branco e as quebras ficam. Os outros caracteres de controle saem.
QString LimpaTextoColado(const QString &texto, bool variasLinhas);
// A caixa de texto livre toma o que entra de uma vez (colado, arrastado, do método de
// entrada) limpo por LimpaTextoColado; na de uma linha, o que entrou ainda passa pelos
// tratadores de tecla da caixa (AoDigitar), como digitado. Uma caixa que já tem validador
// (um campo de valor) fica como está.
void ProtegeTextoLivre(QWidget *caixa);

// EnterTab, depois FiltraValor; e o validador, para o colar e o arrastar.
void InstalaFiltroValor(QLineEdit *campo);
