#pragma once
#include "accounts/listas.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

// "Cadastro": o editor de uma lista de nomes das contas. Quem abre põe o título da
// lista em TT; o título escolhe a lista.
class C2 : public QDialog {
    Q_OBJECT
public:
    explicit C2(QWidget *pai = nullptr);

    QLabel *TT;
    QComboBox *NOME;
    QPushButton *Inclui;   // "&Inclui"
    QPushButton *Apaga;    // "&Apaga"
    QPushButton *Volta;    // "Volta"

    void inclui();
    void apaga();

signals:
    // A lista da janela de contas acompanha: o nome novo vai ao fim; depois de uma
    // exclusão ela é lida de novo.
    void nomeIncluido(ListaConta lista, const QString &nome);
    void nomeApagado(ListaConta lista);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    std::optional<ListaConta> lista() const { return ListaDoTitulo(TT->text()); }
    void carrega();
    // Inclui ou apaga o nome do campo; o nome afetado quando gravou.
    std::optional<QString> grava(ResultadoLista (*acao)(ListaConta, const QString &));
    bool carregada_ = false;
};
