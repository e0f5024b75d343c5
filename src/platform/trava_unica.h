#pragma once
#include <QLockFile>

// Uma só cópia do programa por pasta: prende a trava sem esperar; falso quando outra
// cópia viva a segura. A trava que nenhum processo vivo prende (de uma cópia que caiu,
// mesmo antes de gravar nela o seu número) é tomada; o tempo não torna velha a trava de
// quem roda.
bool PrendeTravaUnica(QLockFile &trava);
