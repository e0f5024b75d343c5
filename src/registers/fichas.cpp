/*
 * Stores, finds, replaces and deletes register records in whatever table a DefinicaoFicha
 * describes. The column list drives the SQL: the same order builds the statements, binds the
 * values and reads the rows back. Writing runs through the name and money checks, then a
 * transaction that tests the code, inserts the row and confirms. Expected refusals, data failures
 * and success all come back as a ResultadoFicha, so nothing here talks to the user.
 */
#include "registers/fichas.h"

#include "common/formatos.h"
#include "data/banco.h"

namespace {

const QString Codigo = QStringLiteral("Codigo");
const QString Nome = QStringLiteral("A1");

ResultadoFicha Recusa(const QString &mensagem, const QString &titulo, bool focoNoNome = false)
{
    ResultadoFicha r;
    r.estado = ResultadoFicha::Estado::Recusado;
    r.mensagem = mensagem;
    r.titulo = titulo;
    r.focoNoNome = focoNoNome;
    return r;
}

ResultadoFicha NomeEmBranco()
{
    return Recusa(QStringLiteral("O Campo (Nome) Não pode ficar em branco."), QStringLiteral("Verifique"), true);
}

ResultadoFicha JaIncluido() { return Recusa(QStringLiteral("Este Cliente já foi incluido."), QStringLiteral("Verfique")); }

ResultadoFicha NaoIncluido()
{
    return Recusa(QStringLiteral("Este Cliente ainda não foi incluido."), QStringLiteral("Verfique"));
}

// Um valor que não se lê, negativo ou fora do campo não é gravado como texto qualquer; o
// que a ficha guardada já tem ('guardada', na alteração) se regrava como está.
std::optional<ResultadoFicha> ConfereValores(const DefinicaoFicha &def, const Ficha &ficha,
                                             const Ficha &guardada = {})
{
    // Stops at the first bad column and names it in campo, so the window knows where to send the
    // focus.
    for (const QString &coluna : def.valores) {
        const QString texto = ficha.value(coluna);
        // Blank text is accepted before the comparison with guardada. On a new record guardada is
        // empty, so the comparison matches nothing and every filled value must pass LeNaFaixa.
        if (texto.trimmed().isEmpty() || texto == guardada.value(coluna) || LeNaFaixa(texto, FaixaValor))
            continue;
        ResultadoFicha r = Recusa(QStringLiteral("Valor inválido."), QStringLiteral("Verifique"));
        r.campo = coluna;
        return r;
    }
    return std::nullopt;
}

// Arquivo travado por outro usuário ou instrução recusada: nada foi gravado.
ResultadoFicha NaoRealizada(const FalhaDados &falha = UltimaFalhaDados())
{
    // The default argument is evaluated at each call, so the failure reported is the latest one at
    // that moment.
    ResultadoFicha r;
    r.estado = ResultadoFicha::Estado::Falhou;
    r.mensagem = MensagemNaoRealizada(falha);
    return r;
}

ResultadoFicha Feito(const QString &codigo)
{
    ResultadoFicha r;
    r.codigo = codigo;
    return r;
}

QString ListaColunas(const QStringList &colunas)
{
    QStringList l;
    for (const QString &c : colunas)
        l << QLatin1Char('"') + c + QLatin1Char('"');
    return l.join(QStringLiteral(", "));
}

std::optional<bool> Existe(Banco &b, const DefinicaoFicha &def, const QString &codigo)
{
    // The table name comes from the definition and is placed in the SQL text, because a parameter
    // can only stand for a value; the code itself is bound.
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM %1 WHERE Codigo = ?").arg(QLatin1String(def.tabela)),
                           {codigo});
    // An empty optional means the count could not be read, which is different from false. Callers
    // must test the optional before its value, or a failed read would pass for a missing record.
    if (!v)
        return std::nullopt;
    return v->toInt() > 0;
}

bool Insere(Banco &b, const DefinicaoFicha &def, const Ficha &ficha, const QString &codigo)
{
    QVariantList valores;
    QStringList marcas;
    // Builds one mark and one value per column in the order of def.colunas, matching ListaColunas:
    // 31 marks for customers, 17 for suppliers. A column absent from the record is written as
    // empty text.
    for (const QString &c : def.colunas) {
        marcas << QStringLiteral("?");
        // The code comes from the parameter, since GravaFicha may have just allotted it while the
        // record's own Codigo is still empty.
        if (c == Codigo)
            valores << codigo;
        else if (def.datas.contains(c)) {
            // A date that FormataData does not accept is bound as NULL instead of being stored as
            // typed.
            const auto d = FormataData(ficha.value(c));
            valores << (d ? QVariant(*d) : QVariant());
        } else
            valores << QVariant(ficha.value(c, QStringLiteral("")));
    }
    return b.executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QLatin1String(def.tabela), ListaColunas(def.colunas), marcas.join(QStringLiteral(", "))),
                     valores);
}

Ficha LeFicha(const DefinicaoFicha &def, const QSqlQuery &q)
{
    Ficha f;
    // Values are read by position, so the SELECT must list its columns with
    // ListaColunas(def.colunas).
    for (int i = 0; i < def.colunas.size(); ++i)
        f.insert(def.colunas.at(i), TextoDoBanco(q.value(i)));
    return f;
}

}

std::optional<QString> ProximoCodigoFicha(const DefinicaoFicha &def)
{
    Banco b = AbreArquivo(def.arquivo);
    if (!b.aberto())
        return std::nullopt;
    return ProximoCodigo(b, def.arquivo);
}

std::optional<QStringList> NomesFicha(const DefinicaoFicha &def)
{
    Banco b = AbreArquivo(def.arquivo);
    // rowid settles the order among equal names, so repeated names keep their places from one call
    // to the next.
    return LeTextos(b, QStringLiteral("SELECT A1 FROM %1 ORDER BY A1 COLLATE %2, rowid")
                           .arg(QLatin1String(def.tabela), QLatin1String(Colacao)));
}

Busca<Ficha> FichaPorColuna(const DefinicaoFicha &def, const QString &coluna, const QString &texto)
{
    // A coluna vem das janelas do cadastro (A1 ou A12), nunca do usuário.
    if (!def.colunas.contains(coluna))
        return Busca<Ficha>::Nenhum();
    Banco b = AbreArquivo(def.arquivo);
    // The column name is part of the SQL text, which is why it has to belong to the definition;
    // the searched text is bound as a parameter.
    return BuscaPrimeiraLinha(b,
                         QStringLiteral("SELECT %1 FROM %2 WHERE \"%3\" = ? COLLATE %4 ORDER BY rowid LIMIT 1")
                             .arg(ListaColunas(def.colunas), QLatin1String(def.tabela), coluna, QLatin1String(Colacao)),
                         {texto}, [&def](const QSqlQuery &q) { return LeFicha(def, q); });
}

ResultadoFicha GravaFicha(const DefinicaoFicha &def, const Ficha &ficha)
{
    if (ficha.value(Nome).isEmpty())
        return NomeEmBranco();
    if (auto r = ConfereValores(def, ficha))
        return *r;
    Banco b = AbreArquivo(def.arquivo);
    if (!b.aberto())
        return NaoRealizada();
    // Choosing the code, testing it and inserting the row share one transaction, so they must stay
    // below this line.
    Transacao t(b);
    if (!t.iniciada())
        return NaoRealizada();
    QString codigo = ficha.value(Codigo);
    if (codigo.isEmpty()) {
        const auto proximo = ProximoCodigo(b, def.arquivo);
        if (!proximo)
            return NaoRealizada();
        codigo = *proximo;
    }
    // A code given by ProximoCodigo goes through the same test as a typed one.
    const auto existe = Existe(b, def, codigo);
    if (!existe)
        return NaoRealizada();
    if (*existe)
        return JaIncluido();
    // confirma runs only after a successful insert; every earlier return leaves the transaction
    // unconfirmed.
    if (!Insere(b, def, ficha, codigo) || !t.confirma())
        return NaoRealizada();
    return Feito(codigo);
}

ResultadoFicha AlteraFicha(const DefinicaoFicha &def, const Ficha &ficha)
{
    if (ficha.value(Nome).isEmpty())
        return NomeEmBranco();
    const QString codigo = ficha.value(Codigo);
    // Reads the stored record first, because ConfereValores needs its old values. The failure is
    // taken from the search itself, not from the latest one recorded.
    const auto guardada = FichaPorColuna(def, Codigo, codigo);
    if (guardada.falhou())
        return NaoRealizada(guardada.falha());
    // An old A4 that LeNaFaixa would reject can still be saved again if its text is unchanged.
    // When no record is found the comparison uses an empty one, and the missing code is reported
    // further down.
    if (auto r = ConfereValores(def, ficha, guardada.achou() ? *guardada : Ficha()))
        return *r;
    Banco b = AbreArquivo(def.arquivo);
    if (!b.aberto())
        return NaoRealizada();
    Transacao t(b);
    if (!t.iniciada())
        return NaoRealizada();
    const auto existe = Existe(b, def, codigo);
    if (!existe)
        return NaoRealizada();
    if (!*existe)
        return NaoIncluido();
    // The row is replaced, not updated column by column, so ficha must carry every column of the
    // definition: one left out does not keep its old value. Deleting first also frees the code for
    // the new row.
    const bool apagou =
        b.executa(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(QLatin1String(def.tabela)), {codigo});
    if (!apagou || !Insere(b, def, ficha, codigo) || !t.confirma())
        return NaoRealizada();
    return Feito(codigo);
}

ResultadoFicha ConfereExclusaoFicha(const DefinicaoFicha &def, const QString &nome, const QString &codigo)
{
    if (nome.isEmpty())
        return Recusa(QStringLiteral("Realize a busca para apagar."), QStringLiteral("Verifique"), true);
    Banco b = AbreArquivo(def.arquivo);
    const auto existe = Existe(b, def, codigo);
    if (!existe)
        return NaoRealizada();
    if (!*existe)
        return NaoIncluido();
    // Nothing has been deleted yet; the caller still has to call ApagaFicha.
    return Feito(codigo);
}

ResultadoFicha ApagaFicha(const DefinicaoFicha &def, const QString &codigo)
{
    Banco b = AbreArquivo(def.arquivo);
    // Only the success of the statement is tested, not how many rows it removed.
    if (!b.executa(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(QLatin1String(def.tabela)), {codigo}))
        return NaoRealizada();
    return Feito(codigo);
}
