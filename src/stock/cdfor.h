#pragma once
#include "stock/cdforparcelas.h"

#include <QDialog>

#include <functional>

class CaixaValor;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Movimentação-Pagamento": divide o total do documento recém-gravado em parcelas e as
// lança no livro-caixa ou nas contas a pagar. O número do documento é lido da janela
// de movimentação na hora de lançar.
class CDFOR : public QDialog {
    Q_OBJECT
public:
    using LeNumero = std::function<QString()>;
    CDFOR(const QString &data, const QString &fornecedor, const QString &total, LeNumero numeroDocumento,
          QWidget *pai = nullptr);

    // Lança todas as parcelas e fecha a janela; numa falha nada fica lançado, a mensagem
    // aparece e a janela continua aberta com as parcelas.
    void confirma();
    const QList<ParcelaPagamento> &parcelas() const { return parcelas_; }

    QLineEdit *C1;
    QLineEdit *C2;
    QLabel *C3;
    QLineEdit *C4;
    CaixaValor *C5;
    QComboBox *C6;
    QLineEdit *C8;
    QLineEdit *C7;
    QTableWidget *Grid1;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void saiDeC4();
    void saiDeC8();
    void saiDeC7();
    void removeLinha(int linha);
    void mostraParcelas();

    LeNumero numeroDocumento_;
    QList<ParcelaPagamento> parcelas_;
    // A saída do vencimento acabou de recusar a parcela: o F1 que a provocou não lança.
    bool parcelaRecusada_ = false;
};
