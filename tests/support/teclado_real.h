#pragma once
#include "fixture.h"

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Teclas de verdade: vão pelo servidor X (extensão XTest, pelo xdotool) à janela que o
// gerenciador de janelas ativou, como as de um teclado. Só sob a plataforma xcb.
namespace TecladoReal {

// Espera a condição rodando o laço de eventos; falso se o tempo acabou sem ela.
bool esperaAte(const std::function<bool()> &condicao, int ms = 5000);

// Mostra a janela e espera o gerenciador de janelas ativá-la.
bool mostraAtiva(QWidget *janela, int ms = 5000);
bool esperaAtiva(QWidget *janela, int ms = 5000);

// As teclas na sintaxe do xdotool ("Return", "Escape", "alt+v", "F6", "Tab").
void aperta(const QString &teclas);
// As teclas, uma a cada 'intervalo' ms, também enquanto uma caixa aberta por elas roda o
// seu laço, como as de um atendente que não espera a janela; volta depois da última.
void apertaAoRitmo(const QStringList &teclas, int intervalo);
// O texto, caractere a caractere.
void escreve(const QString &texto);
// O leitor de código de barras: os códigos, cada um com o seu Enter, a 'msPorTecla' por
// tecla e 'pausaMs' entre um código e o seguinte, e por fim as teclas 'depois' ("F6"), no mesmo
// passo. Um processo à parte manda as teclas sem esperar a janela, que trabalha enquanto elas se
// acumulam na fila do servidor X, como as de um leitor. A leitura começa ao ser criada e volta
// na hora (pode começar dentro de uma caixa aberta); espera() roda o laço até a última tecla.
class Leitor {
public:
    Leitor(const QStringList &codigos, int pausaMs, const QStringList &depois = {}, int msPorTecla = 3);
    ~Leitor();
    Leitor(const Leitor &) = delete;
    Leitor &operator=(const Leitor &) = delete;
    bool terminou() const;
    // Falso (e o teste falha) se o xdotool não terminou bem.
    bool espera(int ms = 120000);

private:
    QProcess processo_;
};

// A máquina ocupada enquanto existe: um processo que gira sem parar por processador.
class MaquinaOcupada {
public:
    MaquinaOcupada();
    ~MaquinaOcupada();
    MaquinaOcupada(const MaquinaOcupada &) = delete;
    MaquinaOcupada &operator=(const MaquinaOcupada &) = delete;

private:
    QList<QProcess *> giros_;
};

// Um clique do mouse pelo servidor X no meio do controle.
void clica(QWidget *controle);
// Um clique no ponto do controle (coordenadas dele): uma aba, uma célula.
void clica(QWidget *controle, const QPoint &ponto);
// O duplo clique no ponto do controle: uma linha de grade.
void duploClique(QWidget *controle, const QPoint &ponto);

// Quando uma janela modal da classe (caixa de mensagem: "QMessageBox") ficar ativa, roda a
// ação dentro do laço dela, uma vez. Sem a janela no tempo, o teste falha.
void quandoAtiva(const QString &classe, std::function<void(QWidget *)> acao, int ms = 10000);
// A janela modal ativa da classe responde com a tecla (o botão padrão de uma caixa com "Return").
void respondeCom(const QString &classe, const QString &teclas);
// As caixas de mensagem que ficarem ativas, uma depois da outra, cada uma respondida pela sua
// tecla (uma caixa que continua aberta depois da tecla não leva a seguinte); o texto de cada
// uma vai para 'textos'. Sem todas as caixas no tempo, o teste falha.
void respondeCaixas(const QStringList &teclas, QStringList *textos, int ms = 10000);

// Enquanto vive, guarda o texto de cada caixa de mensagem que aparece, também a que as
// teclas já digitadas fecham antes de um vigia a ver.
class CaixasMostradas : public QObject {
public:
    CaixasMostradas();
    ~CaixasMostradas() override;
    QStringList textos;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// O que o usuário vê.
QWidget *foco();
QColor fundo(const QWidget *campo);        // o fundo que o programa pôs no campo
QString selecionado(const QWidget *campo); // o texto selecionado de uma caixa ou lista editável
bool tudoSelecionado(const QWidget *campo);  // o texto mostrado todo selecionado (também com máscara)
QString texto(const QWidget *campo);
// A caixa de texto de um campo (a de uma lista editável); nula para o que não se digita.
QLineEdit *edicao(QWidget *campo);
// As ações que o gerenciador de janelas permite na janela (_NET_WM_ALLOWED_ACTIONS).
QStringList acoesPermitidas(const QWidget *janela);

}

// Os testes de teclado: caixas de mensagem e janelas modais de verdade (nada roteirizado);
// sem servidor X (outra plataforma), o teste é pulado, a não ser que ORVIK_TESTES_X peça o X.
class TecladoTeste : public ProgramaTeste {
protected:
    void SetUp() override;
    void TearDown() override;
};
