#include "admin/gravavolta.h"

#include "common/tela.h"

#include <QStyle>

GravaVolta MontaGravaVolta(QDialog *janela, const QString &nomeGrava, const QString &nomeVolta, double largura,
                           double altura)
{
    GravaVolta g{};
    g.menu = new QMenuBar(janela);
    g.grava = g.menu->addAction(QStringLiteral("Grava"));
    g.volta = g.menu->addAction(QStringLiteral("Volta"));
    const int topoMenu = g.menu->sizeHint().height();
    g.menu->setGeometry(0, 0, Twips(largura), topoMenu);

    g.corpo = new QWidget(janela);
    g.corpo->setGeometry(0, topoMenu, Twips(largura), Twips(altura));
    janela->setFixedSize(Twips(largura), topoMenu + Twips(altura));

    g.botaoGrava = new QPushButton(g.corpo);
    g.botaoGrava->setObjectName(nomeGrava);
    g.botaoGrava->setIcon(janela->style()->standardIcon(QStyle::SP_DialogSaveButton));
    g.botaoGrava->setAccessibleName(QStringLiteral("Grava"));
    PoeEmTwips(g.botaoGrava, 120, 60, 615, 555);
    g.botaoVolta = new QPushButton(g.corpo);
    g.botaoVolta->setObjectName(nomeVolta);
    g.botaoVolta->setIcon(janela->style()->standardIcon(QStyle::SP_ArrowBack));
    g.botaoVolta->setAccessibleName(QStringLiteral("Volta"));
    PoeEmTwips(g.botaoVolta, 780, 60, 615, 555);
    for (QPushButton *b : {g.botaoGrava, g.botaoVolta}) {
        b->setIconSize(QSize(Twips(420), Twips(420)));
        // Os botões tomam o foco ao clicar, para que a saída do campo rode antes.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(false);
    }
    QObject::connect(g.botaoVolta, &QPushButton::clicked, janela, &QDialog::reject);
    QObject::connect(g.volta, &QAction::triggered, janela, &QDialog::reject);
    return g;
}
