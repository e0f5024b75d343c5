#pragma once
#include <QFrame>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

#include <functional>

// O comportamento comum dos campos e listas das janelas de cartões e do terminal:
// o campo com foco fica amarelo claro com o texto selecionado e volta a branco ao sair;
// Enter vai ao próximo campo como o Tab (depois de o handler terminar). Os handlers de
// entrada e saída só rodam para o foco do usuário, não para a troca de janela.
namespace CamposCartao {

using Handler = std::function<void()>;
void Liga(QLineEdit *campo, Handler aoEntrar = {}, Handler aoSair = {});
// Pinta uma linha sim, outra não, de ciano; a primeira linha de dados fica branca.
void Faixa(QTableWidget *lista);
// Põe a janela no meio da tela.
void Centra(QWidget *janela);
// Um painel cinza claro com um rótulo em cima e, atrás, um painel cinza escuro
// deslocado como sombra; o campo vai dentro do painel, abaixo do rótulo.
struct Painel {
    QFrame *painel;
    QFrame *sombra;
};
Painel CriaPainel(QWidget *pai, const QString &rotulo);
// Põe o painel (em twips) com a sombra 120 à esquerda e 120 abaixo, e o campo dentro.
void PoePainel(const Painel &p, QWidget *campo, double esquerda, double topo, double largura, double altura);
// Muda o foco depois do handler atual, com o motivo de um foco de usuário.
void FocoDepois(QWidget *campo);

}
