/*
 * Decides what a document or date box does when it is left, working on the digits typed. Document
 * length is tested first, so the check-digit functions only see complete numbers.
 */
#include "registers/conferencias.h"

#include "common/formatos.h"
#include "common/validacao.h"

SaidaDocumento ConfereCPF(const QString &digitos)
{
    if (digitos.size() != 11)
        return SaidaDocumento::EsvaziaEPassa;
    if (ValidaCPF(digitos) == QLatin1String("False"))
        return SaidaDocumento::EsvaziaEVolta;
    return SaidaDocumento::Mantem;
}

SaidaDocumento ConfereCNPJ(const QString &digitos)
{
    if (digitos.size() != 14)
        return SaidaDocumento::EsvaziaEPassa;
    // For instance, 12345678000195 is checked as 12345678/0001-95.
    const QString mascarado =
        digitos.left(8) + QLatin1Char('/') + digitos.mid(8, 4) + QLatin1Char('-') + digitos.right(2);
    const QString r = ValidaCNPJ(mascarado);
    if (r == QLatin1String("True"))
        return SaidaDocumento::Mantem;
    if (r == QLatin1String("False"))
        return SaidaDocumento::EsvaziaEVolta;
    // A reply that is neither True nor False is treated like an incomplete number.
    return SaidaDocumento::EsvaziaEPassa;
}

QString DataNascimentoAoSair(const QString &digitos)
{
    const auto texto = FormataData(digitos);
    // The formatted text must also read back as a real date, so 31022024 gives an empty result.
    if (!texto || !LeDataBr(*texto).isValid())
        return {};
    return *texto;
}

QString DataCadastroAoSair(const QString &digitos, const QDate &hoje)
{
    const QString d = DataNascimentoAoSair(digitos);
    return d.isEmpty() ? DataBr(hoje) : d;
}
