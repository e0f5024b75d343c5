#pragma once
#include "teclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

// Apaga o texto de uma caixa com Backspace, como quem edita e deixa vazia.
inline void Apaga(QLineEdit *c)
{
    c->end(false);
    while (!c->text().isEmpty())
        Tecla(c, Qt::Key_Backspace);
}

// O foco passa a um controle como por Tab.
inline void Foca(QWidget *w)
{
    w->window()->activateWindow();
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}
