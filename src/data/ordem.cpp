#include "data/ordem.h"

#include "data/banco.h"

namespace {

// De À (192) a ÿ (255): a minúscula sem acento que a colação compara; æ, ð, ×, ø, þ, ß e
// ÷ ficam como são.
const QString SemAcentoLatin1 = QStringLiteral("aaaaaaæceeeeiiiiðnooooo×øuuuuyþßaaaaaaæceeeeiiiiðnooooo÷øuuuuyþy");

// Quantos caracteres do começo a chave dobra: o bastante para que uma chave junte poucas
// linhas, também quando muitas descrições começam pela mesma palavra.
constexpr int CaracteresDaChave = 8;

// A chave a partir do caractere 'n': o peso dele e a dos seguintes. Um caractere fora do
// Latin-1 (e µ, que a colação dobra para fora dele) encerra a chave: a colação compara dali
// em diante o texto inteiro dobrado, e o que vem depois não conta antes dele.
QString ChaveDesde(const QString &coluna, int n)
{
    if (n > CaracteresDaChave)
        return QStringLiteral("''");
    const QString c = QStringLiteral("substr(%1, %2, 1)").arg(coluna).arg(n);
    const QString u = QStringLiteral("unicode(%1)").arg(c);
    return QStringLiteral("CASE WHEN %1 IS NULL OR %1 = 0 THEN '' WHEN %1 > 255 OR %1 = 181 THEN char(256) "
                          "ELSE (CASE WHEN %1 BETWEEN 65 AND 90 THEN char(%1 + 32) WHEN %1 < 192 THEN %2 "
                          "ELSE substr('%3', %1 - 191, 1) END) || (%4) END")
        .arg(u, c, SemAcentoLatin1, ChaveDesde(coluna, n + 1));
}

}

QString ChaveDaOrdem(const QString &coluna) { return QLatin1Char('(') + ChaveDesde(coluna, 1) + QLatin1Char(')'); }

QString OrdemIgnorandoCaixa(const QString &coluna)
{
    return ChaveDaOrdem(coluna) + QStringLiteral(", ") + coluna + QStringLiteral(" COLLATE ") + QLatin1String(Colacao);
}
