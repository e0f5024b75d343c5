// O piso da partida: o Qt sozinho, com uma janela principal vazia maximizada, pintada
// uma vez; sai como o programa sai com ORVIK_SAI_AO_MOSTRAR.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setCentralWidget(new QLabel(QStringLiteral("PADARIA")));
    janela.showMaximized();
    QTimer::singleShot(0, &app, [&janela] {
        janela.repaint();
        QCoreApplication::exit(0);
    });
    return app.exec();
}
