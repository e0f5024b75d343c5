/*
 * Shared helpers for the stock tests, in two groups. The first builds products and reads or writes
 * the data files directly; the second drives widgets with the focus, key and mouse events a user
 * would cause. The window helpers process pending events before they return, so a test can check
 * the result on its next line.
 */
#pragma once
#include "teclado.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "stock/produto.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

// Um produto com o mínimo que o formulário sempre grava.
inline Produto UmProduto(const QString &codigo, const QString &descricao)
{
    // Fields not set here keep the defaults of Produto; a test that needs more fills them in
    // before calling Inclui.
    Produto p;
    p.A1 = codigo;
    p.A8 = descricao;
    p.A9 = QString();
    p.A18 = Moeda();
    p.A24 = Moeda();
    p.A35 = Moeda();
    return p;
}

// A failed ASSERT leaves only this helper, and the calling test goes on. The same holds for
// Executa.
inline void Inclui(const Produto &p) { ASSERT_EQ(IncluiProduto(p), ResultadoProduto::Gravado); }

inline Moeda Valor(const char *texto)
{
    // "10,00" -> 10; só para montar os casos
    QString t = QString::fromUtf8(texto);
    // The dots must go before the comma becomes one: "1.234,50" turns into "1234,50" and then
    // "1234.50". In the opposite order the decimal point would be removed too, and "10,00" would
    // give 1000.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Moeda::deDouble(t.toDouble());
}

// Executa SQL direto num arquivo (para montar linhas que o formulário não faz).
inline void Executa(const char *arquivo, const QString &sql, const QVariantList &valores = {})
{
    Banco b = AbreArquivo(arquivo);
    ASSERT_TRUE(b.executa(sql, valores)) << b.erro().toStdString();
}

inline QVariant Le(const char *arquivo, const QString &sql, const QVariantList &valores = {})
{
    Banco b = AbreArquivo(arquivo);
    const auto v = b.valor(sql, valores);
    EXPECT_TRUE(v.has_value()) << b.erro().toStdString();
    // On failure the test is marked as failed and the caller gets a null value, which ContaEsto
    // turns into 0.
    return v.value_or(QVariant());
}

inline int ContaEsto() { return Le(Arquivo::Esto, QStringLiteral("SELECT count(*) FROM esto")).toInt(); }

// --- janela ---

inline void MostraAtiva(QWidget *janela)
{
    janela->show();
    janela->activateWindow();
    QApplication::setActiveWindow(janela);
    QApplication::processEvents();
}

// O foco vai ao campo como pelo Tab (com as saídas e entradas reais).
inline void FocaComTab(QWidget *campo)
{
    campo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Apaga o campo e digita o texto, com o foco nele.
inline void Preenche(QWidget *campo, const QString &texto)
{
    FocaComTab(campo);
    // Each cast gives null for the other kind of widget, so only the matching clear runs.
    if (auto *e = qobject_cast<QLineEdit *>(campo))
        e->clear();
    if (auto *c = qobject_cast<QComboBox *>(campo))
        c->clearEditText();
    Digita(campo, texto);
}

inline void Clica(QWidget *botao)
{
    const QPoint meio = botao->rect().center();
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, botao->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(botao, &aperta);
    // Qt reports the buttons still held after the event, so a release of the only button carries
    // NoButton.
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, botao->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(botao, &solta);
    QApplication::processEvents();
}

inline void DuploCliqueNaLinha(QTableView *grade, int linha)
{
    // A row outside the visible area has no usable rectangle there, so it is brought into view
    // before its centre is taken.
    grade->scrollTo(grade->model()->index(linha, 0));
    const QPoint p = grade->visualRect(grade->model()->index(linha, 0)).center();
    // Item views take their mouse events through the viewport, and the rectangle above is in its
    // coordinates.
    QWidget *v = grade->viewport();
    const auto envia = [&](QEvent::Type tipo, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, p, v->mapToGlobal(p), Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    // The order Qt delivers for a real double click: the second press arrives as a DblClick event,
    // not as another press.
    envia(QEvent::MouseButtonPress, Qt::LeftButton);
    envia(QEvent::MouseButtonRelease, Qt::NoButton);
    envia(QEvent::MouseButtonDblClick, Qt::LeftButton);
    envia(QEvent::MouseButtonRelease, Qt::NoButton);
    QApplication::processEvents();
}
