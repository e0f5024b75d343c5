#pragma once
#include <QIcon>
#include <QStyle>

class QPushButton;
class QWidget;

// A figura padrão do estilo, lida uma vez por processo: cada leitura do estilo descomprime
// as imagens de novo, e as janelas com barras de botões pedem dezenas delas ao abrir.
QIcon FiguraDoEstilo(const QStyle *estilo, QStyle::StandardPixmap figura);

// Um botão de figura sem legenda, com a figura do estilo de lado 'figuraTwips'. Toma o foco
// ao ser clicado (o campo com o foco termina a sua saída antes da ação) e nunca é o botão
// padrão da janela.
QPushButton *BotaoFigura(QWidget *pai, QStyle::StandardPixmap figura, const QString &nome,
                         double figuraTwips = 360);
