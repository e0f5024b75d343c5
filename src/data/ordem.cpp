#include "data/ordem.h"

#include "data/banco.h"

namespace {

// De À (192) a ÿ (255): a minúscula sem acento que a colação compara; æ, ð, ×, ø, þ, ß e
// ÷ ficam como são.
const QString SemAcentoLatin1 = QStringLiteral("aaaaaaæceeeeiiiiðnooooo×øuuuuyþßaaaaaaæceeeeiiiiðnooooo÷øuuuuyþy");

// O peso do caractere 'n' do texto: vazio depois do fim (e no NULL).
QString Peso(const QString &coluna, int n)
{
    const QString c = QStringLiteral("substr(%1, %2, 1)").arg(coluna).arg(n);
    const QString u = QStringLiteral("unicode(%1)").arg(c);
    // µ (181) a colação compara fora do Latin-1.
    return QStringLiteral("CASE WHEN %1 BETWEEN 65 AND 90 THEN char(%1 + 32) WHEN %1 < 192 AND %1 <> 181 THEN %2 "
                          "WHEN %1 BETWEEN 192 AND 255 THEN substr('%3', %1 - 191, 1) WHEN %1 > 0 THEN char(256) "
                          "ELSE '' END")
        .arg(u, c, SemAcentoLatin1);
}

}

QString ChaveDaOrdem(const QString &coluna)
{
    // Depois de um primeiro caractere fora do Latin-1 o segundo não conta: a colação compara
    // o primeiro inteiro antes dele.
    const QString u = QStringLiteral("unicode(substr(%1, 1, 1))").arg(coluna);
    return QStringLiteral("(CASE WHEN %1 > 255 OR %1 = 181 THEN char(256) ELSE %2 || %3 END)")
        .arg(u, Peso(coluna, 1), Peso(coluna, 2));
}

QString OrdemIgnorandoCaixa(const QString &coluna)
{
    return ChaveDaOrdem(coluna) + QStringLiteral(", ") + coluna + QStringLiteral(" COLLATE ") + QLatin1String(Colacao);
}
