/*
 * Builds the top shared by the settings windows and returns its pieces to the caller. Leaving is
 * already wired to reject here, while the two save controls come back unconnected for the caller
 * to wire.
 */
#include "admin/gravavolta.h"

#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/tela.h"


GravaVolta MontaGravaVolta(QDialog *janela, const QString &nomeGrava, const QString &nomeVolta, double largura,
                           double altura)
{
    GravaVolta g{};
    g.menu = new QMenuBar(janela);
    g.grava = g.menu->addAction(QStringLiteral("Grava"));
    g.volta = g.menu->addAction(QStringLiteral("Volta"));
    // The menu height comes in pixels from the current style, not in twips. The body starts below
    // it and the window grows by the same amount, so the body keeps its full height.
    const int topoMenu = g.menu->sizeHint().height();
    g.menu->setGeometry(0, 0, Twips(largura), topoMenu);

    g.corpo = new QWidget(janela);
    g.corpo->setGeometry(0, topoMenu, Twips(largura), Twips(altura));
    janela->setFixedSize(Twips(largura), topoMenu + Twips(altura));

    g.botaoGrava = BotaoFigura(g.corpo, QStyle::SP_DialogSaveButton, nomeGrava, 420);
    g.botaoGrava->setAccessibleName(QStringLiteral("Grava"));
    PoeEmTwips(g.botaoGrava, 120, 60, 615, 555);
    g.botaoVolta = BotaoFigura(g.corpo, QStyle::SP_ArrowBack, nomeVolta, 420);
    g.botaoVolta->setAccessibleName(QStringLiteral("Volta"));
    PoeEmTwips(g.botaoVolta, 780, 60, 615, 555);
    MarcaBotaoDeSaida(g.botaoVolta);
    QObject::connect(g.botaoVolta, &QPushButton::clicked, janela, &QDialog::reject);
    QObject::connect(g.volta, &QAction::triggered, janela, &QDialog::reject);
    return g;
}
