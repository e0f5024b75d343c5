#pragma once
#include <QDate>
#include <QDialog>
#include <QLabel>

// A posição de um dia na grade do mês: 7 colunas começando no domingo, 6 linhas.
struct CelulaCalendario {
    int coluna;
    int linha;
};
// Quantas células vazias há antes do dia 1 (o domingo conta 0).
int CelulasAntesDoDia1(const QDate &mes);
CelulaCalendario CelulaDoDia(const QDate &data);
// O dia do mês da data na célula sob o ponto (em twips); 0 numa célula vazia.
int DiaNaPosicao(const QDate &mes, int xTwips, int yTwips, int larguraCelula, int alturaCelula);
// O dia aparece em negrito só quando é hoje e o mês mostrado é o de hoje.
bool DiaEmNegrito(const QDate &mostrado, int dia, const QDate &hoje);
// Um mês para a frente ou para trás fica no mesmo dia, ou no último dia de um mês mais curto.
QDate MoveMeses(const QDate &data, int meses);

class GradeMes;

// "Calendário": escolhe uma data num mês. Quem abre posiciona a janela.
class Cale : public QDialog {
    Q_OBJECT
public:
    explicit Cale(QWidget *pai = nullptr);

    // Mostra a janela (modal) com UserDate escolhida; verdadeiro quando uma data foi
    // aceita (Enter ou duplo clique na grade), e então UserDate recebe a data. Esc ou
    // a caixa de fechar devolvem falso e deixam UserDate como veio.
    bool GetDate(QDate &UserDate, const QString &Title = {});

    QDate dataAtual() const { return atual_; }
    int larguraCelula() const { return larguraCelula_; }
    int alturaCelula() const { return alturaCelula_; }

    QLabel *lblPrev;
    QLabel *lblMonth;
    QLabel *lblNext;
    QWidget *picMonth;   // a grade do mês; tem o foco do teclado

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    friend class GradeMes;
    void moveData(const QDate &nova);
    void aceita();
    void mostraMes();
    // O título e a largura em que ele cabe inteiro.
    void poeTitulo(const QString &titulo);

    QWidget *corpo_;
    QDate atual_;
    bool aceito_ = false;
    int larguraCelula_ = 0;
    int alturaCelula_ = 0;
};
