#pragma once
#include <QRectF>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// O quadro do alto das janelas de impressão: borda simples e o título "Impressão" grande,
// em negrito cinza. Em twips: o quadro na janela e o título dentro do quadro.
struct MolduraImpressao {
    QFrame *quadro = nullptr;
    QLabel *titulo = nullptr;
};
MolduraImpressao CriaMolduraImpressao(QWidget *janela, const QRectF &quadro, const QRectF &titulo,
                                      double pontos = 27.75);

// Os botões quadrados de legenda pequena ("&Imprime", "&Seleciona", "&Volta") do quadro
// das janelas de impressão de clientes e de movimento, lado a lado na mesma altura.
QPushButton *BotaoDaMoldura(QFrame *quadro, const QString &nome, const QString &texto, double esquerda);
