#pragma once
#include "accounts/conta.h"
#include "common/campos.h"
#include "common/gradepaginada.h"
#include "common/datacampo.h"
#include "common/grade.h"
#include "common/preparajanela.h"
#include "data/moeda.h"

#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include <functional>

// Peças comuns das janelas de contas.

inline constexpr quint32 CorAreaGrade = 0x00FFC0C0;

// Campo de data "##/##/####": os dígitos sozinhos, brancos onde não há dígito.
QLineEdit *CampoData(QWidget *pai);

// Rótulo em Arial 6,75, preto, fundo transparente, do tamanho do texto.
QLabel *Rotulo(QWidget *pai, const QString &texto, double esquerda, double topo);

// Grade de lista: cabeçalho fixo (a linha de títulos), sem coluna fixa, larguras em
// twips, células só de leitura e a área abaixo das linhas azul clara.
struct ColunaGrade {
    QString titulo;
    int largura;
};
void PreparaGrade(QTableWidget *grade, const QVector<ColunaGrade> &colunas);
// A mesma grade para as buscas, lida por páginas: só as contas que aparecem são lidas.
GradePaginada *GradeContas(QWidget *pai, const QVector<ColunaGrade> &colunas);
// Mostra as contas da seleção em ordem de vencimento, cada uma com as suas células (a
// chave de cada linha é o controle), e dá os totais: 'somas' como "sum(D5), sum(VP)",
// com os valores dos seus "?", contados e somados numa consulta só. Uma soma sem valor
// é zero. Bloqueada ou Falhou deixa a grade vazia e nenhuma soma.
struct ContasMostradas {
    Leitura estado = Leitura::Lida;
    QList<Moeda> somas;
};
ContasMostradas MostraContas(GradePaginada *grade, const SelecaoContas &selecao,
                             std::function<QStringList(const Conta &)> celulas, const QString &somas,
                             const QVariantList &valoresDasSomas = {});
// A leitura das contas que não se fez por arquivo ocupado ou com problema: avisa
// ("Operação não realizada.", com o arquivo) e dá verdadeiro, para que a lista vazia não
// passe por "nenhuma conta".
bool AvisaLeituraFalha(Leitura estado);
// Uma linha acrescentada no fim da grade, como as lidas.
void AcrescentaLinhaConta(GradePaginada *grade, const QStringList &celulas);
// Deixa a grade só com o cabeçalho.
void CortaGrade(QTableWidget *grade);
// Uma linha de células só de leitura, brancas, números à direita; as colunas sem texto
// ficam com a célula vazia.
void AcrescentaLinhaConta(QTableWidget *grade, const QStringList &celulas);
// O valor na grade ("###,###.00"); sem valor, célula vazia.
QString ValorNaGrade(const std::optional<Moeda> &valor);


// PreparaJanela e a fonte das janelas de contas.
void PreparaJanelaConta(QDialog *janela, const QString &titulo, double largura, double altura, bool fixa = true);

// Os limites que tomam o lugar de uma data inválida nas buscas.
inline const QDate PrimeiraData(1900, 1, 1);
inline const QDate UltimaData(2099, 12, 30);

// "DATA INICIAL:" e "DATA FINAL:" lado a lado, os rótulos 240 twips acima dos campos.
void CamposPeriodo(QWidget *pai, double esquerda, double topo, QLineEdit *&A2, QLineEdit *&A3);
// O fim sem data válida recebe o fim dado e o início sem data válida, 01/01/1900.
void CompletaPeriodo(QLineEdit *A2, QLineEdit *A3, const QDate &fim);
// As contas da situação com vencimento no período dos campos (campo inválido não limita).
struct FiltroContas;
FiltroContas FiltroDoPeriodo(const QLineEdit *A2, const QLineEdit *A3, const QString &situacao);

// Caixa desenhada em volta de um grupo de controles.
QFrame *Moldura(QWidget *pai, double esquerda, double topo, double largura, double altura);
// Botão que toma o foco ao clique e nunca é o botão padrão.
QPushButton *Botao(QWidget *pai, const QString &texto, double esquerda, double topo, double largura, double altura);
QPushButton *BotaoVolta(QWidget *pai, double esquerda, double topo);
