/*
 * Sends real key presses and mouse clicks to the X server by running xdotool, and spins Qt's event
 * loop until the program shows the expected state. Sending blocks the thread without running that
 * loop, so the keys take effect in the wait that follows. Dialogs that block their caller are
 * handled by timers armed beforehand, which keep firing inside the dialog's own loop. The
 * read-only helpers report what a field shows, and the fixture at the end limits all this to the
 * xcb platform.
 */
#include "teclado_real.h"

#include "common/janelas.h"
#include "common/mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <memory>

namespace TecladoReal {

namespace {

void Xdotool(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumentos);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "xdotool " << argumentos.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
}

const QLineEdit *Edicao(const QWidget *campo)
{
    // A list that is not editable has no line edit, so callers get null for it just as for a
    // widget that takes no text.
    if (const auto *lista = qobject_cast<const QComboBox *>(campo))
        return lista->lineEdit();
    return qobject_cast<const QLineEdit *>(campo);
}

}

namespace {

// Um caminho que falhou não deixa uma janela modal presa na tela: o teste segue e termina.
void FechaModais()
{
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
        else
            modal->close();
        // Closing one modal window can uncover another, hence the loop; but a window that refuses
        // to close would come back forever, so the loop gives up on it.
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

}

bool esperaAte(const std::function<bool()> &condicao, int ms)
{
    QElapsedTimer tempo;
    tempo.start();
    // The condition is tested before any event runs: if it already holds, the call returns at once
    // with queued keys still unprocessed.
    while (!condicao()) {
        // One last test after the time is up. With a condition that is always false the call
        // becomes a plain pause that keeps events running.
        if (tempo.elapsed() > ms)
            return condicao();
        // Runs events for about 10 ms per turn. If one of them opens a modal dialog, exec()
        // returns after that dialog closes, so the wait can last longer than ms.
        QEventLoop laco;
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return true;
}

bool esperaAtiva(QWidget *janela, int ms)
{
    const QPointer<QWidget> j(janela);
    return esperaAte([j] { return j && j->isActiveWindow(); }, ms);
}

bool mostraAtiva(QWidget *janela, int ms)
{
    janela->show();
    janela->raise();
    janela->activateWindow();
    return esperaAtiva(janela, ms);
}

void aperta(const QString &teclas)
{
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), teclas});
}

void apertaAoRitmo(const QStringList &teclas, int intervalo)
{
    qsizetype proxima = 0;
    QTimer ritmo;
    // The timer also fires inside a dialog opened by an earlier key. The index is checked because
    // ticks may continue after the last key while such a dialog is still open.
    QObject::connect(&ritmo, &QTimer::timeout, [&] {
        if (proxima < teclas.size())
            aperta(teclas.at(proxima++));
    });
    ritmo.start(intervalo);
    // The limit grows with the list: 5 keys at 100 ms give 15 * 100 + 5000 = 6500 ms.
    if (!esperaAte([&] { return proxima == teclas.size(); }, int(teclas.size() + 10) * intervalo + 5000))
        ADD_FAILURE() << "teclas mandadas: " << proxima << " de " << teclas.size();
}

void escreve(const QString &texto)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
             QStringLiteral("5"), texto});
}

namespace {
// O nome X da tecla do caractere, para o "key" do xdotool (o "type" tomaria o resto da linha).
QString NomeDaTecla(QChar c)
{
    switch (c.unicode()) {
    case ',': return QStringLiteral("comma");
    case '.': return QStringLiteral("period");
    case ' ': return QStringLiteral("space");
    case '-': return QStringLiteral("minus");
    default: return QString(c);
    }
}
}

Leitor::Leitor(const QStringList &codigos, int pausaMs, const QStringList &depois, int msPorTecla)
{
    // Everything becomes one xdotool command line. Codes 12 and 3 with a pause of 500 ms give: key
    // --delay 3 1 2 Return sleep 0.500 key --delay 3 3 Return.
    const QStringList tecla{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(msPorTecla)};
    QStringList argumentos;
    for (const QString &codigo : codigos) {
        if (!argumentos.isEmpty() && pausaMs > 0)
            argumentos << QStringLiteral("sleep") << QString::number(pausaMs / 1000.0, 'f', 3);
        argumentos << tecla;
        for (const QChar c : codigo)
            argumentos << NomeDaTecla(c);
        argumentos << QStringLiteral("Return");
    }
    if (!depois.isEmpty())
        argumentos << tecla << depois;
    processo_.start(QStringLiteral("xdotool"), argumentos);
}

Leitor::~Leitor()
{
    // Stops a reading still in progress, so its remaining keys do not reach whatever window is
    // active next.
    if (processo_.state() != QProcess::NotRunning) {
        processo_.kill();
        processo_.waitForFinished(5000);
    }
}

bool Leitor::terminou() const { return processo_.state() == QProcess::NotRunning; }

bool Leitor::espera(int ms)
{
    const bool terminou = esperaAte([this] { return this->terminou(); }, ms);
    if (!terminou || processo_.exitStatus() != QProcess::NormalExit || processo_.exitCode() != 0) {
        ADD_FAILURE() << "xdotool (leitor): " << processo_.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

MaquinaOcupada::MaquinaOcupada()
{
    for (int i = 0; i < QThread::idealThreadCount(); ++i) {
        auto *giro = new QProcess;
        giro->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        giros_ << giro;
    }
}

MaquinaOcupada::~MaquinaOcupada()
{
    for (QProcess *giro : std::as_const(giros_)) {
        giro->kill();
        giro->waitForFinished(5000);
        delete giro;
    }
}

void clica(QWidget *controle) { clica(controle, controle->rect().center()); }

void clica(QWidget *controle, const QPoint &ponto)
{
    const QPoint global = controle->mapToGlobal(ponto);
    Xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

void duploClique(QWidget *controle, const QPoint &ponto)
{
    const QPoint global = controle->mapToGlobal(ponto);
    Xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
}

void quandoAtiva(const QString &classe, std::function<void(QWidget *)> acao, int ms)
{
    // Arms a watcher and returns at once, so it must be called before the key that opens the
    // window, whose loop then drives the timer.
    auto *vigia = new QTimer(qApp);
    auto *tempo = new QElapsedTimer;
    tempo->start();
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, tempo, classe, acao = std::move(acao), ms] {
        QWidget *ativa = QApplication::activeWindow();
        if (ativa && QString::fromLatin1(ativa->metaObject()->className()) == classe && ativa->isVisible()) {
            // The watcher is retired before the action runs, because the action may spin the event
            // loop and a further tick would run it twice. The deferred deletion waits for control
            // to return to this loop, so the captured action stays alive meanwhile.
            vigia->stop();
            vigia->deleteLater();
            delete tempo;
            acao(ativa);
            return;
        }
        if (tempo->elapsed() > ms) {
            vigia->stop();
            vigia->deleteLater();
            delete tempo;
            ADD_FAILURE() << "nenhuma janela " << classe.toStdString() << " ficou ativa (ativa: "
                          << (ativa ? ativa->metaObject()->className() : "nenhuma") << ")";
            FechaModais();
        }
    });
    vigia->start(20);
}

void respondeCom(const QString &classe, const QString &teclas)
{
    quandoAtiva(classe, [teclas](QWidget *) { aperta(teclas); });
}

void respondeCaixas(const QStringList &teclas, QStringList *textos, int ms)
{
    auto *vigia = new QTimer(qApp);
    auto *tempo = new QElapsedTimer;
    tempo->start();
    // Shared state, because the lambda holds const copies. The QPointer clears itself when a box
    // is destroyed, so a new box allocated at the same address still counts as new.
    auto respondida = std::make_shared<QPointer<QWidget>>();
    auto vez = std::make_shared<qsizetype>(0);
    QObject::connect(vigia, &QTimer::timeout, vigia, [=] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeWindow());
        if (caixa && caixa->isVisible() && caixa != respondida->data()) {
            *respondida = caixa;
            textos->append(caixa->text());
            aperta(teclas.at((*vez)++));
        }
        // Stops on the tick that sent the last key, which keeps the index within the list. textos
        // must stay alive until then or until the time runs out.
        if (*vez == teclas.size() || tempo->elapsed() > ms) {
            if (*vez < teclas.size()) {
                ADD_FAILURE() << "caixas respondidas: " << *vez << " de " << teclas.size();
                FechaModais();
            }
            vigia->stop();
            vigia->deleteLater();
            delete tempo;
        }
    });
    vigia->start(20);
}

CaixasMostradas::CaixasMostradas() { qApp->installEventFilter(this); }

CaixasMostradas::~CaixasMostradas() { qApp->removeEventFilter(this); }

bool CaixasMostradas::eventFilter(QObject *objeto, QEvent *evento)
{
    // Installed on qApp, the filter sees events before the widgets do; returning false lets them
    // go on to their target.
    if (evento->type() == QEvent::Show)
        if (auto *caixa = qobject_cast<QMessageBox *>(objeto))
            textos << caixa->text();
    return false;
}

QWidget *foco() { return QApplication::focusWidget(); }

QColor fundo(const QWidget *campo) { return campo->palette().color(QPalette::Base); }

QString selecionado(const QWidget *campo)
{
    const QLineEdit *e = Edicao(campo);
    return e ? e->selectedText() : QString();
}

bool tudoSelecionado(const QWidget *campo)
{
    const QLineEdit *e = Edicao(campo);
    // With an input mask the selection covers the mask's blanks too, so its length is compared
    // with displayText() and not text(). An empty field gives false.
    return e && e->hasSelectedText() && e->selectionStart() == 0
           && e->selectedText().size() == e->displayText().size();
}

QLineEdit *edicao(QWidget *campo) { return const_cast<QLineEdit *>(Edicao(campo)); }

QString texto(const QWidget *campo)
{
    const QLineEdit *e = Edicao(campo);
    return e ? e->text() : QString();
}

QStringList acoesPermitidas(const QWidget *janela)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(janela->winId()),
                                      QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    if (!p.waitForFinished(10000))
        return {};
    // _NET_WM_ALLOWED_ACTIONS(ATOM) = _NET_WM_ACTION_MOVE, _NET_WM_ACTION_CLOSE
    const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
    const qsizetype igual = saida.indexOf(QLatin1Char('='));
    if (igual < 0)
        return {};
    QStringList acoes;
    for (const QString &a : saida.mid(igual + 1).split(QLatin1Char(',')))
        if (!a.trimmed().isEmpty())
            acoes << a.trimmed();
    return acoes;
}

}

void TecladoTeste::SetUp()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        if (qEnvironmentVariableIsSet("ORVIK_TESTES_X"))
            FAIL() << "os testes de teclado pedem a plataforma xcb";
        GTEST_SKIP() << "sem servidor X";
    }
    ProgramaTeste::SetUp();
    Mensagens::instala(nullptr);
    Janelas::instala({});
}

void TecladoTeste::TearDown()
{
    // GoogleTest runs TearDown after a skip too. The base SetUp did not run in that case, so its
    // TearDown is left out as well.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    ProgramaTeste::TearDown();
}
