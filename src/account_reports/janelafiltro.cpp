#include "account_reports/janelafiltro.h"

#include "common/campos.h"
#include "common/mensagens.h"
#include "common/tela.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {

const quint32 CorFundo = 0x00E0E0E0;
const quint32 CorFoco = 0x00C0FFFF;
const quint32 CorCampo = 0x00FFFFFF;
const double Largura = 6840;

QLineEdit *CaixaData(QWidget *pai, const QString &nome, double esquerda, double topo)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    // Brancos onde ainda não há dígito, como a máscara "##/##/####".
    c->setInputMask(QStringLiteral("99/99/9999; "));
    PoeEmTwips(c, esquerda, topo, 1400, 315);
    PoeCorFundo(c, CorVB(CorCampo));
    return c;
}

}

JanelaFiltroConta::JanelaFiltroConta(QWidget *pai, double altura, double alturaQuadro, const QString &dica,
                                     std::function<QString()> inicioAoSair)
    : QDialog(pai), inicioAoSair_(std::move(inicioAoSair))
{
    setWindowTitle(QStringLiteral("Impressão"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips(Largura), Twips(altura));
    PoeCorFundo(this, CorVB(CorFundo));

    barra_ = BarraImpressao(this, Largura);
    botaoImprime = BotaoDaBarra(barra_, QStringLiteral("&Imprime"), 3600);
    botaoSeleciona = BotaoDaBarra(barra_, QStringLiteral("&Seleciona"), 4560);
    botaoVolta = BotaoDaBarra(barra_, QStringLiteral("&Volta"), 5520);
    connect(botaoImprime, &QPushButton::clicked, this, [this] { imprime(); });
    connect(botaoSeleciona, &QPushButton::clicked, this, [this] { EscolheImpressora(this); });
    connect(botaoVolta, &QPushButton::clicked, this, &QDialog::reject);

    TT = new QLabel(this);
    TT->setFont(Fonte(QStringLiteral("Arial"), 9, true));
    TT->setAlignment(Qt::AlignCenter);
    PoeEmTwips(TT, 120, 1470, Largura - 240, 300);

    quadro_ = new QFrame(this);
    quadro_->setFrameShape(QFrame::Box);
    PoeEmTwips(quadro_, 120, 1860, Largura - 240, alturaQuadro);
    legenda(QStringLiteral("DATA INICIAL:"), 240, 150, 1400);
    a2 = CaixaData(quadro_, QStringLiteral("a2"), 240, 390);
    legenda(QStringLiteral("DATA FINAL:"), 1800, 150, 1400);
    A3 = CaixaData(quadro_, QStringLiteral("A3"), 1800, 390);
    InstalaEnterTab(a2);
    InstalaEnterTab(A3);

    auto *pe = new QLabel(dica, this);
    pe->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    pe->setWordWrap(true);
    PoeEmTwips(pe, 120, 1860 + alturaQuadro + 90, Largura - 240, 420);
}

QLabel *JanelaFiltroConta::legenda(const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, quadro_);
    l->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    PoeEmTwips(l, esquerda, topo, largura, 240);
    return l;
}

QRadioButton *JanelaFiltroConta::opcao(const QString &texto, double topo)
{
    auto *t = new QRadioButton(texto, quadro_);
    t->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    PoeEmTwips(t, 3600, topo, 2800, 300);
    return t;
}

std::optional<OrdemConta> OrdemMarcada(const QRadioButton *T1, const QRadioButton *T2, const QRadioButton *T3)
{
    if (T1->isChecked())
        return OrdemConta::Vencimento;
    if (T2->isChecked())
        return OrdemConta::Emissao;
    if (T3->isChecked())
        return OrdemConta::Operacao;
    return std::nullopt;
}

QFrame *BarraImpressao(QWidget *janela, double largura)
{
    auto *barra = new QFrame(janela);
    barra->setFrameShape(QFrame::Box);
    PoeEmTwips(barra, 120, 120, largura - 240, 1260);
    auto *titulo = new QLabel(QStringLiteral("Impressão"), barra);
    titulo->setFont(Fonte(QStringLiteral("Arial"), 27.75, true));
    PoeCorTexto(titulo, CorVB(0x00808080));
    PoeEmTwips(titulo, 120, 180, 3300, 900);
    return barra;
}

QPushButton *BotaoDaBarra(QFrame *barra, const QString &texto, double esquerda)
{
    auto *b = new QPushButton(texto, barra);
    b->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false);
    PoeEmTwips(b, esquerda, 210, 900, 840);
    return b;
}

void JanelaFiltroConta::ordemDeTab(std::initializer_list<QWidget *> controles)
{
    QWidget *anterior = nullptr;
    for (QWidget *w : controles) {
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    }
}

void JanelaFiltroConta::acompanha(QWidget *campo, bool comCor)
{
    acompanhados_.insert(campo);
    if (comCor)
        comCor_.insert(campo);
    campo->installEventFilter(this);
}

void JanelaFiltroConta::abreNoLugarDesenhado(double esquerda, double topo)
{
    if (QScreen *tela = screen())
        move(tela->availableGeometry().topLeft() + QPoint(Twips(esquerda), Twips(topo)));
}

bool JanelaFiltroConta::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || !acompanhados_.contains(w))
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn && FocoDeUsuario(static_cast<QFocusEvent *>(evento))) {
        if (comCor_.contains(w))
            PoeCorFundo(w, CorVB(CorFoco));
        QLineEdit *e = qobject_cast<QLineEdit *>(w);
        if (auto *lista = qobject_cast<QComboBox *>(w))
            e = lista->lineEdit();
        if (e)
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    } else if (evento->type() == QEvent::FocusOut && FocoDeUsuario(static_cast<QFocusEvent *>(evento))) {
        if (comCor_.contains(w))
            PoeCorFundo(w, CorVB(CorCampo));
        // A caixa de data deixada sem data válida recebe o padrão da janela.
        if (w == a2 || w == A3) {
            auto *caixa = static_cast<QLineEdit *>(w);
            QString texto = caixa->text();
            if (ReparaData(texto, w == a2 ? inicioAoSair_() : FimPadrao))
                caixa->setText(texto);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void JanelaFiltroConta::imprimeCom(const QList<RelatorioConta> &tabela, std::optional<OrdemConta> opcao,
                                   const FiltroConta &filtro)
{
    QString inicio = a2->text(), fim = A3->text();
    const auto r = GeraRelatorioConta(inicio, fim, {&tabela, TT->text(), opcao, filtro}, Report1, Report2);
    a2->setText(inicio);
    A3->setText(fim);
    if (r.estado == ResultadoImpressaoConta::Estado::Falhou)
        Mensagens::mostra(r.mensagem);
}
