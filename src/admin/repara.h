#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
struct ResultadoReparo;

// "Manutenção": verifica e compacta os arquivos de dados da pasta do programa.
class REPARA : public QDialog {
    Q_OBJECT
public:
    explicit REPARA(QWidget *pai = nullptr);

    QListWidget *File1;      // os arquivos "*.Mdb" da pasta, lidos ao abrir
    QListWidget *List1;      // os reparados na última rodada
    QLineEdit *A2;           // a próxima manutenção
    QPushButton *Command3;   // "&REPARAR"
    QPushButton *Command4;   // "&VOLTA"

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void reparar();
    void reparaEscolhido();
    void mostraResultado(const ResultadoReparo &r, const QString &sucesso);
};
