#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <optional>

// "Pesquisa": procura clientes por qualquer parte do nome e devolve o nome escolhido
// à janela de relatórios por cliente.
class PESIMPE : public QDialog {
    Q_OBJECT
public:
    explicit PESIMPE(QWidget *pai = nullptr);

    QLineEdit *nome;
    QListWidget *RESU;
    QPushButton *Command1;   // "VOLTA"

    // O nome escolhido; nada quando a janela fechou por "VOLTA".
    std::optional<QString> escolhido() const { return escolhido_; }
    void pesquisa();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void escolhe();
    std::optional<QString> escolhido_;
};

struct ResultadoPesquisaClientes {
    QStringList nomes;
    bool bloqueado = false;   // o arquivo estava travado por outro usuário
    bool arquivoComProblema = false;   // o arquivo falta, está danificado ou ilegível
};

// Os nomes de clientes que contêm o texto (sem os brancos das pontas), sem distinguir
// maiúsculas, em ordem de nome; nomes vazios nunca entram.
ResultadoPesquisaClientes PesquisaClientes(const QString &texto);
