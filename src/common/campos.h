#pragma once
#include "common/teclas.h"
#include "common/validadores.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class QLineEdit;
class QTableWidget;
class QWidget;

// A caixa de texto de um campo: ele mesmo ou a parte de edição de uma lista editável.
QLineEdit *EdicaoDoCampo(QWidget *campo);

// As regras de todas as janelas; chamar uma vez, no início:
// - toda caixa é protegida ao ser preparada para aparecer (ProtegeTextoLivre), e todo rótulo
//   mostra o seu texto como texto simples, nunca como marcação;
// - o Tab sai das grades de lista;
// - a caixa com máscara que o programa foca sem seleção tem o cursor no começo, e a caixa
//   sem o foco que o programa preenche também (o texto comprido aparece do começo), e o texto
//   do programa todo selecionado tem o cursor no começo;
// - Enter num botão com o foco o aperta, como o Espaço (o Enter num campo anda pelo EnterTab);
// - Enter e Tab numa lista aberta ficam com a opção marcada e fazem o que fariam com ela fechada;
// - o botão que toma o foco guarda o campo que o tinha: a janela modal que ele abrir (também
//   uma caixa de mensagem ou de entrada), ao fechar por qualquer caminho, devolve o foco a
//   esse campo (VoltaAoCampo), a não ser que a ação o tenha levado a outro lugar ou pedido
//   para depois (FocaDepois);
// - o clique numa aba de qualquer QTabWidget leva o foco à página (FocaPaginaAoClicar).
void GuardaCaixasNoPrograma();

// Posição (esquerda, topo) em twips de uma janela centrada na tela, sem arredondar.
QPointF PosicaoCentrada(const QSizeF &telaTwips, const QSizeF &janelaTwips);
// Põe a janela no meio da tela; chamar antes de a janela ser mostrada.
void CentraForm(QWidget *janela);

// As linhas e colunas fixas de uma grade. O cabeçalho horizontal do QTableWidget é a
// primeira linha fixa e o vertical, quando visível, a primeira coluna fixa; aqui se
// marcam as linhas do topo e as colunas da esquerda da própria tabela que também são
// fixas (uma segunda linha de títulos, a coluna do número do item). Fixas nunca são pintadas.
void DefineFixas(QTableWidget *grade, int linhas, int colunas);
int LinhasFixas(const QTableWidget *grade);
int ColunasFixas(const QTableWidget *grade);

// Pinta as linhas de dados alternadas: a primeira, a terceira... com o fundo da grade,
// a segunda, a quarta... com a cor da faixa (&H00BBGGRR). A célula atual fica na última
// coluna da última linha (sem linhas ou colunas de dados, fica onde estava).
void ZebraGrid(QTableWidget *grade, quint32 corFaixa);

// As cores do campo (&H00BBGGRR): amarelo-claro com o foco, branco sem ele.
constexpr quint32 CorCampoComFoco = 0x00C0FFFF;
constexpr quint32 CorCampoSemFoco = 0x00FFFFFF;
// Um campo pintado com o foco também volta ao amarelo, com o texto selecionado, quando o
// foco volta a ele com a ativação da janela (depois de uma caixa ou janela filha). O campo
// que tem o foco nunca é pintado de branco.
void PintaComFoco(QWidget *campo);
void PintaSemFoco(QWidget *campo);
// O mesmo para o campo de uma janela que trata o próprio foco, antes de ele ser pintado.
void RealcaNaAtivacao(QWidget *campo);
// O campo que volta ao amarelo com a ativação (PintaComFoco, RealcaFoco, RealcaNaAtivacao).
bool TemRealceNaAtivacao(const QWidget *campo);

// O realce de sempre: o campo começa branco; ao ganhar o foco do usuário fica amarelo-claro,
// roda aoEntrar e tem o texto todo selecionado; ao perdê-lo fica branco e roda aoSair. O
// foco que vem ou vai com a troca de janela ou um popup não roda as ações (FocoDeUsuario);
// o que volta com a ativação só repõe o amarelo e a seleção (PintaComFoco).
void RealcaFoco(QWidget *campo, AcaoCampo aoEntrar = {}, AcaoCampo aoSair = {});
