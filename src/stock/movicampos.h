#pragma once
#include <QHash>
#include <QObject>

#include <functional>

class QLineEdit;

// Os campos das janelas da movimentação.

// Os campos de uma janela: amarelo-claro com o foco, branco fora dele; as ações de
// entrada e saída rodam só no foco do usuário (não na troca de janela nem num popup).
class FocoDosCampos : public QObject {
public:
    using Acao = std::function<void()>;
    explicit FocoDosCampos(QObject *pai) : QObject(pai) { }
    // seleciona: o texto fica todo selecionado ao ganhar o foco.
    void acompanha(QWidget *campo, Acao aoEntrar = {}, Acao aoSair = {}, bool seleciona = true);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Campo {
        Acao aoEntrar, aoSair;
        bool seleciona = true;
    };
    QHash<QObject *, Campo> campos_;
};

// Uma caixa de data "##/##/####" como "dd/mm/yyyy": a data que ela mostra, ou hoje
// quando está vazia ou não tem data válida.
QString DataOuHoje(const QLineEdit *caixa);
