#pragma once
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

// Cola o texto da área de transferência sobre o que o campo tem, como "Colar" do menu
// do campo com o texto todo selecionado.
inline void ColaNoCampo(QLineEdit *campo, const QString &texto)
{
    QApplication::clipboard()->setText(texto);
    campo->selectAll();
    campo->paste();
}
