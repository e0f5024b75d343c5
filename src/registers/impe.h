#pragma once
#include "common/relatorio.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

// "Impressão": os relatórios do arquivo de clientes, aberta pela janela de clientes
// com o código do cliente que ela mostra.
class Impe : public QDialog {
    Q_OBJECT
public:
    Impe(const QString &codigoCliente, QWidget *pai = nullptr);

    QComboBox *Combo1;
    QPushButton *SSCommand7;   // "&Imprime"
    QPushButton *SSCommand1;   // "&Seleciona"
    QPushButton *SSCommand5;   // "&Volta"
    ControleRelatorio Report1{Destino::Tela};

    void imprime();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QString codigo_;
};
