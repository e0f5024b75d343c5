#include "common/campos.h"

#include "common/tela.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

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
            return TeclaDeTodasAsJanelas(alvo, k);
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
        InstalaVoltaDaBarra();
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

}

// A caixa de texto de um campo: ele mesmo ou a parte de edição de uma lista editável.
QLineEdit *EdicaoDoCampo(QWidget *campo)
{
    if (auto *lista = qobject_cast<QComboBox *>(campo))
        return lista->lineEdit();
    return qobject_cast<QLineEdit *>(campo);
}

void GuardaCaixasNoPrograma()
{
    static QPointer<GuardaCaixas> guarda;
    if (!guarda && qApp) {
        guarda = new GuardaCaixas(qApp);
        qApp->installEventFilter(guarda);
    }
    InstalaVoltaDoBotao();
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

void PintaComFoco(QWidget *campo)
{
    PoeCorFundo(campo, CorVB(CorCampoComFoco));
    RealceNaAtivacao::marca(campo);
}

void RealcaNaAtivacao(QWidget *campo) { RealceNaAtivacao::marca(campo); }

void PintaSemFoco(QWidget *campo)
{
    // O campo com o foco fica amarelo: a ação de saída rodada sem o foco sair (uma tecla
    // de função que conclui o campo) não o deixa branco.
    if (campo->hasFocus())
        return;
    PoeCorFundo(campo, CorVB(CorCampoSemFoco));
}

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


bool TemRealceNaAtivacao(const QWidget *campo)
{
    return campo->findChild<RealceNaAtivacao *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

#include "campos.moc"
