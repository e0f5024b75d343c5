#pragma once
#include "data/moeda.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class VendaAtual;

// "Fechamento": fecha a venda em andamento em dinheiro, em carteira ou em outros meios,
// com desconto. Sem botão de fechar; só "> F2 NOVA VENDA" sai dela.
class fecha : public QDialog {
    Q_OBJECT
public:
    // valor: o total da venda, que vira o valor a pagar e o valor pago.
    fecha(VendaAtual &venda, const QString &valor, QWidget *parent = nullptr);

    // F1 e "> F1 CONCLUIR".
    void ConcluiVenda();
    // F2 e "> F2 NOVA VENDA": limpa a venda e fecha a janela.
    void NovaVenda();
    // O cupom da venda em dinheiro (depois de "Deseja imprimir o cupom?").
    void Impe();
    // F5: a reimpressão no canal bruto.
    void immm();

    // Para as janelas que esta abre.
    bool fechada() const;
    void marcaFechada();
    QString valorAPagar() const;
    void defineFPG(const QString &texto);

    QLabel *dt;
    QLineEdit *FPG;      // forma de pagamento
    QLabel *VC;          // valor a pagar
    QLineEdit *a7;       // valor pago
    QLabel *A8;          // troco
    QLineEdit *vd;       // desconto (oculto)
    QLabel *TP;          // "FECHADO" depois de gravada
    QLabel *Dica;        // "F5-> Reimprimir" (nunca mostrada)
    QPushButton *Concluir;
    QPushButton *BotaoNovaVenda;
    QPushButton *Botao2;
    QPushButton *Botao3;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    bool teclaDaJanela(int tecla);
    void entraFPG();
    // A conferência da saída de FPG: verdadeiro com "1" ou "2".
    bool confereFPG();
    void calculaTroco();
    // A conferência dos valores antes de gravar: a recusa nomeia o pago e volta a ele.
    bool confereValores();
    void abreOutros();
    void abreCarteira();
    void abreDesconto();

    VendaAtual &venda_;
    std::optional<Moeda> valorOriginal_;   // o valor recebido da venda, antes de desconto
    bool saindo_ = false;
    QString pagoGravado_;    // o pago e o troco no momento em que a venda foi gravada
    QString trocoGravado_;
};
