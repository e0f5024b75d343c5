#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// As duas impressões do mapa diário, montadas como linhas; os canais (bruto ou página)
// só as escrevem.

// Um pedaço de uma linha: Tab(coluna) quando coluna > 0, depois o texto. Os pedaços
// seguem um ao outro sem nada entre eles.
struct ItemImpressao {
    int coluna = 0;
    QString texto;
};
using LinhaMapa = QList<ItemImpressao>;

// O que as impressões leem da janela do mapa, como ela mostra, e o momento da impressão.
struct DadosImpressaoMapa {
    QString caixa;
    QString dinheiro, outros, carteira, subTotal, saida, entrada, total;
    QList<QPair<QString, QString>> formas;   // plano e valor, como na grade
    QDateTime momento;
};

// "ENTRADAS - MAPA": as 31 linhas do canal bruto, ou as da página ("  ", as linhas 1 a
// 23 e duas vazias).
QList<LinhaMapa> LinhasMapa(const DadosImpressaoMapa &d, bool pagina);
// "ENTRADAS - POR FORMA DE PAGAMENTO": cabeçalho, uma linha por plano e o visto.
QList<LinhaMapa> LinhasFormasPagamento(const DadosImpressaoMapa &d, bool pagina);

// Os bytes do canal bruto: cada linha com ESC SI no começo e CR LF no fim.
QByteArray BytesMatricial(const QList<LinhaMapa> &linhas);
// Imprime no canal bruto (um trabalho). Falso quando a impressora recusou.
bool ImprimeMatricial(const QList<LinhaMapa> &linhas);
// Imprime no canal de página, "ARIAL" negrito 10, um documento. Falso quando a impressora falhou.
bool ImprimePagina(const QList<LinhaMapa> &linhas);
