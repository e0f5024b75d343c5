#pragma once
#include <QString>

class QDialog;
class QWidget;

// Título, borda com só o botão de fechar e tamanho em twips de uma janela; com a borda
// fixa, o tamanho também não muda.
void PreparaJanela(QDialog *janela, const QString &titulo, double largura, double altura, bool fixa = true);

// O fundo cinza-claro (&H00E0E0E0) da janela, só no fundo: os campos e as listas que ela
// contém continuam com as suas cores.
inline constexpr quint32 CorFundoJanela = 0x00E0E0E0;
void PoeFundoJanela(QWidget *janela);

// As janelas que não abrem centradas: o canto de cima à esquerda no lugar desenhado, em
// twips a partir do canto da área útil da tela.
void PoeNoLugarDesenhado(QWidget *janela, double esquerda, double topo);
