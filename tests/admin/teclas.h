#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

// Teclas e texto mandados a um controle como o usuário os digitaria.
inline void Tecla(QWidget *w, int tecla, const QString &texto = {})
{
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &release);
}

inline void Digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto)
        Tecla(w, c.toUpper().unicode(), QString(c));
}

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
