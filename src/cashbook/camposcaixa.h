#pragma once
#include "common/campos.h"
#include "common/datacampo.h"
#include "common/gradepaginada.h"
#include "common/preparajanela.h"
#include <QDate>
#include <QDialog>
#include <QList>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QAbstractItemView;
class QLineEdit;

// O comportamento dos campos das janelas do caixa.

// Caixa de data com a máscara "##/##/####" (branco como lugar vazio).
QLineEdit *CriaCampoData(QWidget *pai, const QString &nome);

// Caixa de dinheiro: EnterTab e FiltraValor nas teclas; ao sair, vazia vira "0,00" e
// um valor se mostra como "#,##0.00".
QLineEdit *CriaCampoValor(QWidget *pai, const QString &nome);

// Uma legenda em negrito (Arial 8) na posição dada em twips.
QLabel *Rotulo(QWidget *pai, const QString &texto, double esquerda, double topo, double largura,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
// Um quadro de valor: fundo branco, borda, texto na cor dada (&H00BBGGRR).
QLabel *Quadro(QWidget *pai, const QString &nome, quint32 corTexto, Qt::Alignment alinhamento, double esquerda,
               double topo, double largura, double altura);
// Uma lista (editável ou não) sem inclusão automática e sem completador do Qt.
QComboBox *CriaLista(QWidget *pai, const QString &nome, bool digitavel);
// Lista sem item escolhido e sem texto.
void Esvazia(QComboBox *lista);

// Uma grade de lista: cabeçalho fixo, sem coluna fixa, linha inteira selecionada,
// larguras em twips; as linhas vêm por páginas (GradePaginada).
GradePaginada *CriaGrade(QWidget *pai, const QStringList &titulos, const QList<double> &largurasTwips);
// Uma grade só para ler: cliques não escolhem linha.
void SoLeitura(QAbstractItemView *grade);
// Uma grade em que cada coluna é tão larga quanto o seu título, com os brancos em volta
// dele (o título se mostra sem os brancos).
GradePaginada *CriaGradePorTitulos(QWidget *pai, const QStringList &titulosComBrancos);
struct LancamentoCaixa;
// A grade dos lançamentos: Data, Operação, Nº Doc., Tipo, Valor (à direita), Histórico,
// Lançamento e Plano de Contas (com a largura dada).
GradePaginada *CriaGradeLancamentos(QWidget *pai, double larguraPlano);
// Um lançamento como as listas do caixa o mostram (valor em "###,###.00"); a chave é o código.
LinhaGrade LinhaLancamento(const LancamentoCaixa &l);
// As linhas de uma consulta de lançamentos (de Caixa.Mdb) para a grade dos lançamentos.
std::unique_ptr<FonteSql> FonteLancamentos(ConsultaGrade consulta);

// Os botões de figura do alto da janela, cada um repetido por uma entrada do menu.
struct BotaoBarra {
    QString nome;               // o nome do botão ("Command16")
    QString nomeMenu;           // o nome da entrada do menu ("sdf")
    QString legendaMenu;        // "Grava   "
    QStyle::StandardPixmap figura;
};
struct BarraJanela {
    QMenuBar *menu = nullptr;
    QList<QPushButton *> botoes;
    QList<QAction *> entradas;
    QWidget *corpo = nullptr;
};
// O menu no alto, os botões na faixa de cima do corpo; o corpo mede largura por altura (twips).
BarraJanela MontaBarra(QDialog *janela, const QList<BotaoBarra> &botoes, double largura, double altura);
