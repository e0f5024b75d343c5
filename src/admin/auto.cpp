/*
 * Backup window: it shows when it was opened, runs the backup on a click and reports the outcome.
 * RealizaBackup does the copying synchronously in the window's thread and calls back per file to
 * move the counter. On success the folder path is shown and the user may open it.
 */
#include "admin/auto.h"

#include "admin/backup.h"
#include "common/formatos.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "platform/lancador.h"
#include "platform/relogio.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AUTO::AUTO(QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Backup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto rotulo = [this](const QString &texto, double esquerda, double topo, double largura) {
        auto *l = new QLabel(texto, this);
        PoeEmTwips(l, esquerda, topo, largura, 255);
        return l;
    };
    auto caixa = [this](QLabel *l) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAutoFillBackground(true);
        PoeCorFundo(l, Qt::white);
    };

    rotulo(QStringLiteral("Data:"), 240, 240, 1500);
    // Read once, so the date and the time shown belong to the same instant.
    const QDateTime aberta = Relogio::agora();
    Text1 = new QLineEdit(DataBr(aberta.date()), this);
    PoeEmTwips(Text1, 240, 480, 1500, 315);
    rotulo(QStringLiteral("Hora:"), 1920, 240, 1200);
    Text2 = new QLineEdit(aberta.time().toString(QStringLiteral("HH:mm:ss")), this);
    PoeEmTwips(Text2, 1920, 480, 1200, 315);
    rotulo(QStringLiteral("Arquivos:"), 3300, 240, 1500);
    QTDE = new QLabel(this);
    caixa(QTDE);
    QTDE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PoeEmTwips(QTDE, 3300, 480, 1500, 315);

    rotulo(QStringLiteral("Local do Backup:"), 240, 960, 3000);
    Label4 = new QLabel(this);
    caixa(Label4);
    Label4->setWordWrap(true);
    PoeEmTwips(Label4, 240, 1200, 4560, 555);

    Command1 = new QPushButton(QStringLiteral("Realiza BACKUP "), this);
    Command1->setToolTip(QStringLiteral("Clique aqui para iniciar o backup."));
    PoeEmTwips(Command1, 240, 1980, 2220, 495);
    Command2 = new QPushButton(QStringLiteral("Volta"), this);
    PoeEmTwips(Command2, 2580, 1980, 2220, 495);
    for (QPushButton *b : {Command1, Command2}) {
        // Without this, Enter in one of the text boxes could start a backup.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
    }

    connect(Command1, &QPushButton::clicked, this, &AUTO::realizaBackup);
    MarcaBotaoDeSaida(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(Twips(5040), Twips(2760));
    CentraForm(this);
}

// The day comes from the clock at the click, not from Text1: a window opened at 23:59 and used at
// 00:01 writes the new day's folder.
void AUTO::realizaBackup()
{
    Ampulheta::liga();
    // O contador anda a cada arquivo, mesmo com a janela parada no handler.
    const ResultadoBackup r = RealizaBackup(Relogio::hoje(), [this] {
        // The label's text is itself the counter. Empty converts to 0, so the first file shows 1;
        // two runs over 12 files end at 24. Files the backup leaves out are counted too, since the
        // callback also runs for them.
        QTDE->setText(QString::number(QTDE->text().toInt() + 1));
        // Paints at once; a normal update would wait for the event loop, which is blocked until
        // the backup ends.
        QTDE->repaint();
    });
    Ampulheta::desliga();
    // On failure Label4 is left alone, so it keeps the path of an earlier successful run, if there
    // was one.
    if (!r.realizado()) {
        Mensagens::avisa(MensagemBackup(r));
        return;
    }
    Label4->setText(QDir::toNativeSeparators(r.pasta));
    Mensagens::mostra(MensagemBackup(r));
    if (Mensagens::pergunta(QStringLiteral("Deseja abrir a pasta de backup de hoje?")))
        AbrePastaLocal(r.pasta);
}
