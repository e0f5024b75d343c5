#pragma once
#include <QStyle>

class QPushButton;
class QWidget;

// Um botão de figura sem legenda, com a figura do estilo de lado 'figuraTwips'. Toma o foco
// ao ser clicado (o campo com o foco termina a sua saída antes da ação) e nunca é o botão
// padrão da janela.
QPushButton *BotaoFigura(QWidget *pai, QStyle::StandardPixmap figura, const QString &nome,
                         double figuraTwips = 360);
