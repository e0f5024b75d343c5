#pragma once
#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QWidget>

#include <functional>

// O comportamento dos campos de entrada que toda janela segue (até common/campos.h
// chegar com CentraForm e EnterTab): o campo que ganha o foco fica amarelo-claro com
// o texto selecionado e volta a branco ao sair; Enter passa ao próximo campo.
namespace CamposLocais {

// A ampulheta enquanto dura o escopo.
class AmpulhetaAcesa {
public:
    AmpulhetaAcesa();
    ~AmpulhetaAcesa();
    AmpulhetaAcesa(const AmpulhetaAcesa &) = delete;
    AmpulhetaAcesa &operator=(const AmpulhetaAcesa &) = delete;
};

// Um botão de figura, sem legenda, que toma o foco ao ser clicado (o campo com o foco
// sai antes da ação).
QPushButton *BotaoFigura(QWidget *pai, int figura, const char *nome);

// Põe a janela no meio da tela.
void CentraForm(QWidget *janela);

// Enter num campo: engole a tecla e manda um Tab ao campo, que passa o foco adiante
// depois de o handler terminar. Verdadeiro quando a tecla foi engolida.
bool EnterTab(QWidget *campo, QKeyEvent *e);

class Campos : public QObject {
public:
    using Acao = std::function<void()>;
    // Devolve verdadeiro para recusar a tecla.
    using FiltroTecla = std::function<bool(QKeyEvent *)>;

    explicit Campos(QObject *pai) : QObject(pai) {}
    // aoEntrar e aoSair rodam só no foco de usuário (não na troca de janela nem em popup).
    void liga(QWidget *campo, Acao aoSair = {}, Acao aoEntrar = {}, FiltroTecla filtro = {});

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Handlers {
        Acao aoSair, aoEntrar;
        FiltroTecla filtro;
    };
    QHash<QObject *, Handlers> handlers_;
};

}
