/*
 * Reads, checks and writes the back-office passwords, which sit in one row of CDSEN with a column
 * for each area. Every read goes through LeLinha, which keeps apart a failed read, a missing row
 * and a row with values; the public functions turn those three cases into their own states.
 * Passwords are put in upper case both when stored and when checked, and the two sides must stay
 * alike. Nothing is cached between calls: each one opens the file again.
 */
#include "admin/senhas.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/segredo.h"

#include <QSqlQuery>

#include <optional>

namespace {

const QString Linha = QStringLiteral("1");

// The keys are column names that later go into the SQL text, so this map is also the gate that
// keeps other names out of it.
const QMap<QString, QString> &Areas()
{
    static const QMap<QString, QString> areas = {
        {QStringLiteral("A2"), QStringLiteral("Cadastro")}, {QStringLiteral("A3"), QStringLiteral("Contas")},
        {QStringLiteral("A5"), QStringLiteral("Cadafor")},  {QStringLiteral("A10"), QStringLiteral("ESTOQUE")},
        {QStringLiteral("A19"), QStringLiteral("CAIXA")},   {QStringLiteral("A20"), QStringLiteral("MAPA")},
    };
    return areas;
}

// O arquivo de senhas que falta nunca é recriado: recriado, abriria todas as áreas.
bool AbreSenhas(Banco &b)
{
    b = AbreArquivo(Arquivo::Cdse);
    return b.aberto();
}

// A linha "1" com as colunas pedidas (nomes da lista fixa); nada sem linha ou em erro.
struct LeituraSenhas {
    bool lida = false;
    bool temLinha = false;
    QMap<QString, QVariant> valores;
};

// The column names are joined straight into the statement, since SQL cannot bind them; callers
// must pass only names from the fixed lists. The result starts as not read, so every early return
// before the first row means failure.
LeituraSenhas LeLinha(const QStringList &colunas)
{
    LeituraSenhas l;
    Banco b;
    if (!AbreSenhas(b))
        return l;
    auto q = b.consulta(QStringLiteral("SELECT %1 FROM CDSEN WHERE CODIGO = ?").arg(colunas.join(QStringLiteral(", "))),
                        {Linha});
    if (!q)
        return l;
    // Uma página danificada não é "sem linha".
    if (!q->next()) {
        // A false next() means either the end of the rows or an error, and leuTudo tells which:
        // only a clean end counts as read without a row.
        l.lida = b.leuTudo(*q);
        return l;
    }
    l.lida = true;
    l.temLinha = true;
    // Values are taken by position, in the same order as the columns in the SELECT.
    for (int i = 0; i < colunas.size(); ++i)
        l.valores.insert(colunas[i], q->value(i));
    return l;
}

QSet<QString> Definidas(const LeituraSenhas &l)
{
    QSet<QString> d;
    for (auto it = l.valores.cbegin(); it != l.valores.cend(); ++it)
        if (!it->isNull() && !it->toString().isEmpty())
            d.insert(it.key());
    return d;
}

// Uma senha guardada confere com o texto digitado convertido para maiúsculas;
// a senha vazia só confere com o texto vazio.
bool Confere(const QString &guardado, const QString &digitado)
{
    // GravaSenhas hashes the upper-case text, so "abc" typed here is checked as "ABC". Dropping
    // this step on one side only would make stored passwords with letters stop matching.
    const QString maiusculas = digitado.toUpper();
    if (guardado.isEmpty())
        return maiusculas.isEmpty();
    return ConfereSegredo(maiusculas, guardado);
}

}

bool CampoDeArea(const QString &campo) { return Areas().contains(campo); }

QString JanelaDaArea(const QString &campo) { return Areas().value(campo); }

SituacaoArea SituacaoDaArea(const QString &campo)
{
    if (!CampoDeArea(campo))
        return SituacaoArea::Indisponivel;
    const LeituraSenhas l = LeLinha({campo});
    if (!l.lida)
        return SituacaoArea::Falhou;
    // Null and empty are different things here: a null column closes the area, while an empty one
    // leaves it open without a password. The read failure is tested first so that it does not pass
    // for either.
    if (!l.temLinha || l.valores.value(campo).isNull())
        return SituacaoArea::Indisponivel;
    return l.valores.value(campo).toString().isEmpty() ? SituacaoArea::Livre : SituacaoArea::Protegida;
}

ConferenciaArea VerificaSenhaArea(const QString &campo, const QString &digitado)
{
    if (!CampoDeArea(campo))
        return ConferenciaArea::Indisponivel;
    const LeituraSenhas l = LeLinha({campo});
    if (!l.lida)
        return ConferenciaArea::Falhou;
    if (!l.temLinha || l.valores.value(campo).isNull())
        return ConferenciaArea::Indisponivel;
    return Confere(l.valores.value(campo).toString(), digitado) ? ConferenciaArea::Confere
                                                                 : ConferenciaArea::NaoConfere;
}

// Folds a wrong password, an unavailable area and a failed read into the same false; a caller that
// must tell them apart needs VerificaSenhaArea.
bool ConfereSenhaArea(const QString &campo, const QString &digitado)
{
    return VerificaSenhaArea(campo, digitado) == ConferenciaArea::Confere;
}

const QStringList &ColunasDaJanelaSenhas()
{
    static const QStringList colunas = {
        QStringLiteral("A1"), QStringLiteral("A2"),  QStringLiteral("A3"),  QStringLiteral("A4"),
        QStringLiteral("A5"), QStringLiteral("A10"), QStringLiteral("A19"), QStringLiteral("A20"),
    };
    return colunas;
}

SenhasGuardadas LeSenhasGuardadas()
{
    SenhasGuardadas r;
    const LeituraSenhas l = LeLinha(ColunasDaJanelaSenhas());
    if (!l.lida)
        return r;
    if (!l.temLinha) {
        r.estado = SenhasGuardadas::Estado::SemLinha;
        return r;
    }
    r.estado = SenhasGuardadas::Estado::Lidas;
    r.definidas = Definidas(l);
    return r;
}

ResultadoSenhaPrincipal ConfereSenhaPrincipal(const QString &digitado)
{
    using E = ResultadoSenhaPrincipal::Estado;
    ResultadoSenhaPrincipal r;
    const LeituraSenhas l = LeLinha(ColunasDaJanelaSenhas());
    if (!l.lida)
        return r;
    if (!l.temLinha) {
        r.estado = E::SemLinha;
        return r;
    }
    if (!Confere(TextoDoBanco(l.valores.value(QStringLiteral("A1"))), digitado)) {
        r.estado = E::NaoConfere;
        return r;
    }
    r.estado = E::Confere;
    r.definidas = Definidas(l);
    return r;
}

// Text typed into A5 gives Define; A5 edited and left empty gives Remove; A1 left empty gives
// Mantem, edited or not.
AlteracaoSenha AlteracaoDaCaixa(const QString &coluna, const QString &texto, bool editada)
{
    using T = AlteracaoSenha::Tipo;
    if (!texto.isEmpty())
        return {T::Define, texto};
    if (editada && coluna != QLatin1String("A1"))
        return {T::Remove, {}};
    return {T::Mantem, {}};
}

ResultadoGravaSenhas GravaSenhas(const QMap<QString, AlteracaoSenha> &alteracoes)
{
    using E = ResultadoGravaSenhas::Estado;
    using T = AlteracaoSenha::Tipo;
    ResultadoGravaSenhas r;
    Banco b;
    if (!AbreSenhas(b))
        return r;
    // Counted beforehand so that a missing row is reported as SemLinha instead of as an UPDATE
    // that failed.
    const auto existe = b.valor(QStringLiteral("SELECT count(*) FROM CDSEN WHERE CODIGO = ?"), {Linha});
    if (!existe)
        return r;
    if (existe->toInt() == 0) {
        r.estado = E::SemLinha;
        return r;
    }
    QStringList sets;
    QVariantList valores;
    // Walks the fixed column list and not the map's keys, so a foreign key never reaches the SQL.
    // A column absent from the map yields a default AlteracaoSenha, which is Mantem.
    for (const QString &coluna : ColunasDaJanelaSenhas()) {
        const AlteracaoSenha a = alteracoes.value(coluna);
        if (a.tipo == T::Mantem || (a.tipo == T::Remove && coluna == QLatin1String("A1")))
            continue;
        sets << coluna + QStringLiteral(" = ?");
        // QString("") is empty but not null; a null string would be bound as NULL, and the area
        // would then read as unavailable instead of free.
        valores << (a.tipo == T::Define ? HashSegredo(a.texto.toUpper()) : QString(""));
    }
    if (!sets.isEmpty()) {
        // The row code goes last because its placeholder is in the WHERE. With A2 defined and A3
        // removed, the statement sets "A2 = ?, A3 = ?" and the values are the hash, "" and "1".
        valores << Linha;
        auto q = b.consulta(QStringLiteral("UPDATE CDSEN SET %1 WHERE CODIGO = ?").arg(sets.join(QStringLiteral(", "))),
                            valores);
        if (!q || q->numRowsAffected() < 1)
            return r;
    }
    // Closed before LeSenhasGuardadas opens the same file for itself.
    b.fecha();
    const SenhasGuardadas g = LeSenhasGuardadas();
    r.estado = E::Gravado;
    r.definidas = g.definidas;
    return r;
}
