/*
 * Helpers for the window tests: records built in memory, accounts written straight to Contas, and
 * keys sent through Tecla to whatever has the focus. The input helpers drain the event queue
 * before returning, so a test can check focus and text at once. MostraAtiva has to come first,
 * because focus and keys only follow an active window.
 */
#pragma once
#include "teclado.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "data/moeda.h"
#include "registers/fichas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// Ajuda dos testes do cadastro: fichas, contas gravadas direto no arquivo e o teclado.

inline Ficha FichaCom(const QString &nome, const QString &codigo = {})
{
    Ficha f;
    f.insert(QStringLiteral("Codigo"), codigo);
    f.insert(QStringLiteral("A1"), nome);
    return f;
}

// A failed ASSERT only leaves this helper; the calling test goes on with the failure recorded.
inline void GravaConta(const QString &codigo, const QString &operacao, const QString &nome, Moeda valor,
                       const QString &situacao = QStringLiteral("A"))
{
    Banco b = AbreArquivo(Arquivo::Contas);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX) VALUES (?, ?, ?, ?, ?)"),
                          {codigo, operacao, ValorParaBanco(valor), nome, situacao}));
}

inline void Digita(const QString &texto)
{
    // The key code uses the capital letter, as Qt numbers its keys, while the text keeps its case:
    // "a" goes as Qt::Key_A with text "a".
    for (const QChar c : texto)
        Tecla(c.toUpper().unicode(), QString(c));
    QApplication::processEvents();
}

inline void Enter()
{
    Tecla(Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents();
}

inline void Tab()
{
    Tecla(Qt::Key_Tab, QStringLiteral("\t"));
    QApplication::processEvents();
}

inline QString NomeDoFoco()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Mostra a janela e a torna ativa, para que o foco e as teclas andem como com um usuário.
inline void MostraAtiva(QWidget &janela)
{
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(janela.isActiveWindow());
}

inline void Foca(QWidget *campo)
{
    campo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);
}
