#include "registers/caixavalor.h"

#include "common/formatos.h"
#include "common/tela.h"

#include <QFocusEvent>

CaixaValor::CaixaValor(QWidget *pai) : QLineEdit(pai) {}

QString CaixaValor::texto() const { return editando_ ? text() : digitado_; }

void CaixaValor::poeTexto(const QString &texto)
{
    digitado_ = texto;
    if (editando_)
        setText(texto);
    else
        mostraFormatado();
}

void CaixaValor::mostraFormatado()
{
    const auto v = LeValor(digitado_);
    setText(v ? FormataMoeda(*v) : digitado_);
}

void CaixaValor::focusInEvent(QFocusEvent *evento)
{
    if (!editando_) {
        editando_ = true;
        setText(digitado_);
    }
    QLineEdit::focusInEvent(evento);
}

void CaixaValor::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    if (!FocoDeUsuario(evento))
        return;
    digitado_ = text();
    if (digitado_.isEmpty())
        digitado_ = QStringLiteral("0,00");
    editando_ = false;
    mostraFormatado();
}
