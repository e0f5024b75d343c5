#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Backup": copia os arquivos da pasta do programa para a pasta do dia.
class AUTO : public QDialog {
    Q_OBJECT
public:
    explicit AUTO(QWidget *pai = nullptr);

    QLineEdit *Text1;        // data da abertura (nada a lê)
    QLineEdit *Text2;        // hora da abertura (nada a lê)
    QLabel *Label4;          // caminho da pasta do backup
    QLabel *QTDE;            // arquivos tratados, somando de uma cópia a outra
    QPushButton *Command1;   // "Realiza BACKUP "
    QPushButton *Command2;   // "Volta"

private:
    void realizaBackup();
};
