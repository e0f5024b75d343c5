#include "common/teclas.h"

#include "common/campos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "common/validadores.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr CodigoTecla Enter = 13;
constexpr CodigoTecla Backspace = 8;

// focusNextPrevChild é protegido; o ponteiro para membro tomado pela classe derivada
// deixa chamá-lo em qualquer janela.
struct Navegacao : QWidget {
    static bool proximo(QWidget *janela)
    {
        return (janela->*(&Navegacao::focusNextPrevChild))(true);
    }
};


// O caractere que a tecla digitou, como o handler de tecla do campo o veria. Tab e
// Delete não são caracteres aqui: a tabulação é da janela e Delete não digita nada.
std::optional<CodigoTecla> CodigoDigitado(const QKeyEvent &k)
{
    // O colar (Ctrl+V como Shift+Insert) não é caractere: a caixa cola, e o que entrou passa
    // pela regra dela no validador (ProtegeTextoLivre, InstalaValidadorValor).
    if (k.matches(QKeySequence::Paste))
        return std::nullopt;
    switch (k.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const QString t = k.text();
    if (t.size() == 1)
        return CodigoTecla(t.at(0).unicode());
    if (!t.isEmpty())
        return std::nullopt;
    switch (k.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Enter;
    case Qt::Key_Backspace: return Backspace;
    case Qt::Key_Escape: return CodigoTecla(27);
    default: break;
    }
    // Ctrl+letra chega como caractere de controle (Ctrl+C = 3, Ctrl+V = 22).
    if ((k.modifiers() & Qt::ControlModifier) && k.key() >= Qt::Key_A && k.key() <= Qt::Key_Z)
        return CodigoTecla(k.key() - Qt::Key_A + 1);
    return std::nullopt;
}

// As seleções do texto todo pedidas para depois (SelecionaTudoDepois) e ainda não feitas.
QList<QPointer<QLineEdit>> &SelecoesPendentes()
{
    static QList<QPointer<QLineEdit>> pendentes;
    return pendentes;
}

// Faz agora as seleções pedidas para depois: a tecla seguinte troca o texto todo.
void FazSelecoesPendentes()
{
    const QList<QPointer<QLineEdit>> pendentes = std::exchange(SelecoesPendentes(), {});
    for (const QPointer<QLineEdit> &edicao : pendentes)
        if (edicao)
            edicao->selectAll();
}

const char *const IdasPendentes = "idasPendentes";

bool IdaPendenteNa(const QWidget *janela) { return janela && janela->property(IdasPendentes).toInt() > 0; }

// As teclas que chegam a uma janela com uma ida do foco pendente (IdaPendente) esperam aqui, na
// ordem, e seguem para o controle com o foco quando a ida acaba: a tecla que o leitor de código
// digita sem esperar a janela é tratada onde o foco está indo, nunca onde estava. As que chegam
// a outra janela (a caixa que a ida abriu) passam.
class RetencaoDeTeclas : public QObject {
public:
    using QObject::QObject;

    static RetencaoDeTeclas *ativa()
    {
        if (!retencao_ && qApp) {
            retencao_ = new RetencaoDeTeclas(qApp);
            qApp->installEventFilter(retencao_);
        }
        return retencao_;
    }

    // Entrega as teclas retidas ao controle com o foco, uma a uma, até acabarem ou até uma
    // delas deixar outra ida pendente.
    void entrega()
    {
        while (!retidas_.empty()) {
            const QPointer<QWidget> &janela = retidas_.front().janela;
            QWidget *alvo = alvoDasRetidas();
            if (IdaPendenteNa(janela) || !alvo || IdaPendenteNa(alvo->window()))
                return;
            const std::unique_ptr<QKeyEvent> tecla = std::move(retidas_.front().tecla);
            retidas_.pop_front();
            if (tecla->type() == QEvent::KeyPress)
                FazSelecoesPendentes();
            const QKeyEvent *antes = std::exchange(entregando_, tecla.get());
            ++profundidade_;
            QCoreApplication::sendEvent(alvo, tecla.get());
            --profundidade_;
            entregando_ = antes;
        }
    }

    // A entrega quando o laço de eventos voltar (a ida abandonada, a janela que ficou ativa).
    void entregaPelaFila()
    {
        if (retidas_.empty() || agendada_)
            return;
        agendada_ = true;
        QMetaObject::invokeMethod(this, [this] {
            agendada_ = false;
            entrega();
        }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        case QEvent::WindowActivate:
        case QEvent::FocusIn:
            entregaPelaFila();
            return false;
        default:
            return false;
        }
        if (!alvo->isWidgetType())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (!daEntrega(*k) && retem(static_cast<QWidget *>(alvo)->window())) {
            // O atalho também espera: com a ShortcutOverride aceita nenhum atalho roda agora,
            // e a tecla, que vem em seguida, fica na fila; entregue, ela passa pelos atalhos.
            if (e->type() != QEvent::ShortcutOverride)
                retidas_.push_back({static_cast<QWidget *>(alvo)->window(), std::unique_ptr<QKeyEvent>(k->clone())});
            e->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress)
            FazSelecoesPendentes();
        return false;
    }

private:
    // A tecla que está sendo entregue, a ShortcutOverride que o Qt manda antes dela, e o que
    // o tratador dela manda na hora (a tecla trocada pelo filtro do campo).
    bool daEntrega(const QKeyEvent &k) const
    {
        if (!entregando_)
            return false;
        if (&k == entregando_ || (profundidade_ > 0 && !k.spontaneous()))
            return true;
        return k.type() == QEvent::ShortcutOverride && k.key() == entregando_->key()
               && k.timestamp() == entregando_->timestamp();
    }

    bool retem(const QWidget *janela) const
    {
        if (IdaPendenteNa(janela))
            return true;
        if (retidas_.empty())
            return false;
        // A fila espera a ida de outra janela: a caixa que essa ida abriu recebe as suas teclas.
        // Sem ida pendente, a fila está sendo entregue e toda tecla nova vai atrás dela.
        return !IdaPendenteNa(retidas_.front().janela);
    }

    // O controle com o foco; nenhum enquanto a janela modal que acabou de abrir não o tem.
    static QWidget *alvoDasRetidas()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        QWidget *alvo = QApplication::focusWidget();
        if (!alvo)
            alvo = QApplication::activeWindow();
        if (!alvo)
            return nullptr;
        const QWidget *modal = QApplication::activeModalWidget();
        for (const QWidget *w = alvo->window(); modal && w; w = w->parentWidget())
            if (w == modal)
                return alvo;
        return modal ? nullptr : alvo;
    }

    struct Retida {
        QPointer<QWidget> janela;
        std::unique_ptr<QKeyEvent> tecla;
    };
    std::deque<Retida> retidas_;
    const QKeyEvent *entregando_ = nullptr;
    int profundidade_ = 0;
    bool agendada_ = false;
    static inline QPointer<RetencaoDeTeclas> retencao_;
};

// Uma ida do foco que o programa fará depois da tecla em curso: enquanto ela não acaba, as
// teclas que chegam à janela esperam (RetencaoDeTeclas). Concluída, elas seguem na hora;
// abandonada (a janela fechou, a ação não rodou), seguem quando o laço de eventos voltar.
class IdaPendente {
public:
    explicit IdaPendente(QWidget *janela) : janela_(janela->window())
    {
        RetencaoDeTeclas::ativa();
        soma(1);
    }
    ~IdaPendente()
    {
        if (!concluida_ && soma(-1))
            if (RetencaoDeTeclas *r = RetencaoDeTeclas::ativa())
                r->entregaPelaFila();
    }
    IdaPendente(const IdaPendente &) = delete;
    IdaPendente &operator=(const IdaPendente &) = delete;

    // O foco chegou, com a seleção feita: as teclas retidas seguem para ele agora.
    void conclui()
    {
        if (std::exchange(concluida_, true))
            return;
        FazSelecoesPendentes();
        if (soma(-1))
            if (RetencaoDeTeclas *r = RetencaoDeTeclas::ativa())
                r->entrega();
    }

private:
    // Verdadeiro quando a janela ficou sem idas pendentes.
    bool soma(int n)
    {
        if (!janela_)
            return true;
        const int total = janela_->property(IdasPendentes).toInt() + n;
        janela_->setProperty(IdasPendentes, total);
        return total <= 0;
    }

    QPointer<QWidget> janela_;
    bool concluida_ = false;
};

using Ida = std::shared_ptr<IdaPendente>;

// Posta a ação quando for destruído (ver EnterTab).
class Adiado : public QObject {
public:
    Adiado(QWidget *alvo, std::function<void()> acao) : alvo_(alvo), acao_(std::move(acao)) {}
    ~Adiado() override
    {
        if (alvo_)
            QMetaObject::invokeMethod(alvo_, acao_, Qt::QueuedConnection);
    }

private:
    QPointer<QWidget> alvo_;
    std::function<void()> acao_;
};

// Roda a ação (pela fila) quando a janela voltar a ser a ativa; uma vez só.
class EsperaAtivacao : public QObject {
public:
    EsperaAtivacao(QWidget *janela, std::function<void()> acao) : QObject(janela), acao_(std::move(acao))
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate && acao_) {
            QMetaObject::invokeMethod(alvo, std::exchange(acao_, {}), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> acao_;
};

// Roda a ação agora se a janela é a ativa; senão, quando ela for ativada.
bool EsperaJanelaAtiva(QWidget *topo, std::function<void()> acao)
{
    if (topo->isActiveWindow())
        return false;
    new EsperaAtivacao(topo, std::move(acao));
    // Sem gerenciador de janelas (um balcão com X puro) ninguém devolve a ativação:
    // quando nenhuma janela nossa está ativa, esta a pede.
    if (!QApplication::activeWindow())
        topo->activateWindow();
    return true;
}

// A ida do Enter: ao próximo campo da ordem de tabulação, ou ao destino dado.
void AndaUmCampo(QPointer<QWidget> topo, QPointer<QWidget> origem, QPointer<QWidget> destino, Ida ida)
{
    if (!topo || !topo->isVisible())
        return;
    // Numa janela inativa o Qt trocaria o foco sem saída nem entrada de campo: espera-se
    // a janela voltar (a caixa que a cobria fechar).
    if (EsperaJanelaAtiva(topo, [topo, origem, destino, ida] { AndaUmCampo(topo, origem, destino, ida); }))
        return;
    // O Qt já passou o foco adiante quando o tratador desabilitou ou escondeu o campo.
    if (origem && topo->focusWidget() != origem && (!origem->isEnabled() || !origem->isVisible())) {
        ida->conclui();
        return;
    }
    // O Enter anda como o Tab: o botão que recebe o foco mostra a marca, como pelo Tab.
    topo->setAttribute(Qt::WA_KeyboardFocusChange);
    if (destino && destino->isVisible() && destino->isEnabled())
        destino->setFocus(Qt::TabFocusReason);
    else if (!destino)
        Navegacao::proximo(topo);
    ida->conclui();
}

class FiltroDigitacao : public QObject {
    Q_OBJECT
public:
    explicit FiltroDigitacao(QWidget *campo) : QObject(campo) { campo->installEventFilter(this); }
    QList<TratadorTecla> tratadores;

    static FiltroDigitacao *de(const QObject *campo)
    {
        return campo->findChild<FiltroDigitacao *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // O caractere impresso da tecla que o campo está recebendo agora, que já passou pelos
    // tratadores; o que entra por outro caminho (colar, soltar) ainda não passou.
    bool digitando() const { return digitando_; }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (reenviando_)
            return false;
        if (e->type() != QEvent::InputMethodQuery)
            digitando_ = false;
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        const auto original = CodigoDigitado(*k);
        if (!original)
            return false;
        CodigoTecla codigo = *original;
        for (const TratadorTecla &t : std::as_const(tratadores))
            t(codigo);
        digitando_ = codigo >= 32;
        if (codigo == *original)
            return false;
        if (codigo == 0) {
            // Sem o Ctrl+A o valor recusado só se apagaria tecla a tecla.
            if (k->matches(QKeySequence::SelectAll))
                if (QLineEdit *edicao = EdicaoDoCampo(static_cast<QWidget *>(alvo)))
                    edicao->selectAll();
            return true;
        }
        // O tratador trocou o caractere: o campo recebe o novo.
        const QChar c(codigo);
        const int tecla = codigo >= 32 ? int(c.toUpper().unicode()) : k->key();
        QKeyEvent novo(QEvent::KeyPress, tecla, k->modifiers(), QString(c), k->isAutoRepeat(), k->count());
        reenviando_ = true;
        QCoreApplication::sendEvent(alvo, &novo);
        reenviando_ = false;
        return true;
    }

private:
    bool reenviando_ = false;
    bool digitando_ = false;
};

// As ações de entrada e saída de um campo, na ordem em que foram postas.
class FiltroFoco : public QObject {
    Q_OBJECT
public:
    explicit FiltroFoco(QWidget *campo) : QObject(campo) { campo->installEventFilter(this); }
    QList<AcaoCampo> entrando, saindo;

    static FiltroFoco *de(QWidget *campo)
    {
        auto *f = campo->findChild<FiltroFoco *>(QString(), Qt::FindDirectChildrenOnly);
        return f ? f : new FiltroFoco(campo);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
            return false;
        if (!FocoDeUsuario(static_cast<QFocusEvent *>(e)))
            return false;
        // Cópias: uma ação pode mostrar caixas e até fechar a janela do campo.
        const QList<AcaoCampo> acoes = e->type() == QEvent::FocusIn ? entrando : saindo;
        const QPointer<FiltroFoco> vivo(this);
        for (const AcaoCampo &a : acoes) {
            if (!vivo)
                break;
            a();
        }
        return false;
    }
};

// Os botões que se apertam (não as caixas de marcar nem as opções).
QAbstractButton *BotaoDeApertar(QObject *w)
{
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b;
    return qobject_cast<QToolButton *>(w);
}

bool EnterOuTab(const QKeyEvent &k)
{
    switch (k.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// Enter num botão com o foco o aperta, como o Espaço, em toda janela: sem isto o Enter nos
// botões que não são o padrão da janela não faria nada, ou apertaria o padrão. A repetição
// da tecla segurada não aperta de novo (o Enter que anda pelos campos não grava duas vezes).
bool EnterNoBotao(QObject *alvo, const QKeyEvent &k)
{
    if ((k.key() != Qt::Key_Return && k.key() != Qt::Key_Enter) || (k.modifiers() & ~Qt::KeypadModifier))
        return false;
    QAbstractButton *botao = BotaoDeApertar(alvo);
    if (!botao || !botao->hasFocus())
        return false;
    if (!k.isAutoRepeat() && botao->isEnabled())
        botao->click();
    return true;
}

// A lista de que a vista é a parte aberta, ou nada.
QComboBox *ListaDaVista(QObject *alvo)
{
    auto *vista = qobject_cast<QAbstractItemView *>(alvo);
    if (!vista || !vista->parentWidget())
        return nullptr;
    auto *lista = qobject_cast<QComboBox *>(vista->parentWidget()->parentWidget());
    return lista && lista->view() == vista ? lista : nullptr;
}

// Enter e Tab na lista aberta ficam com a opção marcada e fazem o que fariam na lista
// fechada (o Enter anda como o Tab, pelo EnterTab da lista): sem isto a lista engole o Tab,
// o Enter só a fecha, e o que se digita depois se perde nela.
bool TeclaNaListaAberta(QObject *alvo, const QKeyEvent &k)
{
    QComboBox *lista = EnterOuTab(k) ? ListaDaVista(alvo) : nullptr;
    if (!lista)
        return false;
    const QModelIndex marcada = lista->view()->currentIndex();
    if (marcada.isValid())
        lista->setCurrentIndex(marcada.row());
    lista->hidePopup();
    QCoreApplication::postEvent(lista, new QKeyEvent(QEvent::KeyPress, k.key(), k.modifiers(), k.text()));
    return true;
}

// A lista aberta sem opção marcada (nenhuma escolhida): a vista toma a primeira como
// corrente quando ganha o foco, e a primeira seta para baixo marcaria a segunda. Ela marca
// a primeira.
bool PrimeiraSetaNaListaSemMarca(QObject *alvo, const QKeyEvent &k)
{
    QComboBox *lista = k.key() == Qt::Key_Down && !(k.modifiers() & ~Qt::KeypadModifier) ? ListaDaVista(alvo) : nullptr;
    if (!lista || lista->view()->selectionModel()->hasSelection())
        return false;
    const QAbstractItemModel *modelo = lista->model();
    for (int i = 0; i < lista->count(); ++i) {
        const QModelIndex m = modelo->index(i, lista->modelColumn(), lista->rootModelIndex());
        if (m.flags() & Qt::ItemIsEnabled) {
            lista->view()->selectionModel()->setCurrentIndex(m, QItemSelectionModel::ClearAndSelect);
            lista->view()->scrollTo(m);
            return true;
        }
    }
    return false;
}

// O foco pedido para depois (FocaDepois) numa janela, enquanto não chega: conta-se na janela
// e se desconta quando o pedido, entregue ou abandonado, deixa de existir.
const char *const FocosPedidos = "focosPedidos";

class PedidoDeFoco {
public:
    explicit PedidoDeFoco(QWidget *janela) : janela_(janela) { soma(1); }
    ~PedidoDeFoco() { soma(-1); }
    PedidoDeFoco(const PedidoDeFoco &) = delete;
    PedidoDeFoco &operator=(const PedidoDeFoco &) = delete;

private:
    void soma(int n)
    {
        if (janela_)
            janela_->setProperty(FocosPedidos, janela_->property(FocosPedidos).toInt() + n);
    }
    QPointer<QWidget> janela_;
};

bool FocoPedido(const QWidget *janela) { return janela->property(FocosPedidos).toInt() > 0; }

// O foco que a barra de menus tomou com o Alt e não devolveu: a entrada escolhida com o
// Enter abriu uma caixa, e quando a barra quis devolver o foco a janela ainda não estava
// ativa de novo. Quando a janela volta ativa com o foco na barra, ele volta ao campo de onde
// saiu, como volta com a ativação (amarelo e selecionado).
class VoltaDaBarra : public QObject {
public:
    using QObject::QObject;

    static void instala()
    {
        if (!volta_ && qApp) {
            volta_ = new VoltaDaBarra(qApp);
            qApp->installEventFilter(volta_);
        }
    }

    // O campo que deu o foco à barra pelo teclado (Alt), enquanto ela o tem.
    static QWidget *campoDaBarra(const QMenuBar *barra)
    {
        return volta_ && volta_->barra_ == barra ? volta_->campo_.data() : nullptr;
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !alvo->isWidgetType())
            return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(e)->reason();
        auto *w = static_cast<QWidget *>(alvo);
        if (e->type() == QEvent::FocusOut) {
            auto *barra = qobject_cast<QMenuBar *>(QApplication::focusWidget());
            if (razao == Qt::MenuBarFocusReason && barra && barra != w) {
                barra_ = barra;
                campo_ = w;
            }
            return false;
        }
        auto *barra = qobject_cast<QMenuBar *>(w);
        if (!barra || razao != Qt::ActiveWindowFocusReason || barra != barra_ || !campo_ || barra->activeAction())
            return false;
        QWidget *campo = campo_;
        barra_ = nullptr;
        campo_ = nullptr;
        if (campo->window() == barra->window() && campo->isVisible() && campo->isEnabled())
            campo->setFocus(Qt::ActiveWindowFocusReason);
        return false;
    }

private:
    static inline QPointer<VoltaDaBarra> volta_;
    QPointer<QMenuBar> barra_;
    QPointer<QWidget> campo_;
};

// O campo que tinha o foco antes de um botão tomá-lo. A janela modal que o botão abriu
// devolve o foco a esse campo quando fecha (pelo "Volta" dela, por Esc ou pela moldura), a
// não ser que a ação o tenha mandado a outro lugar: no botão, sem marca, os dígitos se
// perdiam e o Enter abria a janela de novo.
class VoltaDoBotao : public QObject {
public:
    using QObject::QObject;

    static void instala()
    {
        if (!volta_ && qApp) {
            volta_ = new VoltaDoBotao(qApp);
            qApp->installEventFilter(volta_);
            QObject::connect(qApp, &QApplication::focusChanged, volta_, &VoltaDoBotao::focoMudou);
        }
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !alvo->isWidgetType())
            return false;
        auto *janela = static_cast<QWidget *>(alvo);
        // As caixas de mensagem e de entrada também: a recusa que a ação do botão mostra sem
        // mandar o foco a outro lugar o devolve ao campo de onde o usuário veio, não ao botão.
        if (!janela->isWindow() || !janela->isModal())
            return false;
        QWidget *dono = janela->parentWidget() ? janela->parentWidget()->window() : QApplication::activeWindow();
        if (!dono || dono == janela || !botao_ || dono->focusWidget() != botao_ || !campo_
            || campo_->window() != dono)
            return false;
        const QPointer<QWidget> d(dono), b(botao_.data()), c(campo_);
        auto volta = [d, b, c, ida = std::make_shared<IdaPendente>(dono)] {
            // O foco que a ação pediu para depois (FocaDepois) ainda vai chegar: fica o dela.
            if (!d || !b || !c || !d->isVisible() || d->focusWidget() != b || FocoPedido(d))
                return;
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != d)
                return;
            VoltaAoCampo(c);
            ida->conclui();
        };
        // Depois que a ação do botão, que espera a janela fechar, terminar (ver EnterTab).
        if (QThread::currentThread()->loopLevel() == 0)
            QMetaObject::invokeMethod(dono, volta, Qt::QueuedConnection);
        else
            (new Adiado(dono, std::move(volta)))->deleteLater();
        return false;
    }

private:
    void focoMudou(QWidget *antes, QWidget *agora)
    {
        if (!antes || !agora || antes->window() != agora->window())
            return;
        // O foco que sai do botão para um campo o desfaz do campo de antes: a caixa que a saída
        // de outro campo mostrar não volta a um campo antigo.
        if (!BotaoDeApertar(agora)) {
            if (antes == botao_)
                botao_ = nullptr;
            return;
        }
        // De um botão a outro (pelo Tab) o campo de antes continua o mesmo.
        if (antes == botao_) {
            botao_ = qobject_cast<QAbstractButton *>(agora);
            return;
        }
        if (qobject_cast<QAbstractButton *>(antes))
            return;
        botao_ = qobject_cast<QAbstractButton *>(agora);
        campo_ = antes;
    }

    static inline QPointer<VoltaDoBotao> volta_;
    QPointer<QAbstractButton> botao_;
    QPointer<QWidget> campo_;
};

}

void AvisaRecusaDoCampo(QWidget *campo, const QString &aviso, const QString &nome)
{
    const QLineEdit *edicao = EdicaoDoCampo(campo);
    Mensagens::avisa(TextoRecusaDoCampo(aviso, nome, edicao ? edicao->text() : QString()), QStringLiteral("Verifique"));
    VoltaAoCampo(campo);
}

void AvisaValorInvalido(QWidget *campo, const QString &nome)
{
    AvisaRecusaDoCampo(campo, QStringLiteral("Valor inválido."), nome);
}

namespace {
// O campo recusado que ainda espera o foco: a entrada dele, venha como vier, seleciona o
// texto todo uma vez.
class SelecaoNaVolta : public QObject {
public:
    explicit SelecaoNaVolta(QWidget *campo) : QObject(campo) { campo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && !seleciona_) {
            seleciona_ = true;
            SelecionaTudoDepois(static_cast<QWidget *>(alvo));
            deleteLater();
        }
        return false;
    }

private:
    bool seleciona_ = false;
};
}

void VoltaAoCampo(QWidget *campo)
{
    if (!campo || !campo->isVisible() || !campo->isEnabled())
        return;
    // Com o foco já no campo nenhuma entrada vem; sem ele, a entrada seleciona o texto.
    if (campo->hasFocus())
        SelecionaTudoDepois(campo);
    else
        new SelecaoNaVolta(campo);
    // A razão da ativação: com a janela ainda inativa o Qt só guarda o campo e o foco chega
    // com ela; já ativa, o campo recebe o mesmo foco agora.
    campo->setFocus(Qt::ActiveWindowFocusReason);
    // Com o foco já no campo, selecionado na hora; sem ele, a seleção vem com o foco, antes
    // da primeira tecla: a tecla que vem depois da caixa troca o valor recusado, nunca se junta a ele.
    if (campo->hasFocus())
        FazSelecoesPendentes();
}

namespace {
// O botão toma o foco (a saída do campo roda), a ação roda, e o foco que ficou no botão
// volta ao campo de antes por 'volta'; se a saída ou a ação o mandaram a outro lugar, ou
// fecharam a janela, ele fica.
void PeloBotao(QAbstractButton *botao, QWidget *atual, const std::function<void()> &acao, void (*volta)(QWidget *))
{
    const QPointer<QWidget> campo = qobject_cast<QAbstractButton *>(atual) ? nullptr : atual;
    const QPointer<QAbstractButton> vivo(botao);
    if (atual != botao && botao->isVisible())
        botao->setFocus(Qt::OtherFocusReason);
    acao();
    if (vivo && campo && botao->window()->isVisible() && botao->window()->focusWidget() == botao)
        volta(campo);
}
}

void AcionaComoBotao(QAbstractButton *botao, const std::function<void()> &acao)
{
    PeloBotao(botao, botao->window()->focusWidget(), acao, VoltaAoCampo);
}

namespace {
void EnterAnda(QWidget *janela, QWidget *destino, CodigoTecla &codigo)
{
    if (codigo != Enter)
        return;
    codigo = 0;
    if (!janela)
        return;
    // Como a tecla Tab postada: a janela só anda depois que o tratador em curso, e tudo o
    // que ele chamou (uma caixa de mensagem também), retornou. Até lá as teclas esperam.
    QPointer<QWidget> topo = janela->window();
    QPointer<QWidget> origem = topo->focusWidget();
    auto anda = [topo, origem, d = QPointer<QWidget>(destino), ida = std::make_shared<IdaPendente>(topo)] {
        AndaUmCampo(topo, origem, d, ida);
    };
    if (QThread::currentThread()->loopLevel() == 0) {
        // Sem laço de eventos rodando (testes que chamam processEvents): a fila basta.
        QMetaObject::invokeMethod(topo, anda, Qt::QueuedConnection);
        return;
    }
    // A exclusão adiada só é entregue quando o controle volta ao nível de laço em que foi
    // pedida, nunca no laço aninhado de uma caixa aberta pelo mesmo tratador.
    (new Adiado(topo, std::move(anda)))->deleteLater();
}
}

void EnterTab(QWidget *janela, CodigoTecla &codigo) { EnterAnda(janela, nullptr, codigo); }

void EnterPara(QWidget *destino, CodigoTecla &codigo)
{
    if (destino)
        EnterAnda(destino, destino, codigo);
}

void AutoCompletaCombo(QComboBox *lista, CodigoTecla &codigo)
{
    if (!lista || !lista->lineEdit())
        return;
    // Caracteres de controle (Backspace, Enter...) nunca completam.
    if (codigo < 32)
        return;
    QLineEdit *edicao = lista->lineEdit();
    const int inicio = edicao->hasSelectedText() ? edicao->selectionStart() : edicao->cursorPosition();
    const QString prefixo = edicao->text().left(inicio) + QChar(codigo);
    int achada = -1;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i).startsWith(prefixo, Qt::CaseInsensitive)) {
            achada = i;
            break;
        }
    if (achada < 0)
        return;
    lista->setCurrentIndex(achada);
    const QString texto = lista->itemText(achada);
    lista->setEditText(texto);
    edicao->setSelection(int(prefixo.size()), int(texto.size()));
    codigo = 0;
}

void AoDigitar(QWidget *campo, TratadorTecla tratador)
{
    if (!campo)
        return;
    auto *filtro = FiltroDigitacao::de(campo);
    if (!filtro)
        filtro = new FiltroDigitacao(campo);
    filtro->tratadores.append(std::move(tratador));
}

void InstalaEnterTab(QWidget *campo)
{
    AoDigitar(campo, [campo](CodigoTecla &c) { EnterTab(campo, c); });
}

void InstalaAutoCompleta(QComboBox *lista)
{
    // O completador do próprio Qt completaria por outra regra.
    if (lista->isEditable())
        lista->setCompleter(nullptr);
    AoDigitar(lista, [lista](CodigoTecla &c) {
        AutoCompletaCombo(lista, c);
        EnterTab(lista, c);
    });
}

void LigaMenuAoBotao(QAction *entrada, QAbstractButton *botao, std::function<void()> acao)
{
    VoltaDaBarra::instala();
    QObject::connect(entrada, &QAction::triggered, botao, [botao, acao = std::move(acao)] {
        QWidget *atual = botao->window()->focusWidget();
        if (auto *barra = qobject_cast<QMenuBar *>(atual))
            atual = VoltaDaBarra::campoDaBarra(barra);
        PeloBotao(botao, atual, acao, [](QWidget *campo) {
            if (campo->isVisible() && campo->isEnabled())
                campo->setFocus(Qt::OtherFocusReason);
        });
    });
}

void AbreListaDepois(QComboBox *lista)
{
    // Um pedido de cada vez: a abertura e o foco que chega com ela pedem juntos.
    if (lista->property("listaPedida").toBool())
        return;
    lista->setProperty("listaPedida", true);
    const QPointer<QComboBox> l(lista);
    auto abre = [l] {
        if (!l)
            return;
        l->setProperty("listaPedida", false);
        if (l->isVisible() && l->window()->focusWidget() == l)
            l->showPopup();
    };
    if (!EsperaJanelaAtiva(lista->window(), abre))
        QMetaObject::invokeMethod(lista, abre, Qt::QueuedConnection);
}

void SelecionaTudoDepois(QWidget *campo)
{
    QLineEdit *edicao = EdicaoDoCampo(campo);
    if (!edicao)
        return;
    // Feita pela fila (depois do clique) ou antes, pela ida que acaba ou pela próxima tecla;
    // uma vez só: a fila não seleciona de novo o que já se digitou.
    SelecoesPendentes().append(edicao);
    QTimer::singleShot(0, edicao, [edicao] {
        if (SelecoesPendentes().removeAll(edicao) > 0)
            edicao->selectAll();
    });
}

namespace {
void FocaNaJanelaAtiva(const QPointer<QWidget> &campo, const std::shared_ptr<PedidoDeFoco> &pedido, const Ida &ida)
{
    if (!campo || !campo->isVisible())
        return;
    // Numa janela inativa (a caixa que a cobria ainda fechando) o foco trocaria sem saída
    // do campo de antes nem entrada neste: um ficaria amarelo, o outro sem cor.
    if (EsperaJanelaAtiva(campo->window(), [campo, pedido, ida] { FocaNaJanelaAtiva(campo, pedido, ida); }))
        return;
    campo->setFocus(Qt::OtherFocusReason);
    ida->conclui();
}
}

void FocaDepois(QWidget *campo)
{
    const QPointer<QWidget> c(campo);
    auto pedido = std::make_shared<PedidoDeFoco>(campo->window());
    auto ida = std::make_shared<IdaPendente>(campo);
    QTimer::singleShot(0, campo, [c, pedido, ida] { FocaNaJanelaAtiva(c, pedido, ida); });
}

void FocaPaginaAoClicar(QTabWidget *abas)
{
    if (abas->property("focaPaginaAoClicar").toBool())
        return;
    abas->setProperty("focaPaginaAoClicar", true);
    QObject::connect(abas, &QTabWidget::tabBarClicked, abas, [abas](int indice) {
        QWidget *pagina = abas->widget(indice);
        if (!pagina)
            return;
        for (QWidget *w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain())
            if (pagina->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
                && w->isVisibleTo(pagina)) {
                FocaDepois(w);
                return;
            }
    });
}

void AoEntrar(QWidget *campo, AcaoCampo acao) { FiltroFoco::de(campo)->entrando << std::move(acao); }

void AoSair(QWidget *campo, AcaoCampo acao) { FiltroFoco::de(campo)->saindo << std::move(acao); }

namespace {

bool BotaoDeSaida(const QWidget *w) { return w && w->property("botaoDeSaida").toBool(); }

// A saída do campo que deu o foco a um botão que só sai da janela (pelo clique, pelo atalho
// ou pelo menu) fica pendente: a janela sai sem conferir o campo. Quando o foco segue do
// botão para outro lugar da janela, a saída pendente roda, como se o campo fosse deixado agora.
class GuardaSaida : public QObject {
public:
    using QObject::QObject;

    static GuardaSaida *instala()
    {
        if (!guarda_ && qApp) {
            guarda_ = new GuardaSaida(qApp);
            qApp->installEventFilter(guarda_);
        }
        return guarda_;
    }
    static GuardaSaida *ativa() { return guarda_; }

    // O campo pendente do botão de saída que tem o foco na janela (e o esquece).
    QWidget *tomaPendente(const QWidget *janela)
    {
        QWidget *atual = janela->window()->focusWidget();
        if (!pendente_ || !BotaoDeSaida(atual) || pendente_->window() != janela->window())
            return nullptr;
        return std::exchange(pendente_, nullptr);
    }

    // A saída do campo, com tudo o que ela roda (a do próprio campo e as ações postas).
    void sai(QWidget *campo, Qt::FocusReason razao)
    {
        repassando_ = true;
        QFocusEvent saida(QEvent::FocusOut, razao);
        QCoreApplication::sendEvent(campo, &saida);
        repassando_ = false;
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && pendente_ && alvo == pendente_->window())
            pendente_ = nullptr;
        if (e->type() != QEvent::FocusOut || repassando_ || !alvo->isWidgetType())
            return false;
        auto *saida = static_cast<QFocusEvent *>(e);
        if (!FocoDeUsuario(saida))
            return false;
        auto *w = static_cast<QWidget *>(alvo);
        QWidget *novo = QApplication::focusWidget();
        if (BotaoDeSaida(w)) {
            const QPointer<QWidget> campo = std::exchange(pendente_, nullptr);
            if (campo && campo != novo && !BotaoDeSaida(novo) && campo->window() == w->window())
                sai(campo, saida->reason());
            else if (campo && BotaoDeSaida(novo))
                pendente_ = campo;
            return false;
        }
        // O Tab (e o Enter, que anda como ele) só passa pelo botão: o campo sai como sempre.
        if (!BotaoDeSaida(novo) || novo->window() != w->window() || saida->reason() == Qt::TabFocusReason
            || saida->reason() == Qt::BacktabFocusReason)
            return false;
        // O campo sai como sai com a troca de janela: sem as ações de saída; só o realce.
        pendente_ = w;
        sai(w, Qt::ActiveWindowFocusReason);
        if (TemRealceNaAtivacao(w))
            PintaSemFoco(w);
        return true;
    }

private:
    static inline QPointer<GuardaSaida> guarda_;
    QPointer<QWidget> pendente_;
    bool repassando_ = false;
};

}

void MarcaBotaoDeSaida(QAbstractButton *botao)
{
    if (!botao)
        return;
    botao->setProperty("botaoDeSaida", true);
    GuardaSaida::instala();
}

void ConcluiCampo(QWidget *janela)
{
    if (!janela)
        return;
    if (GuardaSaida *g = GuardaSaida::ativa())
        if (QWidget *campo = g->tomaPendente(janela)) {
            g->sai(campo, Qt::OtherFocusReason);
            return;
        }
    QWidget *atual = janela->window()->focusWidget();
    auto *filtro = atual ? atual->findChild<FiltroFoco *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!filtro)
        return;
    // Cópias: uma ação pode mostrar caixas e até fechar a janela do campo.
    const QList<AcaoCampo> acoes = filtro->saindo;
    const QPointer<FiltroFoco> vivo(filtro);
    for (const AcaoCampo &a : acoes) {
        if (!vivo)
            break;
        a();
    }
}


const QList<TratadorTecla> *TratadoresDoCampo(const QWidget *campo)
{
    const FiltroDigitacao *filtro = FiltroDigitacao::de(campo);
    return filtro ? &filtro->tratadores : nullptr;
}

bool DigitandoNoCampo(const QWidget *campo)
{
    const FiltroDigitacao *filtro = FiltroDigitacao::de(campo);
    return filtro && filtro->digitando();
}

bool TeclaDeTodasAsJanelas(QObject *alvo, const QKeyEvent &k)
{
    return TeclaNaListaAberta(alvo, k) || PrimeiraSetaNaListaSemMarca(alvo, k) || EnterNoBotao(alvo, k);
}

void InstalaVoltaDaBarra() { VoltaDaBarra::instala(); }

void InstalaVoltaDoBotao() { VoltaDoBotao::instala(); }

#include "teclas.moc"
