#pragma once

// A partida do programa e do terminal: lê a instalação, cria os arquivos de dados e os
// modelos de relatório que faltam e diz numa só mensagem o que foi criado, os arquivos com problema, o arquivo de
// senhas que falta e a palavra do supervisor que ficou em claro. Chamar antes de abrir a
// primeira janela.
void CriaArquivosNaPartida();
