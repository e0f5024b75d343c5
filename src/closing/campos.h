#pragma once
#include <QChar>
#include <QString>

class QComboBox;
class QLabel;
class QKeyEvent;
class QWidget;

// Procedimentos de campo das janelas do fechamento. Seguem o comportamento dos
// procedimentos comuns de campo; quando estes chegarem a common/, as janelas passam
// a chamá-los e este arquivo sai.
namespace CamposFechamento {

// Enter vira Tab postado ao campo: o foco passa ao próximo depois do handler, com as
// saídas e entradas de verdade. Verdadeiro quando a tecla foi Enter (e foi engolida).
bool EnterTab(QWidget *campo, const QKeyEvent *e);

// Filtro de teclas de dinheiro: dígitos e Backspace passam; "." ou "," vira ","
// salvo se o texto já tem vírgula; o resto cai. Devolve o caractere que passa
// (QChar() quando cai).
QChar FiltraValor(const QString &texto, QChar c);
// Aplica o filtro a uma tecla de um QLineEdit: verdadeiro quando a tecla foi tratada
// aqui (descartada, ou a vírgula inserida no lugar do ponto).
bool FiltraTeclaValor(QWidget *campo, const QKeyEvent *e);

// Completa o texto de uma lista editável com a primeira entrada que começa pelo
// prefixo digitado (sem distinguir maiúsculas). Verdadeiro quando completou.
bool AutoCompletaCombo(QComboBox *combo, const QKeyEvent *e);

// Enter num botão com o foco o aperta, como o Espaço. Verdadeiro quando apertou.
bool EnterNoBotao(QWidget *botao, const QKeyEvent *e);

// Põe a janela no meio da tela.
void CentraForm(QWidget *janela);

// Um rótulo posto em twips.
QLabel *Rotulo(QWidget *pai, const QString &texto, double x, double y, double l, double a);

// Amarelo claro ao ganhar o foco, branco ao perder.
void Destaca(QWidget *campo, bool comFoco);

}
