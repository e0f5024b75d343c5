#pragma once
#include <QFont>
#include <QString>

class QWidget;

// A maior fonte, até a dada, em que o texto cabe na largura (pixels); a dada quando já cabe.
QFont FonteQueCabe(const QFont &fonte, const QString &texto, int largura);

// A figura (um rótulo ou uma caixa de texto com um valor) mostra sempre o texto inteiro: na
// fonte dela quando cabe, numa menor quando não cabe, nunca um dígito cortado. A fonte é
// ajustada a cada pintura, depois de qualquer mudança do texto; a fonte de projeto é a que
// a figura tem ao ser ajustada (e a que o programa lhe der depois).
void AjustaFonteAoTexto(QWidget *figura);

// A largura (pixels) que o texto tem para ser mostrado na figura com a fonte dada.
int LarguraDoTexto(const QWidget *figura, const QFont &fonte);
