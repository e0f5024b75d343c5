#include "registers/caixavalor.h"

#include "common/formatos.h"
#include "common/tela.h"

#include <QFocusEvent>

CaixaValor::CaixaValor(QWidget *pai, Casas casas) : QLineEdit(pai), casas_(casas) {}

QString CaixaValor::texto() const { return editando_ ? text() : digitado_; }

std::optional<Moeda> CaixaValor::valor(Faixa faixa) const
{
    return casas_ == Casas::Duas ? LeMostradoNaFaixa(texto(), faixa) : LeNaFaixa(texto(), faixa);
}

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
    if (casas_ == Casas::Duas) {
        setText(FormataMostrado(digitado_));
        return;
    }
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
    // O menu da própria caixa (colar) não a tira da edição.
    if (evento->reason() == Qt::PopupFocusReason)
        return;
    // Fora da edição o texto mostrado é o formatado: uma segunda saída (a pendente de um
    // botão de saída) não troca o digitado pelo arredondado.
    if (editando_)
        digitado_ = text();
    // Só a saída do usuário conclui o campo; a que vem com uma caixa ou outra janela só o
    // mostra formatado, e ele volta como estava com o foco.
    if (digitado_.isEmpty() && FocoDeUsuario(evento))
        digitado_ = QStringLiteral("0,00");
    editando_ = false;
    mostraFormatado();
}
