#pragma once
#include "data/moeda.h"

#include <QDialog>

#include <optional>

class CaixaValor;
class QComboBox;
class QLabel;
class QPushButton;

// A janela "Recebimento em Carteira": o pagamento de um cliente por conta das compras
// fiadas, e o apagar da ficha de contas do cliente.
class Cart : public QDialog {
    Q_OBJECT
public:
    // caixa: o caixa da janela de venda, que recebe o crédito do pagamento.
    // apagaDesabilitado: aberta pelo mapa, sem "F2 - APAGA".
    explicit Cart(const QString &caixa, bool apagaDesabilitado = false, QWidget *pai = nullptr);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaControles();
    void CarregaCliente();
    // O saldo devedor se leu; senão lê o cliente de novo (a caixa nomeia o arquivo) e é falso.
    bool temSaldoLido();
    void NovoSaldo();
    void ConfirmaRecebimento();
    void ApagaFichaCliente();
    bool pedeNome();
    // O pago que a confirmação aceita (vazio vale zero); nada quando ela o recusa.
    std::optional<Moeda> pagoAceito() const;
    static void RegraRotulo(QLabel *rotulo, const QString &texto);

    QComboBox *A1;
    QLabel *A2;
    QLabel *A3;
    QLabel *A4;
    CaixaValor *A5;
    QLabel *A6;
    QLabel *Codigo;
    QPushButton *Command1;
    QPushButton *Command3;
    QPushButton *Command2;

    QString caixa_;
};

// Abre a janela (modal). Do mapa, com apagaDesabilitado.
void AbrePagamentoCliente(const QString &caixa, bool apagaDesabilitado, QWidget *pai);
