#pragma once

// A partida do programa e do terminal: cria os arquivos de dados que faltam e, numa
// pasta que já tinha dados, diz numa só mensagem o que foi criado vazio e o arquivo de
// senhas que falta. Chamar antes de abrir a primeira janela.
void CriaArquivosNaPartida();
