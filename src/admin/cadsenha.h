#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSet>

class QMenuBar;

// "Cadastro de Senhas": a senha principal destrava a janela; depois se trocam a
// principal, as das áreas e a da sangria. As senhas guardadas nunca aparecem: uma
// caixa cuja senha está definida fica vazia com a marca "definida".
class CADSENHA : public QDialog {
    Q_OBJECT
public:
    explicit CADSENHA(QWidget *pai = nullptr);

    QLineEdit *A1;    // "SENHA PRINCIPAL"
    QLineEdit *A2;    // "CLIENTES"
    QLineEdit *A10;   // "ESTOQUE"
    QLineEdit *A19;   // "CAIXA"
    QLineEdit *A5;    // "FORNEC."
    QLineEdit *A3;    // "CONTAS"
    QLineEdit *A20;   // "MAPA"
    QLineEdit *A4;    // "SANGRIA"
    QPushButton *Command16;   // grava
    QPushButton *Command2;    // volta
    QMenuBar *menu;

    bool destravada() const { return destravada_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    void ConfereSenhaPrincipal();
    void GravaSenhas();
    void destrava(const QSet<QString> &definidas);
    void marcaDefinidas(const QSet<QString> &definidas);
    QLineEdit *caixa(const QString &coluna) const;

    QMap<QString, QLineEdit *> caixas_;
    QList<QLineEdit *> ordem_;
    bool destravada_ = false;
    bool semPrincipal_ = false;   // instalação nova: não há senha principal a conferir
};
