#pragma once
#include "closing/pagamentos.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class VendaAtual;
class fecha;

// "Fechamento - Outros pagamentos": a venda paga em um ou mais meios que não o dinheiro.
class pgtos : public QDialog {
    Q_OBJECT
public:
    pgtos(VendaAtual &venda, fecha &fechamento, QWidget *parent = nullptr);

    // "< CONFIRMA": acrescenta uma linha de pagamento.
    void confirmaLinha();
    // Duplo clique na grade: tira a linha atual.
    void tiraLinha();
    // "> F1 CONCLUIR": grava a venda.
    void concluir();
    // "> F2 VOLTA   ".
    void volta();
    // O cupom da venda em outros meios.
    void Impe();

    QList<LinhaPagamento> linhas() const;

    QLabel *vc;
    QComboBox *C1;
    QLineEdit *A5;
    QLineEdit *A6;
    QTableWidget *Grid1;
    QLabel *vr;
    QLabel *vs;
    QLineEdit *E1;
    QLabel *TR;
    QLabel *TP;
    QPushButton *Confirma;
    QPushButton *Lista;
    QPushButton *Volta;
    QPushButton *Concluir;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void entraValor(QLineEdit *campo);
    void saiValor(QLineEdit *campo);
    // A legenda do campo de valor, que a recusa nomeia.
    QString nomeDe(const QLineEdit *campo) const;
    TotaisPagamento totais() const;
    void mostra(const TotaisPagamento &t);

    VendaAtual &venda_;
    fecha &fecha_;
};
