#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// Teclas mandadas como o teclado as entregaria: apertada e solta, com o texto que digitam.
// Nada roda o laço de eventos: quem testa o que vem depois da tecla chama processEvents.

inline void Tecla(QWidget *alvo, int tecla, const QString &texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, mod, texto);
    QApplication::sendEvent(alvo, &solta);
}

// A tecla vai ao controle com o foco.
inline void Tecla(int tecla, const QString &texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    Tecla(foco, tecla, texto, mod);
}

// O texto, letra a letra, no controle.
inline void Digita(QWidget *alvo, const QString &texto)
{
    for (const QChar c : texto)
        Tecla(alvo, c.toUpper().unicode(), QString(c));
}
