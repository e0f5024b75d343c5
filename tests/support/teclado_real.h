#pragma once
#include "fixture.h"

#include <QColor>
#include <QLineEdit>
#include <QPoint>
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
