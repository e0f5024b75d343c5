/*
 * Shows message boxes and a text prompt, and turns the button pressed into a Resposta. The message
 * shortcuts all end in Mostra, which describes the box in a Caixa and gives it to the installed
 * Respondedor, or builds a QMessageBox when there is none; entrada makes the same choice for the
 * prompt. Only perguntaExclusao makes "Não" the default. The Qt boxes pass through PreparaModal
 * and then ExecutaReativando.
 */
#include "common/mensagens.h"

#include "common/janelas.h"
#include "data/falha.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Mensagens {

namespace {
// Not owned: whoever installs it must keep it alive until another one, or null, is installed.
Respondedor *instalado = nullptr;

QString Titulo(const QString &t) { return t.isEmpty() ? TituloPrograma : t; }

QMessageBox::Icon IconeQt(Icone i)
{
    switch (i) {
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Exclamacao: return QMessageBox::Warning;
    case Icone::Critico: return QMessageBox::Critical;
    case Icone::Pergunta: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

}

void instala(Respondedor *r) { instalado = r; }

namespace {
Resposta Mostra(const QString &texto, Botoes botoes, Icone icone, const QString &titulo, Resposta padrao)
{
    const Caixa caixa{texto, Titulo(titulo), icone, botoes, padrao};
    if (instalado)
        return instalado->responde(caixa);

    QMessageBox box(IconeQt(icone), caixa.titulo, texto, QMessageBox::NoButton, QApplication::activeWindow());
    // O texto da caixa leva o que se guardou ("SONHO <P>"): nunca é lido como marcação.
    box.setTextFormat(Qt::PlainText);
    // Buttons the box does not have stay null, and the choices of default, escape and answer below
    // depend on that.
    QPushButton *ok = nullptr, *cancelar = nullptr, *sim = nullptr, *nao = nullptr;
    switch (botoes) {
    case Botoes::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case Botoes::OkCancelar:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        break;
    case Botoes::SimNao:
    case Botoes::SimNaoCancelar:
        // S e N respondem, sem Alt, como nas caixas do sistema.
        sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        nao = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        if (botoes == Botoes::SimNaoCancelar)
            cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        break;
    }
    // Resposta::Nao is valid only with a set that has a "Não" button; otherwise the default would
    // be null.
    box.setDefaultButton(padrao == Resposta::Nao ? nao : ok ? ok : sim);
    // Na pergunta que apaga, "Sim" fica fora da ordem do foco: Tab e as setas nunca o
    // alcançam, e Enter ou Espaço depois delas respondem "Não"; S e o clique, "Sim".
    if (padrao == Resposta::Nao && sim)
        sim->setFocusPolicy(Qt::NoFocus);
    // Esc takes the least committing button present: "Cancelar", then "Não", then "OK". In a
    // Sim/Não box it therefore answers "Não".
    if (cancelar)
        box.setEscapeButton(cancelar);
    else if (nao)
        box.setEscapeButton(nao);
    else
        box.setEscapeButton(ok);
    // Esc responde pelo botão de escape da caixa.
    Janelas::FechaComEsc(&box);
    Janelas::PreparaModal(box);
    Janelas::ExecutaReativando(box);
    QAbstractButton *clicado = box.clickedButton();
    // The null test matters: without it, a box closed with no button clicked would match the first
    // button it does not have.
    if (clicado && clicado == sim)
        return Resposta::Sim;
    if (clicado && clicado == nao)
        return Resposta::Nao;
    if (clicado && clicado == ok)
        return Resposta::Ok;
    // Reached by "Cancelar" or when no button was clicked; the answer follows the same order as
    // the escape button.
    return cancelar ? Resposta::Cancelar : (nao ? Resposta::Nao : Resposta::Ok);
}
}

Resposta mostra(const QString &texto, Botoes botoes, Icone icone, const QString &titulo)
{
    // The default is always the affirmative button here, so Enter in pergunta answers "Sim".
    const bool deOk = botoes == Botoes::Ok || botoes == Botoes::OkCancelar;
    return Mostra(texto, botoes, icone, titulo, deOk ? Resposta::Ok : Resposta::Sim);
}

void informa(const QString &texto, const QString &titulo) { mostra(texto, Botoes::Ok, Icone::Informacao, titulo); }
void avisa(const QString &texto, const QString &titulo) { mostra(texto, Botoes::Ok, Icone::Exclamacao, titulo); }
void erro(const QString &texto, const QString &titulo) { mostra(texto, Botoes::Ok, Icone::Critico, titulo); }

bool pergunta(const QString &texto, const QString &titulo)
{
    return mostra(texto, Botoes::SimNao, Icone::Pergunta, titulo) == Resposta::Sim;
}

bool perguntaExclusao(const QString &texto, const QString &titulo)
{
    return Mostra(texto, Botoes::SimNao, Icone::Pergunta, titulo, Resposta::Nao) == Resposta::Sim;
}

bool avisaSeLeituraFalhou()
{
    if (UltimaFalhaDados().tipo == FalhaDados::Tipo::Nenhuma)
        return false;
    mostra(MensagemNaoRealizada());
    return true;
}

std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &padrao)
{
    const Entrada e{texto, Titulo(titulo), padrao};
    if (instalado)
        return instalado->respondeEntrada(e);
    QInputDialog d(QApplication::activeWindow());
    d.setWindowTitle(e.titulo);
    d.setLabelText(texto);
    d.setTextValue(padrao);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    Janelas::FechaComEsc(&d);
    Janelas::PreparaModal(d);
    const bool aceita = Janelas::ExecutaReativando(d) == QDialog::Accepted;
    // Cancelling gives nothing, while OK on an empty field gives an empty string; callers must
    // tell them apart.
    if (!aceita)
        return std::nullopt;
    return d.textValue();
}

}
