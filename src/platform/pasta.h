#pragma once
#include <QString>

// A pasta do programa: dados, site.txt, modelos e cópias de segurança.
// É a pasta de ORVIK_PASTA, ou ~/.local/share/orvik; criada (0700) quando falta.
QString PastaPrograma();
QString CaminhoNaPasta(const QString &nome);
// Os testes apontam uma pasta nova para cada caso; vazio volta à regra normal.
void DefinePastaPrograma(const QString &pasta);
// A pasta do executável em execução, de onde partem TERMINAL e Ajuda.
QString PastaExecutavel();
