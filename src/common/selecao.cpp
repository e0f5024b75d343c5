/*
 * Turns a report's selection formula into a parameterised WHERE clause, or refuses it with a
 * message. A tokenizer walks the text once, left to right, and TraduzSelecao pulls tokens from it
 * in a fixed cycle: operand, operator, operand, then either "and" or the end. Field names are
 * looked up in the table's schema and written as quoted identifiers, while literals leave the SQL
 * text as "?" and travel in a separate list. The nth "?" must therefore match the nth value, so
 * both are produced in the same order.
 */
#include "common/selecao.h"

#include "data/banco.h"
#include "data/esquema.h"
#include "data/moeda.h"

#include <QDate>

namespace {

enum class Tok { Campo, Numero, Texto, Data, Op, And, Fim, Erro };

// One lexical unit; tipo tells which other members are filled: tabela and campo for Campo, data
// for Data, texto for Numero, Texto and Op. The default Fim is what the reader returns at the end
// of the text.
struct Token {
    Tok tipo = Tok::Fim;
    QString texto;
    QString tabela, campo;
    QDate data;
};

// A successful read leaves i_ just past the token. After Erro the position may not have moved, so
// the caller has to stop at the first one instead of reading on.
class Leitor {
public:
    explicit Leitor(const QString &s) : s_(s) {}

    Token proximo()
    {
        pulaBrancos();
        Token t;
        if (i_ >= s_.size())
            return t;
        const QChar c = s_[i_];
        if (c == QLatin1Char('{'))
            return campo();
        // The sign or the point counts as a number only with a digit right after it: "-5" and ".5"
        // are read, "- 5" and "-.5" give Erro.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i_ + 1 < s_.size() && s_[i_ + 1].isDigit()))
            return numero();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return texto(c);
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            ++i_;
            // Joins "<=", ">=" and "<>" into one token; split in two, the second sign would arrive
            // where an operand is expected and the formula would be refused.
            if (i_ < s_.size() && (s_[i_] == QLatin1Char('=') || (c == QLatin1Char('<') && s_[i_] == QLatin1Char('>')))) {
                op += s_[i_];
                ++i_;
            }
            t.tipo = Tok::Op;
            t.texto = op;
            return t;
        }
        if (c.isLetter()) {
            const qsizetype ini = i_;
            while (i_ < s_.size() && s_[i_].isLetter())
                ++i_;
            const QString palavra = s_.mid(ini, i_ - ini);
            if (palavra.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0) {
                t.tipo = Tok::And;
                return t;
            }
            if (palavra.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
                return data();
        }
        t.tipo = Tok::Erro;
        return t;
    }

private:
    void pulaBrancos()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
    }

    Token campo()
    {
        Token t;
        const qsizetype fim = s_.indexOf(QLatin1Char('}'), i_);
        if (fim < 0) {
            t.tipo = Tok::Erro;
            return t;
        }
        const QString dentro = s_.mid(i_ + 1, fim - i_ - 1).trimmed();
        i_ = fim + 1;
        const qsizetype ponto = dentro.indexOf(QLatin1Char('.'));
        // Both sides of the first point need text: "{Campo}", "{.Campo}" and "{Tabela.}" are all
        // errors.
        if (ponto <= 0 || ponto == dentro.size() - 1) {
            t.tipo = Tok::Erro;
            return t;
        }
        t.tipo = Tok::Campo;
        t.tabela = dentro.left(ponto).trimmed();
        t.campo = dentro.mid(ponto + 1).trimmed();
        return t;
    }

    Token numero()
    {
        Token t;
        const qsizetype ini = i_;
        if (s_[i_] == QLatin1Char('-'))
            ++i_;
        while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == QLatin1Char('.')))
            ++i_;
        t.tipo = Tok::Numero;
        t.texto = s_.mid(ini, i_ - ini);
        return t;
    }

    Token texto(QChar aspas)
    {
        Token t;
        // The text ends at the next quote of the same kind, with no escape; the other kind may
        // appear inside, as in "d'agua".
        const qsizetype fim = s_.indexOf(aspas, i_ + 1);
        if (fim < 0) {
            t.tipo = Tok::Erro;
            return t;
        }
        t.tipo = Tok::Texto;
        t.texto = s_.mid(i_ + 1, fim - i_ - 1);
        i_ = fim + 1;
        return t;
    }

    // Date ( a , m , d )
    Token data()
    {
        Token t;
        // Starts as Erro so that each early return is a refusal; it becomes Data only once the
        // three parts form a real calendar date. Date(2024,2,30) stays an error.
        t.tipo = Tok::Erro;
        pulaBrancos();
        if (i_ >= s_.size() || s_[i_] != QLatin1Char('('))
            return t;
        const qsizetype fim = s_.indexOf(QLatin1Char(')'), i_);
        if (fim < 0)
            return t;
        const QStringList partes = s_.mid(i_ + 1, fim - i_ - 1).split(QLatin1Char(','));
        i_ = fim + 1;
        if (partes.size() != 3)
            return t;
        int n[3];
        for (int k = 0; k < 3; ++k) {
            bool ok = false;
            n[k] = partes[k].trimmed().toInt(&ok);
            if (!ok)
                return t;
        }
        t.data = QDate(n[0], n[1], n[2]);
        if (!t.data.isValid())
            return t;
        t.tipo = Tok::Data;
        return t;
    }

    QString s_;
    qsizetype i_ = 0;
};

// One side of a comparison. For a literal, sql stays empty and tipo means nothing: its type comes
// from the field on the other side.
struct Operando {
    bool ehCampo = false;
    QString sql;
    TipoColuna tipo = TipoColuna::Texto;
    Token token;
};

}

std::optional<SelecaoSql> TraduzSelecao(const QString &formula, const QString &arquivo, const QString &tabela,
                                        QString *erro)
{
    auto falha = [erro](const QString &m) -> std::optional<SelecaoSql> {
        if (erro)
            *erro = m;
        return std::nullopt;
    };
    SelecaoSql r;
    // A blank formula succeeds with an empty where, before the table is even looked up; nullopt is
    // kept for refusals.
    if (formula.trimmed().isEmpty())
        return r;
    const TabelaDef *def = ProcuraTabela(arquivo, tabela);
    if (!def)
        return falha(QStringLiteral("tabela desconhecida"));

    Leitor leitor(formula);
    QStringList condicoes;
    auto operando = [&](const Token &t, Operando &o) -> bool {
        o.token = t;
        if (t.tipo == Tok::Campo) {
            if (t.tabela.compare(QLatin1String(def->nome), Qt::CaseInsensitive) != 0)
                return false;
            for (const ColunaDef &c : def->colunas)
                if (t.campo.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) {
                    o.ehCampo = true;
                    o.tipo = c.tipo;
                    // The name comes from the schema, not from the formula, so what was typed
                    // never reaches the SQL as an identifier.
                    o.sql = QStringLiteral("\"%1\"").arg(QLatin1String(c.nome));
                    return true;
                }
            return false;
        }
        return t.tipo == Tok::Numero || t.tipo == Tok::Texto || t.tipo == Tok::Data;
    };
    // O valor de um literal convertido ao tipo da coluna com que é comparado.
    auto valor = [](const Token &t, TipoColuna tipo, QVariant &v) -> bool {
        switch (t.tipo) {
        case Tok::Numero: {
            bool ok = false;
            const double d = t.texto.toDouble(&ok);
            if (!ok)
                return false;
            if (tipo == TipoColuna::Valor)
                v = ValorParaBanco(Moeda::deDouble(d));
            else if (tipo == TipoColuna::Inteiro || tipo == TipoColuna::Id)
                v = qint64(d);
            else
                v = t.texto;
            return true;
        }
        case Tok::Texto:
            v = t.texto;
            return tipo == TipoColuna::Texto;
        case Tok::Data:
            v = DataParaBanco(t.data);
            return tipo == TipoColuna::Data;
        default:
            return false;
        }
    };

    for (;;) {
        Operando a, b;
        if (!operando(leitor.proximo(), a))
            return falha(QStringLiteral("fórmula de seleção inválida"));
        const Token op = leitor.proximo();
        if (op.tipo != Tok::Op)
            return falha(QStringLiteral("fórmula de seleção inválida"));
        if (!operando(leitor.proximo(), b))
            return falha(QStringLiteral("fórmula de seleção inválida"));
        // At least one side must be a field, since a literal takes its type from the opposite
        // column.
        if (!a.ehCampo && !b.ehCampo)
            return falha(QStringLiteral("fórmula de seleção inválida"));
        QString esquerda = a.sql, direita = b.sql;
        if (!a.ehCampo) {
            QVariant v;
            if (!valor(a.token, b.tipo, v))
                return falha(QStringLiteral("fórmula de seleção inválida"));
            // The left value is appended before the right one, matching the order of the "?"
            // marks.
            r.valores << v;
            esquerda = QStringLiteral("?");
        }
        if (!b.ehCampo) {
            QVariant v;
            if (!valor(b.token, a.tipo, v))
                return falha(QStringLiteral("fórmula de seleção inválida"));
            r.valores << v;
            direita = QStringLiteral("?");
        }
        // Texto compara como o motor de relatório: sem distinguir maiúsculas.
        const bool texto = (a.ehCampo ? a.tipo : b.tipo) == TipoColuna::Texto;
        // With A an integer column and B a date column, "{T.A} >= 5 and {T.B} = Date(2024,1,31)"
        // yields ("A" >= ?) and ("B" = ?), joined by AND, with two values.
        condicoes << QStringLiteral("(%1 %2 %3%4)")
                         .arg(esquerda, op.texto, direita,
                              texto ? QStringLiteral(" COLLATE ") + QLatin1String(Colacao) : QString());
        const Token seguinte = leitor.proximo();
        if (seguinte.tipo == Tok::Fim)
            break;
        // Two conditions without "and" between them are refused. A trailing "and" passes here, but
        // the next turn finds Fim instead of an operand and refuses it.
        if (seguinte.tipo != Tok::And)
            return falha(QStringLiteral("fórmula de seleção inválida"));
    }
    r.where = condicoes.join(QStringLiteral(" AND "));
    return r;
}
