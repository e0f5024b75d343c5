#pragma once
#include "closing/comprovante.h"
#include "closing/recebimento.h"
#include "data/moeda.h"

#include <QColor>
#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class VendaAtual;
class fecha;

// "Recebimento em Carteira": a venda, ou a parte não paga na hora, vai para a conta de
// um cliente, dentro do limite de crédito dele.
class CARTE : public QDialog {
    Q_OBJECT
public:
    // aCobrar vai para a conta; pagoAgora é a parte paga na hora.
    CARTE(VendaAtual &venda, fecha &fechamento, Moeda aCobrar, Moeda pagoAgora, QWidget *parent = nullptr);

    // F1: confere e grava a venda em carteira.
    void ConfirmaCarteira();
    // Ao sair do nome: mostra os dados do cliente. Falso quando não há cliente com o nome.
    bool CarregaCliente();
    // F2 e F3.
    void ImprimeRecibo();
    void ImprimeCompras();
    // Um tique do pisca do novo saldo acima do limite.
    void pisca();
    bool piscando() const;

    QComboBox *A1;     // nome do cliente
    QLabel *A2;        // dia de pagamento
    QLabel *A3;        // limite
    QLabel *A4;        // saldo devedor
    QLabel *A5;        // valor a cobrar
    QLabel *A6;        // novo saldo devedor
    QLabel *A7;        // autorizado
    QLabel *A8;        // autorizado
    QTextEdit *A30;    // observações
    QLineEdit *Codigo; // a conta gravada (oculto)
    QPushButton *Confirma;
    QPushButton *Recibo;
    QPushButton *Compras;
    QPushButton *Voltar;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MostraValor(QLabel *figura, Moeda valor);
    Moeda valorDe(const QLabel *figura) const;

    VendaAtual &venda_;
    fecha &fecha_;
    Moeda pagoAgora_;
    std::optional<ClienteCarteira> cliente_;
    std::optional<ValoresRecibo> gravado_;   // o que o comprovante mostra depois da confirmação
    QTimer *pisca_;
    QColor fundoA6_;
};
