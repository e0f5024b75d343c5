#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPair>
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

// Uma tecla com o texto e os modificadores que ela leva.
struct Toque {
    int tecla;
    QString texto;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
};

inline const Toque ToqueEnter{Qt::Key_Return, QStringLiteral("\r")};
inline const Toque ToqueEspaco{Qt::Key_Space, QStringLiteral(" ")};
inline const Toque ToqueS{Qt::Key_S, QStringLiteral("s")};

// As teclas que movem o foco entre os botões de uma caixa.
inline const QList<QPair<const char *, Toque>> TeclasQueMovemOFoco = {
    {"Tab", {Qt::Key_Tab, {}}},       {"Shift+Tab", {Qt::Key_Backtab, {}, Qt::ShiftModifier}},
    {"Esquerda", {Qt::Key_Left, {}}}, {"Direita", {Qt::Key_Right, {}}},
    {"Acima", {Qt::Key_Up, {}}},      {"Abaixo", {Qt::Key_Down, {}}},
};

// As teclas, uma a uma, ao controle com o foco da janela (o botão de uma caixa).
inline void Toca(QWidget *janela, const QList<Toque> &toques)
{
    for (const Toque &t : toques)
        Tecla(janela->focusWidget() ? janela->focusWidget() : janela, t.tecla, t.texto, t.mod);
}
