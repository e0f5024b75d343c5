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

// Campos só de dígitos: 0 a 9 e Backspace; o dígito de outra escrita ("１") vira o seu valor
// ("1"), o resto é descartado.
CodigoTecla FiltraDigito(CodigoTecla &codigo);

// O texto que um campo de valor aceita, por qualquer caminho que entre: dígitos, pontos
// só antes da vírgula e uma vírgula no máximo. Sinal, letras e brancos não entram.
bool TextoDeValor(const QString &texto);

// O validador dos campos de valor (TextoDeValor), sem o filtro de teclas. O que entra de uma
// vez (colado, solto, do método de entrada) passa pela regra da tecla caractere a caractere:
// brancos, quebras de linha, letras e o sinal saem, a segunda vírgula também.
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
// tratadores de tecla da caixa (AoDigitar), como digitado, e nenhuma metade de caractere
// fica (SemMetadeDeCaractere). Na caixa com máscara o dígito de outra escrita vira o seu
// valor, digitado ou colado (a máscara do Qt aceita qualquer dígito Unicode); o campo de
// valor faz o mesmo. Uma caixa que já tem validador (um campo de valor) fica como está.
void ProtegeTextoLivre(QWidget *caixa);

// O texto sem as metades soltas de um par substituto (o que sobra de um emoji cortado pela
// metade), que não se escrevem em UTF-8.
QString SemMetadeDeCaractere(QStringView texto);
// O texto cortado em 'limite' unidades de 16 bits (o limite das caixas e das colunas), no fim
// do último caractere inteiro que cabe: nunca no meio de um emoji ou de uma letra acentuada.
QString CortaNoLimite(const QString &texto, qsizetype limite);

// EnterTab, depois FiltraValor; e o validador, para o colar e o arrastar.
void InstalaFiltroValor(QLineEdit *campo);
