#include "common/campos.h"

#include "common/tela.h"

#include "common/formatos.h"
#include "common/mensagens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr CodigoTecla Enter = 13;
constexpr CodigoTecla Backspace = 8;
constexpr CodigoTecla Virgula = u',';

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

// A caixa de texto de um campo: ele mesmo ou a parte de edição de uma lista editável.
QLineEdit *EdicaoDoCampo(QWidget *campo)
{
    if (auto *lista = qobject_cast<QComboBox *>(campo))
        return lista->lineEdit();
    return qobject_cast<QLineEdit *>(campo);
}

// Posta a ida ao próximo campo quando for destruído (ver EnterTab).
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

void AndaUmCampo(QPointer<QWidget> topo, QPointer<QWidget> origem)
{
    if (!topo || !topo->isVisible())
        return;
    // Numa janela inativa o Qt trocaria o foco sem saída nem entrada de campo: espera-se
    // a janela voltar (a caixa que a cobria fechar).
    if (EsperaJanelaAtiva(topo, [topo, origem] { AndaUmCampo(topo, origem); }))
        return;
    // O Qt já passou o foco adiante quando o tratador desabilitou ou escondeu o campo.
    if (origem && topo->focusWidget() != origem && (!origem->isEnabled() || !origem->isVisible()))
        return;
    // O Enter anda como o Tab: o botão que recebe o foco mostra a marca, como pelo Tab.
    topo->setAttribute(Qt::WA_KeyboardFocusChange);
    Navegacao::proximo(topo);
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

// O texto de um campo de valor, venha da tecla, do colar, do arrastar ou do método de
// entrada: só dígitos, pontos de milhar e uma vírgula, como a tecla deixa. O limite
// de cada campo é conferido quando o valor é lido, com a mensagem.
class ValidadorValor : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &texto, int &) const override
    {
        // Num campo com máscara (uma data) quem filtra é a máscara.
        if (const auto *campo = qobject_cast<const QLineEdit *>(parent()); campo && !campo->inputMask().isEmpty())
            return Acceptable;
        if (!TextoDeValor(texto))
            return Invalid;
        // Um ponto só, sem vírgula e fora do milhar ("12.50"), é a vírgula, como na tecla.
        if (!texto.contains(QLatin1Char(',')) && texto.count(QLatin1Char('.')) == 1 && !LeValor(texto))
            texto.replace(QLatin1Char('.'), QLatin1Char(','));
        return LeValor(texto) || texto.isEmpty() ? Acceptable : Intermediate;
    }
};

// Caractere de controle: o que não se imprime e a impressora bruta obedeceria.
bool Controle(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// O texto que entra de uma vez, como os tratadores de tecla da caixa o deixariam: um
// caractere de cada vez, como digitado.
QString PelosTratadores(const QList<TratadorTecla> &tratadores, const QString &texto)
{
    QString tomado;
    for (const QChar c : texto) {
        CodigoTecla codigo = c.unicode();
        for (const TratadorTecla &t : tratadores)
            t(codigo);
        if (codigo != 0)
            tomado += QChar(codigo);
    }
    return tomado;
}

// A caixa de uma linha toma o que entra de uma vez (colado, solto, do método de entrada)
// como a digitação o tomaria: limpo (LimpaTextoColado) e pelos tratadores de tecla dela; nada
// se perde inteiro por uma quebra de linha no fim. O texto que o programa põe fica como está.
class ValidadorTextoLivre : public QValidator {
public:
    explicit ValidadorTextoLivre(QLineEdit *linha) : QValidator(linha), linha_(linha), anterior_(linha->text())
    {
        connect(linha, &QLineEdit::textChanged, this, [this](const QString &t) { anterior_ = t; });
        // O texto trocado aqui volta à caixa por um setText, que a dá por não editada; ela foi.
        connect(linha, &QLineEdit::textEdited, this, [this] {
            if (std::exchange(trocou_, false))
                linha_->setModified(true);
        });
    }

    State validate(QString &texto, int &pos) const override
    {
        // O setText do programa desfaz a marca de editada; numa caixa com máscara quem filtra
        // é a máscara.
        if (!linha_->isModified() || !linha_->inputMask().isEmpty())
            return Acceptable;
        const FiltroDigitacao *filtro = FiltroDigitacao::de(linha_);
        const bool pelosTratadores = filtro && !filtro->digitando();
        if (!pelosTratadores && !TemControle(texto, false))
            return Acceptable;
        // O que entrou vai até o cursor; o que o segue já estava lá. Sem isso (um arrasto
        // dentro da própria caixa), toma-se o texto todo.
        qsizetype fim = pos;
        if (fim < 0 || fim > texto.size() || texto.size() - fim > anterior_.size()
            || !anterior_.endsWith(QStringView(texto).sliced(fim)))
            fim = texto.size();
        const qsizetype limite = std::min(fim, anterior_.size() - (texto.size() - fim));
        qsizetype inicio = 0;
        while (inicio < limite && anterior_.at(inicio) == texto.at(inicio))
            ++inicio;
        const QString entrou = texto.mid(inicio, fim - inicio);
        QString tomado = LimpaTextoColado(entrou, false);
        if (pelosTratadores)
            tomado = PelosTratadores(filtro->tratadores, tomado);
        if (tomado == entrou)
            return Acceptable;
        texto = texto.left(inicio) + tomado + texto.mid(fim);
        pos = int(inicio + tomado.size());
        trocou_ = true;
        return Acceptable;
    }

private:
    QLineEdit *linha_;
    QString anterior_;
    mutable bool trocou_ = false;
};

// Limpa numa caixa de várias linhas o que entrou (colado ou arrastado), como LimpaTextoColado;
// as quebras de linha ficam.
void LimpaDocumento(QTextDocument *documento, int inicio, int quantos)
{
    if (quantos <= 0)
        return;
    QTextCursor cursor(documento);
    for (int p = inicio + quantos - 1; p >= inicio; --p) {
        const QChar c = documento->characterAt(p);
        if (!Controle(c) || c == QLatin1Char('\n'))
            continue;
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        const QString fica = LimpaTextoColado(QString(c), true);
        if (fica.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(fica);
    }
}

void ProtegeDocumento(QObject *caixa, QTextDocument *documento)
{
    if (caixa->property("textoLivre").toBool())
        return;
    caixa->setProperty("textoLivre", true);
    QObject::connect(documento, &QTextDocument::contentsChange, caixa,
                     [documento](int inicio, int, int quantos) {
                         // A limpeza também muda o documento: sem reentrar.
                         static bool limpando = false;
                         if (limpando)
                             return;
                         limpando = true;
                         LimpaDocumento(documento, inicio, quantos);
                         limpando = false;
                     });
}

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

// A lista editável guarda o texto digitado: o completador que o Qt põe nela trocaria o que
// se digita por uma entrada guardada (sem olhar maiúsculas, também no Enter). As listas que
// completam o fazem por AutoCompletaCombo. Pela parte de edição, que toda lista que passa a
// ser editável ganha nova e ainda não preparada.
void SemCompletadorDoQt(QObject *alvo)
{
    auto *lista = qobject_cast<QComboBox *>(alvo);
    if (!lista && qobject_cast<QLineEdit *>(alvo))
        lista = qobject_cast<QComboBox *>(alvo->parent());
    if (lista && lista->lineEdit() && lista->lineEdit()->completer())
        lista->setCompleter(nullptr);
}

// Toda caixa de texto livre do programa recusa caracteres de controle, por qualquer
// caminho que o texto entre; as de valor já têm o seu validador.
// Tab numa lista passa ao controle seguinte da janela, não à célula seguinte: sem isso o
// Tab fica preso nas células e os botões depois da lista só se alcançam com o mouse.
// Uma caixa com máscara (uma data) que o programa foca sem seleção ficaria com o cursor
// onde o texto o deixou, depois da máscara, e a primeira tecla não entraria; o Tab já o
// leva ao começo e o foco do programa passa a levá-lo também, venha logo ou com a
// ativação da janela (o foco dado antes dela chega com a ativação). O clique põe o cursor
// onde foi dado.
bool FocoDoPrograma(Qt::FocusReason razao)
{
    return razao == Qt::OtherFocusReason || razao == Qt::ActiveWindowFocusReason;
}

// O texto que o programa põe numa caixa sem o foco (um cadastro carregado) aparece do
// começo: o cursor que o setText deixa no fim esconderia o começo do texto comprido (o nome
// da rua). O que o usuário digita fica como está.
const char *const CursorLevadoAoComeco = "cursorLevadoAoComeco";

void LevaAoComeco(QLineEdit *linha)
{
    if (linha->hasFocus() || linha->cursorPosition() == 0)
        return;
    linha->setCursorPosition(0);
    linha->setProperty(CursorLevadoAoComeco, true);
}

void MostraOComeco(QLineEdit *linha)
{
    if (linha->property("mostraOComeco").toBool())
        return;
    linha->setProperty("mostraOComeco", true);
    LevaAoComeco(linha);
    // A edição do usuário avisa antes da mudança do texto: essa mudança não move o cursor.
    auto editado = std::make_shared<bool>(false);
    auto doPrograma = std::make_shared<bool>(!linha->text().isEmpty());
    QObject::connect(linha, &QLineEdit::textEdited, linha, [editado] { *editado = true; });
    QObject::connect(linha, &QLineEdit::textChanged, linha, [linha, editado, doPrograma] {
        *doPrograma = !std::exchange(*editado, false);
        if (*doPrograma)
            LevaAoComeco(linha);
    });
    // O texto do programa todo selecionado (a caixa que ganha o foco) fica com o cursor no
    // começo: à vista, o começo do nome, não o fim. A seleção que o mouse arrasta fica dele.
    QObject::connect(linha, &QLineEdit::selectionChanged, linha, [linha, doPrograma] {
        const int n = int(linha->displayText().size());
        if (*doPrograma && n > 0 && linha->selectionStart() == 0 && linha->selectionLength() == n
            && linha->cursorPosition() == n && QGuiApplication::mouseButtons() == Qt::NoButton)
            linha->setSelection(n, -n);
    });
}

// O foco que o programa dá a uma caixa sem seleção: a com máscara (uma data) tem o cursor no
// começo, para a primeira tecla entrar; a outra, cujo cursor foi levado ao começo, o tem de
// volta no fim, onde o setText o deixava, e o que se digita continua o texto.
void PoeOCursorNoFoco(QLineEdit *linha, bool doPrograma)
{
    const bool levado = linha->property(CursorLevadoAoComeco).toBool();
    linha->setProperty(CursorLevadoAoComeco, false);
    const bool mascara = !linha->inputMask().isEmpty();
    if (!doPrograma || (!mascara && !levado))
        return;
    // Depois do tratamento do próprio campo, que pode selecionar o texto.
    QTimer::singleShot(0, linha, [linha, mascara] {
        if (!linha->hasFocus() || linha->hasSelectedText())
            return;
        if (mascara && linha->cursorPosition() >= linha->displayText().size())
            linha->setCursorPosition(0);
        else if (!mascara && linha->cursorPosition() == 0)
            linha->setCursorPosition(int(linha->text().size()));
    });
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

// A lista aberta de uma caixa editável fica da largura da caixa, e a entrada mais comprida
// sairia cortada com "…" (dois nomes de começo igual pareceriam um só): a lista alarga até
// mostrar a entrada inteira, dentro da tela.
void ListaAbertaInteira(QObject *alvo)
{
    auto *janela = qobject_cast<QWidget *>(alvo);
    auto *caixa = janela ? qobject_cast<QComboBox *>(janela->parent()) : nullptr;
    if (!caixa || !janela->isWindow() || caixa->view()->window() != janela)
        return;
    QAbstractItemView *lista = caixa->view();
    // A lista de uma loja grande tem dezenas de milhares de entradas: medem-se só as de
    // texto mais comprido, onde está a mais larga.
    const int n = caixa->count();
    std::vector<std::pair<qsizetype, int>> tamanhos;
    tamanhos.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        tamanhos.emplace_back(caixa->itemText(i).size(), i);
    const size_t medidas = std::min<size_t>(tamanhos.size(), 200);
    std::partial_sort(tamanhos.begin(), tamanhos.begin() + qsizetype(medidas), tamanhos.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
    int conteudo = 0;
    for (size_t k = 0; k < medidas; ++k)
        conteudo = qMax(conteudo, lista->sizeHintForIndex(caixa->model()->index(tamanhos[k].second, caixa->modelColumn())).width());
    int pedida = conteudo + 2 * lista->frameWidth() + (janela->width() - lista->width());
    if (caixa->count() > caixa->maxVisibleItems())
        pedida += lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
    if (pedida <= janela->width())
        return;
    QRect r = janela->geometry();
    const QScreen *tela = caixa->screen();
    const QRect livre = tela ? tela->availableGeometry() : QRect(r.topLeft(), QSize(pedida, r.height()));
    r.setWidth(qMin(pedida, livre.width()));
    if (r.right() > livre.right())
        r.moveRight(livre.right());
    janela->setGeometry(r);
}

class GuardaCaixas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto &k = *static_cast<QKeyEvent *>(e);
            return TeclaNaListaAberta(alvo, k) || PrimeiraSetaNaListaSemMarca(alvo, k) || EnterNoBotao(alvo, k);
        }
        if (e->type() == QEvent::Show)
            ListaAbertaInteira(alvo);
        if (e->type() == QEvent::Polish) {
            // O rótulo mostra o texto como é: um "<P>" digitado numa descrição não é marcação.
            if (auto *rotulo = qobject_cast<QLabel *>(alvo))
                rotulo->setTextFormat(Qt::PlainText);
            ProtegeTextoLivre(qobject_cast<QWidget *>(alvo));
            if (auto *linha = qobject_cast<QLineEdit *>(alvo))
                MostraOComeco(linha);
            if (auto *lista = qobject_cast<QTableView *>(alvo))
                lista->setTabKeyNavigation(false);
            if (auto *abas = qobject_cast<QTabWidget *>(alvo))
                FocaPaginaAoClicar(abas);
            SemCompletadorDoQt(alvo);
        } else if (e->type() == QEvent::FocusIn) {
            if (auto *linha = qobject_cast<QLineEdit *>(alvo))
                PoeOCursorNoFoco(linha, FocoDoPrograma(static_cast<QFocusEvent *>(e)->reason()));
        }
        return false;
    }
};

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

// O campo que se pinta com o foco: quando o foco volta com a ativação da janela (uma caixa
// ou janela filha fechou, a janela abriu), as ações de entrada não rodam, mas o campo
// volta ao amarelo com o texto selecionado, e outro campo que ficou amarelo sem o foco
// (o foco mudou com a janela inativa) volta ao branco.
class RealceNaAtivacao : public QObject {
    Q_OBJECT
public:
    explicit RealceNaAtivacao(QWidget *campo) : QObject(campo) { campo->installEventFilter(this); }

    static void marca(QWidget *campo)
    {
        if (!campo->findChild<RealceNaAtivacao *>(QString(), Qt::FindDirectChildrenOnly))
            new RealceNaAtivacao(campo);
        VoltaDaBarra::instala();
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn
            || static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason)
            return false;
        auto *campo = static_cast<QWidget *>(alvo);
        const QColor amarelo = CorVB(CorCampoComFoco);
        for (RealceNaAtivacao *r : campo->window()->findChildren<RealceNaAtivacao *>()) {
            auto *outro = static_cast<QWidget *>(r->parent());
            if (outro != campo && outro->palette().color(QPalette::Base) == amarelo)
                PintaSemFoco(outro);
        }
        PintaComFoco(campo);
        SelecionaTudoDepois(campo);
        return false;
    }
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
        auto volta = [d, b, c] {
            // O foco que a ação pediu para depois (FocaDepois) ainda vai chegar: fica o dela.
            if (!d || !b || !c || !d->isVisible() || d->focusWidget() != b || FocoPedido(d))
                return;
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != d)
                return;
            VoltaAoCampo(c);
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

QString LimpaTextoColado(const QString &texto, bool variasLinhas)
{
    const auto quebra = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    const auto branco = [&](QChar c) { return c == QLatin1Char('\t') || (!variasLinhas && quebra(c)); };
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // CR LF é uma quebra só.
        if (!variasLinhas && c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (!Controle(c) || branco(c) || quebra(c))
            limpo += c;
    }
    if (!variasLinhas) {
        qsizetype a = 0, b = limpo.size();
        while (a < b && branco(limpo.at(a)))
            ++a;
        while (b > a && branco(limpo.at(b - 1)))
            --b;
        limpo = limpo.mid(a, b - a);
    }
    for (QChar &c : limpo)
        if (branco(c))
            c = QLatin1Char(' ');
    return limpo;
}

bool TemControle(const QString &texto, bool quebrasPassam)
{
    for (const QChar c : texto)
        if (Controle(c) && !(quebrasPassam && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))))
            return true;
    return false;
}

bool TextoDeValor(const QString &texto)
{
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula != texto.lastIndexOf(QLatin1Char(',')))
        return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (c == QLatin1Char(',') || (c == QLatin1Char('.') && (virgula < 0 || i < virgula)))
            continue;
        return false;
    }
    return true;
}

QString TextoRecusaDoCampo(const QString &aviso, const QString &nome, const QString &texto)
{
    return QStringLiteral("%1 Campo [%2]: %3").arg(aviso, nome, texto.trimmed());
}

QString TextoValorInvalido(const QString &nome, const QString &texto)
{
    return TextoRecusaDoCampo(QStringLiteral("Valor inválido."), nome, texto);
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

void ProtegeTextoLivre(QWidget *caixa)
{
    if (auto *linha = qobject_cast<QLineEdit *>(caixa)) {
        if (!linha->validator())
            linha->setValidator(new ValidadorTextoLivre(linha));
    } else if (auto *texto = qobject_cast<QPlainTextEdit *>(caixa)) {
        ProtegeDocumento(texto, texto->document());
    } else if (auto *rico = qobject_cast<QTextEdit *>(caixa)) {
        ProtegeDocumento(rico, rico->document());
    }
}

void GuardaCaixasNoPrograma()
{
    static QPointer<GuardaCaixas> guarda;
    if (!guarda && qApp) {
        guarda = new GuardaCaixas(qApp);
        qApp->installEventFilter(guarda);
    }
    VoltaDoBotao::instala();
}

void EnterTab(QWidget *janela, CodigoTecla &codigo)
{
    if (codigo != Enter)
        return;
    codigo = 0;
    if (!janela)
        return;
    // Como a tecla Tab postada: a janela só anda depois que o tratador em curso, e tudo o
    // que ele chamou (uma caixa de mensagem também), retornou.
    QPointer<QWidget> topo = janela->window();
    QPointer<QWidget> origem = topo->focusWidget();
    auto anda = [topo, origem] { AndaUmCampo(topo, origem); };
    if (QThread::currentThread()->loopLevel() == 0) {
        // Sem laço de eventos rodando (testes que chamam processEvents): a fila basta.
        QMetaObject::invokeMethod(topo, anda, Qt::QueuedConnection);
        return;
    }
    // A exclusão adiada só é entregue quando o controle volta ao nível de laço em que foi
    // pedida, nunca no laço aninhado de uma caixa aberta pelo mesmo tratador.
    (new Adiado(topo, std::move(anda)))->deleteLater();
}

CodigoTecla FiltraValor(const QString &texto, CodigoTecla &codigo)
{
    if (codigo >= u'0' && codigo <= u'9')
        return codigo;
    if (codigo == u'.' || codigo == Virgula) {
        codigo = texto.contains(QChar(Virgula)) ? 0 : Virgula;
        return codigo;
    }
    if (codigo == Backspace)
        return codigo;
    codigo = 0;
    return codigo;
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

QPointF PosicaoCentrada(const QSizeF &telaTwips, const QSizeF &janelaTwips)
{
    const double topo = (telaTwips.height() - janelaTwips.height()) / 2;
    const double esquerda = (telaTwips.width() - janelaTwips.width()) / 2;
    return {esquerda, topo};
}

void CentraForm(QWidget *janela)
{
    if (!janela)
        return;
    QScreen *tela = janela->screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect t = tela->geometry();
    const QSize j = janela->frameGeometry().size();
    const QPointF p = PosicaoCentrada(QSizeF(t.width(), t.height()) * TwipsPorPixel,
                                      QSizeF(j.width(), j.height()) * TwipsPorPixel);
    janela->move(t.x() + Twips(p.x()), t.y() + Twips(p.y()));
}

void DefineFixas(QTableWidget *grade, int linhas, int colunas)
{
    grade->setProperty("linhasFixas", qMax(0, linhas));
    grade->setProperty("colunasFixas", qMax(0, colunas));
}

int LinhasFixas(const QTableWidget *grade) { return grade->property("linhasFixas").toInt(); }

int ColunasFixas(const QTableWidget *grade) { return grade->property("colunasFixas").toInt(); }

void ZebraGrid(QTableWidget *grade, quint32 corFaixa)
{
    if (!grade)
        return;
    grade->setUpdatesEnabled(false);
    const int linhasFixas = LinhasFixas(grade);
    const int colunasFixas = ColunasFixas(grade);
    const QColor fundo = grade->palette().color(QPalette::Base);
    const QColor faixa = CorVB(corFaixa);
    for (int r = linhasFixas; r < grade->rowCount(); ++r) {
        // A primeira linha de dados fica com o fundo da grade, qualquer que seja o número de fixas.
        const QColor &cor = (r - linhasFixas) % 2 == 0 ? fundo : faixa;
        for (int c = colunasFixas; c < grade->columnCount(); ++c) {
            QTableWidgetItem *item = grade->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                grade->setItem(r, c, item);
            }
            item->setBackground(cor);
        }
    }
    if (grade->rowCount() > linhasFixas && grade->columnCount() > colunasFixas)
        grade->setCurrentCell(grade->rowCount() - 1, grade->columnCount() - 1);
    grade->setUpdatesEnabled(true);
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

void InstalaValidadorValor(QLineEdit *campo) { campo->setValidator(new ValidadorValor(campo)); }

void InstalaFiltroValor(QLineEdit *campo)
{
    InstalaValidadorValor(campo);
    AoDigitar(campo, [campo](CodigoTecla &c) {
        EnterTab(campo, c);
        FiltraValor(campo->text(), c);
    });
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

void PintaComFoco(QWidget *campo)
{
    PoeCorFundo(campo, CorVB(CorCampoComFoco));
    RealceNaAtivacao::marca(campo);
}

void RealcaNaAtivacao(QWidget *campo) { RealceNaAtivacao::marca(campo); }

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

void PintaSemFoco(QWidget *campo)
{
    // O campo com o foco fica amarelo: a ação de saída rodada sem o foco sair (uma tecla
    // de função que conclui o campo) não o deixa branco.
    if (campo->hasFocus())
        return;
    PoeCorFundo(campo, CorVB(CorCampoSemFoco));
}

void SelecionaTudoDepois(QWidget *campo)
{
    if (QLineEdit *edicao = EdicaoDoCampo(campo))
        QTimer::singleShot(0, edicao, &QLineEdit::selectAll);
}

namespace {
void FocaNaJanelaAtiva(const QPointer<QWidget> &campo, const std::shared_ptr<PedidoDeFoco> &pedido)
{
    if (!campo || !campo->isVisible())
        return;
    // Numa janela inativa (a caixa que a cobria ainda fechando) o foco trocaria sem saída
    // do campo de antes nem entrada neste: um ficaria amarelo, o outro sem cor.
    if (EsperaJanelaAtiva(campo->window(), [campo, pedido] { FocaNaJanelaAtiva(campo, pedido); }))
        return;
    campo->setFocus(Qt::OtherFocusReason);
}
}

void FocaDepois(QWidget *campo)
{
    const QPointer<QWidget> c(campo);
    auto pedido = std::make_shared<PedidoDeFoco>(campo->window());
    QTimer::singleShot(0, campo, [c, pedido] { FocaNaJanelaAtiva(c, pedido); });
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

void RealcaFoco(QWidget *campo, AcaoCampo aoEntrar, AcaoCampo aoSair)
{
    PintaSemFoco(campo);
    RealceNaAtivacao::marca(campo);
    AoEntrar(campo, [campo, entrar = std::move(aoEntrar)] {
        PintaComFoco(campo);
        if (entrar)
            entrar();
        SelecionaTudoDepois(campo);
    });
    AoSair(campo, [campo, sair = std::move(aoSair)] {
        PintaSemFoco(campo);
        if (sair)
            sair();
    });
}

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
        if (w->findChild<RealceNaAtivacao *>(QString(), Qt::FindDirectChildrenOnly))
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

#include "campos.moc"
