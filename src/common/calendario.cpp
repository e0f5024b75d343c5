/*
 * Shows one month as a grid and lets the user pick a day by keyboard or mouse. The free functions
 * do the date arithmetic without state, GradeMes paints with them and turns input into a new date,
 * and Cale holds the chosen date, atual_, which also decides the month on screen. Keys, grid
 * clicks and arrow clicks change it through moveData, which refreshes the view. GetDate must run
 * to show the window properly, since it is what gives atual_ its first value.
 */
#include "common/calendario.h"

#include "common/janelas.h"
#include "common/tela.h"
#include "platform/relogio.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr double GradeLargura = 1935;
constexpr double GradeAltura = 1215;
}

int CelulasAntesDoDia1(const QDate &mes)
{
    // dayOfWeek: segunda 1 .. domingo 7; na grade o domingo é a primeira coluna.
    return QDate(mes.year(), mes.month(), 1).dayOfWeek() % 7;
}

CelulaCalendario CelulaDoDia(const QDate &data)
{
    // In a month that starts on a Wednesday there are 3 empty cells, so the 15th has index 3 + 15
    // - 1 = 17: column 3, row 2.
    const int c = CelulasAntesDoDia1(data) + data.day() - 1;
    return {c % 7, c / 7};
}

int DiaNaPosicao(const QDate &mes, int xTwips, int yTwips, int larguraCelula, int alturaCelula)
{
    // Negative points are refused before dividing, because integer division rounds toward zero and
    // would place them in the first row or column.
    if (larguraCelula <= 0 || alturaCelula <= 0 || xTwips < 0 || yTwips < 0)
        return 0;
    const int coluna = xTwips / larguraCelula;
    const int linha = yTwips / alturaCelula;
    // Without this, a point to the right of Saturday would count as a day of the following row.
    if (coluna > 6)
        return 0;
    // The inverse of CelulaDoDia: column 3, row 2 with 3 empty cells gives 14 + 3 - 3 + 1 = 15.
    // Rows below the sixth need no test, as they give numbers past the end of the month.
    const int dia = linha * 7 + coluna - CelulasAntesDoDia1(mes) + 1;
    return dia >= 1 && dia <= mes.daysInMonth() ? dia : 0;
}

bool DiaEmNegrito(const QDate &mostrado, int dia, const QDate &hoje)
{
    return mostrado.year() == hoje.year() && mostrado.month() == hoje.month() && dia == hoje.day();
}

// The original day is not remembered: 31 January goes to the last day of February, and one more
// month gives that same day number in March.
QDate MoveMeses(const QDate &data, int meses) { return data.addMonths(meses); }

// A grade do mês: desenha os dias e recebe o teclado e o mouse.
class GradeMes : public QWidget {
public:
    explicit GradeMes(Cale *cale) : QWidget(cale), cale_(cale) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const QDate atual = cale_->atual_;
        // Read at each paint, so the bold day follows the clock at the next repaint.
        const QDate hoje = Relogio::hoje();
        const int lw = cale_->larguraCelula_, lh = cale_->alturaCelula_;
        for (int dia = 1; dia <= atual.daysInMonth(); ++dia) {
            const CelulaCalendario c = CelulaDoDia(QDate(atual.year(), atual.month(), dia));
            QFont f = font();
            f.setBold(DiaEmNegrito(atual, dia, hoje));
            p.setFont(f);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(celula(c.coluna * lw, c.linha * lh, lw, lh), Qt::AlignCenter, QString::number(dia));
        }
        // A moldura do dia escolhido: esquerda e topo em sombra, direita e base em luz.
        const CelulaCalendario c = CelulaDoDia(atual);
        const QRect r = celula(c.coluna * lw, c.linha * lh, lw, lh);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.topLeft());
        p.drawLine(r.topLeft(), r.topRight());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomRight(), r.bottomLeft());
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        const QDate d = cale_->atual_;
        switch (e->key()) {
        // The day steps may leave the month: one day after 31 March is 1 April, and the grid then
        // shows April.
        case Qt::Key_Right: cale_->moveData(d.addDays(1)); break;
        case Qt::Key_Left: cale_->moveData(d.addDays(-1)); break;
        case Qt::Key_Down: cale_->moveData(d.addDays(7)); break;
        case Qt::Key_Up: cale_->moveData(d.addDays(-7)); break;
        case Qt::Key_PageDown: cale_->moveData(MoveMeses(d, 1)); break;
        case Qt::Key_PageUp: cale_->moveData(MoveMeses(d, -1)); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: cale_->aceita(); break;
        case Qt::Key_Escape: cale_->reject(); break;
        // Ignored keys go on to the parent widgets.
        default: e->ignore(); return;
        }
        e->accept();
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        // The mouse arrives in pixels, while the cell sizes are in twips.
        const int x = int(std::lround(e->position().x() * TwipsPorPixel));
        const int y = int(std::lround(e->position().y() * TwipsPorPixel));
        const QDate d = cale_->atual_;
        const int dia = DiaNaPosicao(d, x, y, cale_->larguraCelula_, cale_->alturaCelula_);
        if (dia > 0)
            cale_->moveData(QDate(d.year(), d.month(), dia));
    }

    // O primeiro clique do duplo clique já escolheu o dia sob o ponteiro.
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            cale_->aceita();
    }

private:
    static QRect celula(int x, int y, int w, int h)
    {
        // Both corners are converted from twips, not the width and height, so neighbouring cells
        // round their common edge alike and leave no gap or overlap. The -1 is there because the
        // QRect made from two points includes both.
        return QRect(QPoint(Twips(x), Twips(y)), QPoint(Twips(x + w) - 1, Twips(y + h) - 1));
    }
    Cale *cale_;
};

Cale::Cale(QWidget *pai)
    : QDialog(pai, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Janelas::FechaComEsc(this);
    // O desenho fica num corpo do tamanho da janela desenhada; a janela só se alarga
    // quando o título não caberia na barra, e o corpo fica no meio dela.
    corpo_ = new QWidget(this);
    corpo_->setFixedSize(Twips(2250), Twips(1695));
    // Needs corpo_ already sized, because the window takes its height and minimum width from it.
    poeTitulo(QStringLiteral("Calendário"));
    const QFont negrito = Fonte(QStringLiteral("MS Sans Serif"), 8.25, true);

    lblPrev = new QLabel(QStringLiteral("<<"), corpo_);
    lblMonth = new QLabel(corpo_);
    lblNext = new QLabel(QStringLiteral(">>"), corpo_);
    lblPrev->setObjectName(QStringLiteral("lblPrev"));
    lblMonth->setObjectName(QStringLiteral("lblMonth"));
    lblNext->setObjectName(QStringLiteral("lblNext"));
    PoeEmTwips(lblPrev, 0, 120, 375, 255);
    PoeEmTwips(lblMonth, 360, 120, 1575, 255);
    PoeEmTwips(lblNext, 1920, 120, 375, 255);
    for (QLabel *l : {lblPrev, lblMonth, lblNext}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(negrito);
    }
    // A QLabel has no click signal, so eventFilter receives the mouse for the two arrows.
    lblPrev->installEventFilter(this);
    lblNext->installEventFilter(this);

    picMonth = new GradeMes(this);
    // Only the Qt parent changes; the grid still reaches the calendar through its own cale_
    // pointer.
    picMonth->setParent(corpo_);
    picMonth->setObjectName(QStringLiteral("picMonth"));
    picMonth->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25));
    PoeEmTwips(picMonth, 120, 360, GradeLargura, GradeAltura);
    picMonth->setFocusPolicy(Qt::StrongFocus);

    // Sete colunas e seis linhas, tirado um pixel de cada medida.
    larguraCelula_ = (int(GradeLargura) - TwipsPorPixel) / 7;
    alturaCelula_ = (int(GradeAltura) - TwipsPorPixel) / 6;
}

bool Cale::GetDate(QDate &UserDate, const QString &Title)
{
    // Cleared at each call, so an earlier acceptance does not count when the same window is opened
    // again.
    aceito_ = false;
    poeTitulo(Title.isEmpty() ? QStringLiteral("Calendário") : Title);
    // An invalid UserDate opens on today, yet is itself left as it came unless a date is accepted.
    atual_ = UserDate.isValid() ? UserDate : Relogio::hoje();
    mostraMes();
    picMonth->setFocus(Qt::OtherFocusReason);
    Janelas::abre(*this);
    if (aceito_)
        UserDate = atual_;
    return aceito_;
}

void Cale::poeTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
    // A barra do título leva, além do texto (em negrito), o ícone e a caixa de fechar.
    QFont f = font();
    f.setBold(true);
    const QFontMetrics m(f);
    // Four font heights are reserved for the icon and the close box. With a height of 16, a title
    // of 120 pixels asks for 184; over a body of 150, the body then starts at (184 - 150) / 2 =
    // 17.
    const int largura = qMax(corpo_->width(), m.horizontalAdvance(titulo) + 4 * m.height());
    setFixedSize(largura, corpo_->height());
    corpo_->move((largura - corpo_->width()) / 2, 0);
}

bool Cale::eventFilter(QObject *objeto, QEvent *e)
{
    // Cada clique de um duplo clique nas setas conta uma vez.
    if ((objeto == lblNext || objeto == lblPrev)
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            moveData(MoveMeses(atual_, objeto == lblNext ? 1 : -1));
        // Presses of the other buttons on the arrows are consumed too, without moving the month.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

void Cale::moveData(const QDate &nova)
{
    // Date arithmetic past the range of QDate gives an invalid date; it is dropped and the current
    // one stays.
    if (!nova.isValid())
        return;
    atual_ = nova;
    mostraMes();
}

void Cale::mostraMes()
{
    lblMonth->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(atual_, QStringLiteral("MMMM yyyy")));
    picMonth->update();
}

void Cale::aceita()
{
    // Set before closing, because GetDate decides by this flag; closing by reject() leaves it
    // false.
    aceito_ = true;
    accept();
}
