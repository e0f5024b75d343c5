#pragma once
#include "common/formatos.h"

#include <QLineEdit>

#include <optional>

// Caixa de dinheiro: guarda o texto como digitado (qualquer tecla vale) e, sempre que não
// tem o foco (deixada pelo usuário, por uma caixa de mensagem ou pela troca de janela), o
// mostra em "#,##0.00". Deixada vazia pelo usuário, fica "0,00".
// A caixa de duas casas vale o que mostra (LeValorMostrado); a de quatro guarda as quatro
// casas do digitado e só as mostra arredondadas.
class CaixaValor : public QLineEdit {
public:
    enum class Casas { Duas, Quatro };
    explicit CaixaValor(QWidget *pai = nullptr, Casas casas = Casas::Quatro);
    QString texto() const;
    // O número que a caixa vale, na faixa do campo; nada quando não é número ou sai dela.
    std::optional<Moeda> valor(Faixa faixa) const;
    void poeTexto(const QString &texto);

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void mostraFormatado();
    QString digitado_;
    Casas casas_;
    bool editando_ = false;
};
