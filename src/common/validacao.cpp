/*
 * Checks the two modulo-11 digits that close a CPF or CNPJ, and strips accents from text. Both
 * checks turn the leading characters into numbers, compute the first digit, append it, compute the
 * second, and compare the pair with the end of the text. TiraAcentos is independent and works from
 * a table.
 */
#include "common/validacao.h"

#include "common/mensagens.h"

#include <QList>

#include <optional>

namespace {

// Os dígitos do trecho, ou nada (com a caixa do erro) quando algum não é dígito.
std::optional<QList<int>> Digitos(const QString &trecho, int esperados)
{
    QList<int> d;
    for (int i = 0; i < esperados; ++i) {
        // Past the end of a short text the null QChar fails the digit test, so missing positions
        // take the error path too.
        const QChar c = i < trecho.size() ? trecho.at(i) : QChar();
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            Mensagens::mostra(QStringLiteral("Tipos incompatíveis: \"%1\" não é um número.").arg(trecho));
            return std::nullopt;
        }
        d << c.digitValue();
    }
    return d;
}

// Needs at least as many weights as digits. 111444777 with weights 10 to 2 sums to 162, remainder
// 8, digit 3; remainders 0 and 1 give 0.
int DigitoVerificador(const QList<int> &digitos, const QList<int> &pesos)
{
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma += digitos[i] * pesos[i];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

QString Confere(const QString &texto, QList<int> digitos, const QList<int> &pesos1, const QList<int> &pesos2)
{
    const int d1 = DigitoVerificador(digitos, pesos1);
    // The second digit is computed over the first as well, hence the longer pesos2.
    digitos << d1;
    const int d2 = DigitoVerificador(digitos, pesos2);
    return texto.right(2) == QString::number(d1) + QString::number(d2) ? QStringLiteral("True")
                                                                         : QStringLiteral("False");
}

}

QString ValidaCPF(const QString &cpf)
{
    const auto numero = Digitos(cpf.left(9), 9);
    if (!numero)
        return {};
    return Confere(cpf, *numero, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

QString ValidaCNPJ(const QString &cnpj)
{
    // Base nos 8 primeiros caracteres, filial nos 4 que terminam três antes do fim;
    // a barra e o hífen da máscara não são olhados.
    const auto base = Digitos(cnpj.left(8), 8);
    if (!base)
        return {};
    // In "12345678/0001-95" (16 characters) this takes "0001" from index 9; a text under 7
    // characters fails in Digitos.
    const auto filial = Digitos(cnpj.size() >= 7 ? cnpj.mid(cnpj.size() - 7, 4) : QString(), 4);
    if (!filial)
        return {};
    return Confere(cnpj, *base + *filial, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                   {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

QString TiraAcentos(const QString &texto)
{
    // Índice: código Windows-1252 (igual ao Unicode de 192 a 255) menos 192.
    static const char16_t semAcento[64] = {
        u'A', u'A', u'A', u'A', u'A', u'A', 0,    u'C', u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I',
        0,    u'N', u'O', u'O', u'O', u'O', u'O', 0,    0,    u'U', u'U', u'U', u'U', 0,    0,    0,
        u'a', u'a', u'a', u'a', u'a', u'a', 0,    u'c', u'e', u'e', u'e', u'e', u'i', u'i', u'i', u'i',
        0,    u'n', u'o', u'o', u'o', u'o', u'o', 0,    0,    u'u', u'u', u'u', u'u', 0,    0,    0,
    };
    QString r = texto;
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        // A zero in the table keeps the character; 'ã' (227) reads entry 35, 'a'.
        if (u >= 192 && u <= 255 && semAcento[u - 192])
            c = QChar(semAcento[u - 192]);
    }
    return r;
}
