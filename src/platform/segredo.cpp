/*
 * Derives salted hashes from secrets and verifies typed text against them. The stored text has
 * four fields joined by dollar signs: prefix, iteration count, salt and key, the last two in
 * Base64. Verification repeats the derivation with the stored salt and count, then compares the
 * keys.
 */
#include "platform/segredo.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString Prefixo = QStringLiteral("pbkdf2-sha256");
constexpr int Iteracoes = 20000;
constexpr int Tamanho = 32;

QByteArray Deriva(const QString &texto, const QByteArray &sal, int iteracoes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, texto.toUtf8(), sal,
                                              iteracoes, Tamanho);
}

bool IguaisTempoConstante(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char dif = 0;
    // Differences accumulate without an early exit, so the time does not reveal where the first
    // mismatch lies.
    for (qsizetype i = 0; i < a.size(); ++i)
        dif |= static_cast<unsigned char>(a[i] ^ b[i]);
    return dif == 0;
}
}

QString HashSegredo(const QString &texto)
{
    QByteArray sal(16, Qt::Uninitialized);
    // Filled as four 32-bit words, so the salt length must stay a multiple of four.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), sal.size() / 4);
    const QByteArray chave = Deriva(texto, sal, Iteracoes);
    return QStringList{Prefixo, QString::number(Iteracoes), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(chave.toBase64())}
        .join(QLatin1Char('$'));
}

bool PareceHash(const QString &guardado)
{
    const QStringList p = guardado.split(QLatin1Char('$'));
    // Looks only at the field count and prefix; the other fields are not examined.
    return p.size() == 4 && p[0] == Prefixo;
}

bool ConfereSegredo(const QString &texto, const QString &hashGuardado)
{
    const QStringList p = hashGuardado.split(QLatin1Char('$'));
    if (p.size() != 4 || p[0] != Prefixo)
        return false;
    bool ok = false;
    // Using the stored count keeps existing hashes verifiable if Iteracoes changes.
    const int iteracoes = p[1].toInt(&ok);
    if (!ok || iteracoes <= 0)
        return false;
    const QByteArray sal = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(p[3].toLatin1());
    return IguaisTempoConstante(Deriva(texto, sal, iteracoes), esperado);
}
