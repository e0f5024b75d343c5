#pragma once
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStringDecoder>

// Cola o texto da área de transferência sobre o que o campo tem, como "Colar" do menu
// do campo com o texto todo selecionado.
inline void ColaNoCampo(QLineEdit *campo, const QString &texto)
{
    QApplication::clipboard()->setText(texto);
    campo->selectAll();
    campo->paste();
}

// Bytes que decodificam como UTF-8 sem erro (a metade de um emoji gravada não decodifica).
inline bool Utf8Valido(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    return !utf8.hasError() && !texto.contains(QChar::ReplacementCharacter);
}
