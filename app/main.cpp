#include "data/criacao.h"
#include "platform/instalacao.h"
#include "platform/pasta.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvik"));

    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducao);

    PastaPrograma();
    ConfiguracaoInstalacao();
    CriaArquivosFaltantes();

    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Orvik"));
    janela.showMaximized();
    return app.exec();
}
