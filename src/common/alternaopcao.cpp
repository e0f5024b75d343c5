/*
 * Keeps simple lists of names, each in one table column, and toggles a name in them: an absent
 * name is inserted, a present one deleted. OrigemDe turns the list into file, table and column,
 * and the functions that read, check and change build their SQL from that. AlternaOpcao puts the
 * dialogs around them: it asks for the name, has a deletion confirmed, calls AlternaNome and
 * reloads the combo boxes.
 */
#include "common/alternaopcao.h"

#include "common/mensagens.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"

namespace {

struct Origem {
    const char *arquivo;
    QString tabela;
    QString coluna;
    bool maiusculas;
};

Origem OrigemDe(ListaNomes l)
{
    switch (l) {
    case ListaNomes::MeiosPagamento: return {Arquivo::X1, QStringLiteral("X1"), QStringLiteral("X1"), true};
    case ListaNomes::Divisoes: return {Arquivo::E2, QStringLiteral("a1"), QStringLiteral("nome"), false};
    case ListaNomes::Marcas: return {Arquivo::E4, QStringLiteral("a1"), QStringLiteral("nome"), false};
    case ListaNomes::Unidades: return {Arquivo::E13, QStringLiteral("a1"), QStringLiteral("nome"), false};
    }
    // Reached only by a value outside the enumeration, which is then treated as MeiosPagamento.
    return {Arquivo::X1, QStringLiteral("X1"), QStringLiteral("X1"), true};
}

// The count and the DELETE share this condition, so the names found are compared in the same way
// as the names removed.
QString Igual(const Origem &o)
{
    return QStringLiteral("%1 = ? COLLATE %2").arg(o.coluna, QLatin1String(Colacao));
}

}

std::optional<QStringList> LeListaNomes(ListaNomes lista)
{
    const Origem o = OrigemDe(lista);
    Banco b = AbreArquivo(o.arquivo);
    return LeTextos(b, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 COLLATE %3")
                           .arg(o.coluna, o.tabela, QLatin1String(Colacao)));
}

bool NomeExiste(ListaNomes lista, const QString &nome)
{
    const Origem o = OrigemDe(lista);
    Banco b = AbreArquivo(o.arquivo);
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(o.tabela, Igual(o)), {nome});
    // A failed reading also gives false, so false does not prove that the name is absent;
    // AlternaNome counts again and tells the two cases apart.
    return v && v->toInt() > 0;
}

ResultadoAlterna AlternaNome(ListaNomes lista, const QString &nome, bool confirmaExclusao)
{
    if (nome.isEmpty())
        return ResultadoAlterna::Nada;
    const Origem o = OrigemDe(lista);
    Banco b = AbreArquivo(o.arquivo);
    if (!b.aberto())
        return ResultadoAlterna::Falhou;
    const auto existe = b.valor(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(o.tabela, Igual(o)), {nome});
    if (!existe)
        return ResultadoAlterna::Falhou;
    if (existe->toInt() > 0) {
        if (!confirmaExclusao)
            return ResultadoAlterna::Nada;
        // Removes every row that matches, including spellings that differ only in case.
        return b.executa(QStringLiteral("DELETE FROM %1 WHERE %2").arg(o.tabela, Igual(o)), {nome})
            ? ResultadoAlterna::Excluido
            : ResultadoAlterna::Falhou;
    }
    const QString novo = o.maiusculas ? nome.toUpper() : nome;
    return b.executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(o.tabela, o.coluna), {novo})
        ? ResultadoAlterna::Incluido
        : ResultadoAlterna::Falhou;
}

bool AcrescentaNomes(QComboBox *lista, const std::optional<QStringList> &nomes)
{
    if (nomes) {
        lista->addItems(*nomes);
        return true;
    }
    Ampulheta::desliga();
    Mensagens::mostra(MensagemNaoRealizada());
    return false;
}

bool RecarregaLista(QComboBox *combo, ListaNomes lista)
{
    // Kept because clear() also empties the edit box of an editable combo.
    const QString texto = combo->currentText();
    // A lista que não se leu fica como estava.
    const auto nomes = LeListaNomes(lista);
    if (nomes) {
        combo->clear();
        combo->addItems(*nomes);
    }
    if (combo->isEditable())
        combo->setEditText(texto);
    return nomes.has_value();
}

void AlternaOpcao(const QList<QComboBox *> &listas, ListaNomes lista)
{
    const QString proposto = listas.isEmpty() ? QString() : listas.first()->currentText();
    const auto resposta = Mensagens::entrada(QStringLiteral("Digite a nova opção e clique no botão OK "),
                                             QStringLiteral("Cadastro"), proposto);
    if (!resposta || resposta->isEmpty())
        return;
    // Stays false when the name was not found. If it appears in the file before AlternaNome
    // counts, the result is Nada and not an unconfirmed deletion.
    bool confirma = false;
    if (NomeExiste(lista, *resposta)) {
        confirma = Mensagens::perguntaExclusao(QStringLiteral("Confirma exclusão: ") + *resposta + QStringLiteral("?"),
                                               QStringLiteral("Cadastro"));
        if (!confirma)
            return;
    }
    const ResultadoAlterna r = AlternaNome(lista, *resposta, confirma);
    if (r == ResultadoAlterna::Excluido)
        Mensagens::informa(QStringLiteral("Operação realizada com sucesso."));
    else if (r == ResultadoAlterna::Falhou)
        Mensagens::avisa(MensagemNaoRealizada());
    // As listas voltam recarregadas e sem texto.
    for (QComboBox *c : listas) {
        RecarregaLista(c, lista);
        // Filling an empty combo selects its first entry, and RecarregaLista puts back the old
        // text, which may be the name just deleted; both are undone here.
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->clearEditText();
    }
}
