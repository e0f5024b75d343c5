#pragma once
#include "common/falhadebusca.h"
#include "registers/fichas.h"

#include <QDialog>
#include <QSet>
#include <QStyle>

#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

// O que as janelas de cadastro (clientes e fornecedores) têm em comum: a barra de
// botões de figura com os seus gêmeos no menu, os campos que ficam amarelos com o foco,
// Enter como Tab e os handlers de entrada e saída de cada campo.
class JanelaCadastro : public QDialog {
    Q_OBJECT
public:
    explicit JanelaCadastro(QWidget *pai = nullptr);

protected:
    // Onde os controles são postos (abaixo do menu), em twips.
    QWidget *corpo() const { return corpo_; }
    // O tamanho do corpo; a janela tem borda fixa.
    void tamanhoDoCorpo(double largura, double altura);
    QLabel *legenda(const QString &texto, double esquerda, double topo, double largura = 2400);
    QLineEdit *caixaTexto(const QString &nome, double esquerda, double topo, double largura);
    QLineEdit *caixaMascara(const QString &nome, const QString &mascara, double esquerda, double topo,
                            double largura);
    QComboBox *listaEditavel(const QString &nome, double esquerda, double topo, double largura);
    // Um botão de figura da barra do alto: pega o foco ao ser clicado.
    QPushButton *botaoFigura(const QString &nome, QStyle::StandardPixmap figura, const QString &dica, int posicao,
                             std::function<void()> acao);
    // A entrada do menu que faz o mesmo que o botão, como o botão (LigaMenuAoBotao).
    void entradaDeMenu(const QString &texto, const QString &nome, QPushButton *botao, std::function<void()> acao);

    // Depois de montar os controles: os campos passam pelos handlers da janela.
    // semEnterTab: os campos em que Enter não vai ao próximo (a caixa de várias linhas).
    void acompanhaCampos(const QList<QWidget *> &ordem, const QSet<QWidget *> &semEnterTab = {});
    // Termina a saída do campo com foco antes de uma ação (passando o foco ao botão).
    void completaSaida(QWidget *destino);

    // A resposta de uma procura da ficha pelo que se digitou. Sobre a falha nomeia o arquivo
    // e dá verdadeiro: a janela fica como estava e, até uma procura que se leia, gravar,
    // alterar e apagar são recusados, porque a ficha procurada pode estar gravada.
    bool avisaSeBuscaFalhou(const Busca<Ficha> &busca);
    // Antes de gravar, alterar ou apagar: a última procura falhou (e o diz de novo).
    bool recusaSeBuscaFalhou() { return buscaFalhou_.recusa(); }
    void esqueceBusca() { buscaFalhou_.esquece(); }

    virtual void aoEntrar(QWidget *) {}
    virtual void aoSair(QWidget *) {}
    // Teclas da janela, vistas antes do campo (F1, Esc). Verdadeiro quando consumida.
    virtual bool teclaDaJanela(QKeyEvent *) { return false; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QMenuBar *menu_;
    QWidget *corpo_;
    QSet<QWidget *> campos_;
    FalhaDeBusca buscaFalhou_;
};

// Os dígitos de uma caixa com máscara, sem a pontuação e os brancos.
QString Digitos(const QLineEdit *caixa);
