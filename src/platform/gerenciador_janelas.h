#pragma once

class QWidget;

// Pede ao gerenciador de janelas do X que a janela não tenha a ação de minimizar. O openbox
// não tira o minimizar pelas dicas de borda que o Qt manda; só pelo tipo da janela (barra de
// ferramentas). Fora do X não faz nada.
void SemMinimizarNoGerenciador(QWidget *janela);
