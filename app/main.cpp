#include "registro.h"

#include "common/campos.h"
#include "common/mensagens.h"
#include "common/partida.h"
#include "data/criacao.h"
#include "platform/pasta.h"
#include "platform/trava_unica.h"
#include "sale/cupom.h"
#include "sale/vendaatual.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GuardaCaixasNoPrograma();
    QApplication::setApplicationName(QStringLiteral("Orvik"));
    // As datas do programa são "dd/MM/yyyy"; as configurações regionais da área de
    // trabalho não são tocadas.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // As janelas foram desenhadas em Arial e MS Sans Serif: as fontes de mesmas medidas.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducao);

    const QString arquivoTrava = CaminhoNaPasta(QStringLiteral("orvik.lock"));
    TravaUnica trava(arquivoTrava);
    if (!trava.prende()) {
        Mensagens::mostra(QStringLiteral("O software já está aberto. Se não conseguir entrar reinicie o computador."));
        return 0;
    }
    QFile::setPermissions(arquivoTrava, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    CriaArquivosNaPartida();
    AcrescentaColunasNovas();

    VendaAtual venda;
    RegistraJanelasDoPrograma(venda);
    CUPOM janela(venda);
    janela.mostraMaximizada();
    // Sem gerenciador de janelas, ninguém ativaria a janela de venda.
    janela.activateWindow();
    // Medida da partida (bench/): sai logo depois da primeira pintura da janela de venda.
    if (qEnvironmentVariableIsSet("ORVIK_SAI_AO_MOSTRAR"))
        QTimer::singleShot(0, &app, [&janela] {
            janela.repaint();
            QCoreApplication::exit(0);
        });
    return app.exec();
}
