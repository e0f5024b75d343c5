#pragma once
#include <QLineEdit>

// Caixa de dinheiro: guarda o texto como digitado (qualquer tecla vale) e, sempre que não
// tem o foco (deixada pelo usuário, por uma caixa de mensagem ou pela troca de janela), o
// mostra em "#,##0.00". Deixada vazia pelo usuário, fica "0,00".
class CaixaValor : public QLineEdit {
public:
    explicit CaixaValor(QWidget *pai = nullptr);
    QString texto() const;
    void poeTexto(const QString &texto);

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void mostraFormatado();
    QString digitado_;
    bool editando_ = false;
};
