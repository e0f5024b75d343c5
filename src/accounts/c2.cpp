/*
 * Edits one list of names, adding or deleting the name written in NOME. The title in TT selects
 * the list and must be set before the window is first shown, because the names are loaded once, at
 * that moment. Both inclui and apaga go through grava, which runs the list operation and reports a
 * failure. After a success they update the combo, emit a signal so that other windows can follow,
 * and show a message.
 */
#include "accounts/c2.h"

#include "accounts/campos_contas.h"
#include "common/mensagens.h"
#include "common/campos.h"
#include "common/tela.h"
#include "data/falha.h"

#include <QKeyEvent>
#include <QLineEdit>

C2::C2(QWidget *pai) : QDialog(pai)
{
    PreparaJanelaConta(this, QStringLiteral("Cadastro"), 4830, 2010);
    move(Twips(6555), Twips(3990));

    TT = new QLabel(this);
    TT->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(TT, 120, 60, 4500, 255);
    auto *dica = new QLabel(QStringLiteral("Digite a nova opção e inclua:"), this);
    dica->setFont(Fonte(QStringLiteral("Arial"), 8.25));
    PoeEmTwips(dica, 120, 360, 4500, 255);
    NOME = new QComboBox(this);
    NOME->setEditable(true);
    NOME->setInsertPolicy(QComboBox::NoInsert);
    // The default completer of an editable combo fills in a matching entry while the user types.
    // Without it, a new name that starts like an existing one stays as typed.
    NOME->setCompleter(nullptr);
    PoeEmTwips(NOME, 120, 660, 4500, 315);

    auto botao = [this](const QString &texto, double esquerda) {
        auto *b = new QPushButton(texto, this);
        b->setFocusPolicy(Qt::StrongFocus);
        // Nenhum botão é o padrão: Enter no nome não faz nada.
        b->setAutoDefault(false);
        b->setDefault(false);
        PoeEmTwips(b, esquerda, 1080, 1440, 420);
        return b;
    };
    Inclui = botao(QStringLiteral("&Inclui"), 120);
    Apaga = botao(QStringLiteral("&Apaga"), 1680);
    Volta = botao(QStringLiteral("Volta"), 3240);
    NOME->installEventFilter(this);

    setTabOrder(Volta, Apaga);
    setTabOrder(Apaga, Inclui);
    setTabOrder(Inclui, NOME);

    connect(Inclui, &QPushButton::clicked, this, &C2::inclui);
    connect(Apaga, &QPushButton::clicked, this, &C2::apaga);
    MarcaBotaoDeSaida(Volta);
    connect(Volta, &QPushButton::clicked, this, &QDialog::accept);
}

bool C2::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        if (!carregada_) {
            // Set before loading, because opening brings both Show and WindowActivate, and a
            // message shown by carrega can cause another activation when it closes. Setting it
            // later could add the names twice.
            carregada_ = true;
            carrega();
        }
    }
    return QDialog::event(e);
}

void C2::carrega()
{
    Ampulheta::desliga();
    // With a title that matches no list the combo stays empty, and grava refuses to act.
    if (const auto l = lista()) {
        const NomesLidos nomes = NomesDaLista(*l);
        if (LeituraAvisada(nomes.estado))
            Mensagens::mostra(MensagemNaoRealizada());
        NOME->addItems(nomes.nomes);
        NOME->setCurrentIndex(-1);
        NOME->setEditText(QString());
    }
    NOME->setFocus(Qt::OtherFocusReason);
}

bool C2::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && obj == NOME)
            return true;
    }
    return QDialog::eventFilter(obj, e);
}

// Shared path of inclui and apaga, which pass the operation to run. An empty name, an unknown list
// or NadaAFazer ends without a message; Bloqueado and Falhou show one. The name returned is the
// one in the result, which callers must use instead of the typed text.
std::optional<QString> C2::grava(ResultadoLista (*acao)(ListaConta, const QString &))
{
    const auto l = lista();
    const QString nome = NOME->currentText();
    if (!l || nome.isEmpty())
        return std::nullopt;
    Ampulheta::liga();
    const ResultadoLista r = acao(*l, nome);
    Ampulheta::desliga();
    switch (r.estado) {
    case ResultadoLista::Estado::NadaAFazer: return std::nullopt;
    case ResultadoLista::Estado::Bloqueado:
    case ResultadoLista::Estado::Falhou: Mensagens::mostra(MensagemNaoRealizada()); return std::nullopt;
    case ResultadoLista::Estado::Feito: break;
    }
    return r.nome;
}

void C2::inclui()
{
    const auto nome = grava(IncluiNomeNaLista);
    if (!nome)
        return;
    // Safe to dereference here: grava gives a name back only when lista() had a value.
    const ListaConta l = *lista();
    NOME->addItem(*nome);
    emit nomeIncluido(l, *nome);
    // Clears the field for the next name; this also undoes the automatic selection when the added
    // item is the first one.
    NOME->setCurrentIndex(-1);
    NOME->setEditText(QString());
    Mensagens::mostra(QStringLiteral("Inclusão realizada com sucesso."));
}

void C2::apaga()
{
    const auto apagado = grava(ApagaNomeDaLista);
    if (!apagado)
        return;
    // A entrada sai da lista; o texto digitado ou escolhido fica no campo.
    const int i = NOME->findText(*apagado, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0) {
        // Saved first, because removing the current item changes the text in the field.
        const QString texto = NOME->currentText();
        NOME->removeItem(i);
        NOME->setCurrentIndex(-1);
        NOME->setEditText(texto);
    }
    emit nomeApagado(*lista());
    Mensagens::mostra(QStringLiteral("Exclusão realizada com sucesso."));
}
