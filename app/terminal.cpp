/*
 * Starts the attendance terminal as a program of its own: Qt and its Portuguese texts first, then
 * the data files, and last the window, since it must find those files ready.
 */
#include "common/partida.h"
#include "platform/pasta.h"
#include "sale/terminal.h"

#include "common/campos.h"
#include "data/criacao.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GuardaCaixasNoPrograma();
    QApplication::setApplicationName(QStringLiteral("Terminal de Atendimento"));

    // installTranslator() does not take ownership, so this local must live until exec() returns.
    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducao);

    PastaPrograma();
    CriaArquivosNaPartida();
    AcrescentaColunasNovas();

    terminal janela;
    janela.showNormal();
    return app.exec();
}
