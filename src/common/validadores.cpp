#include "common/validadores.h"

#include "common/formatos.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

constexpr CodigoTecla Backspace = 8;
constexpr CodigoTecla Virgula = u',';

// Caractere de controle: o que não se imprime e a impressora bruta obedeceria.
bool Controle(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

bool DigitoAscii(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// O texto que entra de uma vez, como os tratadores de tecla da caixa o deixariam: um
// caractere de cada vez, como digitado.
QString PelosTratadores(const QList<TratadorTecla> &tratadores, const QString &texto)
{
    QString tomado;
    tomado.reserve(texto.size());
    for (const QChar c : texto) {
        CodigoTecla codigo = c.unicode();
        for (const TratadorTecla &t : tratadores)
            t(codigo);
        if (codigo != 0)
            tomado += QChar(codigo);
    }
    return tomado;
}

// O validador de uma caixa de uma linha que toma o que entrou de uma vez (colado, solto, do
// método de entrada) pela regra da caixa ('toma'). O que entrou vai do primeiro caractere que
// difere do texto de antes até o cursor; o resto já estava lá. Nenhuma metade de caractere
// fica (o limite do Qt corta o colado em unidades de 16 bits), e na caixa com máscara os
// dígitos de outra escrita viram os seus valores: a máscara aceita qualquer dígito Unicode.
class ValidadorDeEntrada : public QValidator {
public:
    explicit ValidadorDeEntrada(QLineEdit *linha) : QValidator(linha), linha_(linha), anterior_(linha->text())
    {
        connect(linha, &QLineEdit::textChanged, this, [this](const QString &t) { anterior_ = t; });
        // O texto trocado aqui volta à caixa por um setText, que a dá por não editada; ela foi.
        connect(linha, &QLineEdit::textEdited, this, [this] {
            if (std::exchange(trocou_, false))
                linha_->setModified(true);
        });
    }

    State validate(QString &texto, int &pos) const override
    {
        if (!linha_->inputMask().isEmpty()) {
            for (QChar &c : texto)
                if (c.unicode() >= 128 && c.isDigit())
                    c = QChar(u'0' + c.digitValue());
            return Acceptable;
        }
        // O setText do programa desfaz a marca de editada: o texto do programa fica como está.
        if (!linha_->isModified())
            return confere(texto);
        qsizetype fim = pos;
        if (fim < 0 || fim > texto.size() || texto.size() - fim > anterior_.size()
            || !anterior_.endsWith(QStringView(texto).sliced(fim)))
            fim = texto.size();
        const qsizetype limite = std::min(fim, anterior_.size() - (texto.size() - fim));
        qsizetype inicio = 0;
        while (inicio < limite && anterior_.at(inicio) == texto.at(inicio))
            ++inicio;
        const QStringView entrou = QStringView(texto).sliced(inicio, fim - inicio);
        const QString tomado = SemMetadeDeCaractere(
            toma(entrou, QStringView(texto).first(inicio), QStringView(texto).sliced(fim)));
        if (tomado != entrou) {
            texto = texto.left(inicio) + tomado + texto.mid(fim);
            pos = int(inicio + tomado.size());
            trocou_ = true;
        }
        return confere(texto);
    }

protected:
    // O que a caixa toma do que entrou entre 'antes' e 'depois'.
    virtual QString toma(QStringView entrou, QStringView antes, QStringView depois) const = 0;
    virtual State confere(QString &) const { return Acceptable; }

    QLineEdit *linha_;

private:
    QString anterior_;
    mutable bool trocou_ = false;
};

// O texto de um campo de valor, venha da tecla, do colar, do arrastar ou do método de
// entrada: o que entra passa pela regra da tecla (FiltraValor), um caractere de cada vez, e
// o resto sai: brancos, quebras de linha, "R$", o sinal. O ponto colado antes da vírgula é o
// do milhar e fica. O limite de cada campo é conferido quando o valor é lido, com a mensagem.
class ValidadorValor : public ValidadorDeEntrada {
public:
    using ValidadorDeEntrada::ValidadorDeEntrada;

protected:
    QString toma(QStringView entrou, QStringView antes, QStringView depois) const override
    {
        bool virgulaAntes = antes.contains(u',');
        bool virgula = virgulaAntes || depois.contains(u',');
        QString tomado;
        for (QChar c : entrou) {
            if (c.unicode() >= 128 && c.isDigit())
                c = QChar(u'0' + c.digitValue());
            if (DigitoAscii(c) || (c == QLatin1Char('.') && !virgulaAntes))
                tomado += c;
            else if (c == QLatin1Char(',') && !virgula) {
                tomado += c;
                virgula = virgulaAntes = true;
            }
        }
        return tomado;
    }

    State confere(QString &texto) const override
    {
        if (!TextoDeValor(texto))
            return Invalid;
        // Um ponto só, sem vírgula e fora do milhar ("12.50"), é a vírgula, como na tecla.
        if (!texto.contains(QLatin1Char(',')) && texto.count(QLatin1Char('.')) == 1 && !LeValor(texto))
            texto.replace(QLatin1Char('.'), QLatin1Char(','));
        return LeValor(texto) || texto.isEmpty() ? Acceptable : Intermediate;
    }
};

// A caixa de uma linha toma o que entra de uma vez (colado, solto, do método de entrada)
// como a digitação o tomaria: limpo (LimpaTextoColado) e pelos tratadores de tecla dela; nada
// se perde inteiro por uma quebra de linha no fim. O texto que o programa põe fica como está.
class ValidadorTextoLivre : public ValidadorDeEntrada {
public:
    using ValidadorDeEntrada::ValidadorDeEntrada;

protected:
    QString toma(QStringView entrou, QStringView, QStringView) const override
    {
        const QList<TratadorTecla> *tratadores = TratadoresDoCampo(linha_);
        const bool pelosTratadores = tratadores && !DigitandoNoCampo(linha_);
        const QString texto = entrou.toString();
        if (!pelosTratadores && !TemControle(texto, false))
            return texto;
        const QString limpo = LimpaTextoColado(texto, false);
        return pelosTratadores ? PelosTratadores(*tratadores, limpo) : limpo;
    }
};

// O texto limpo do trecho de uma caixa de várias linhas, como LimpaTextoColado (o trecho vem
// do cursor, com U+2029 nas quebras de parágrafo, que ficam).
QString LimpaTrecho(const QString &trecho)
{
    QString limpo;
    limpo.reserve(trecho.size());
    for (const QChar c : trecho) {
        if (c == QLatin1Char('\t'))
            limpo += QLatin1Char(' ');
        else if (!Controle(c) || c == QLatin1Char('\n'))
            limpo += c;
    }
    return limpo;
}

// Limpa numa caixa de várias linhas o que entrou (colado ou arrastado), como LimpaTextoColado;
// as quebras de linha ficam. Uma troca só, de todo o trecho: trocar caractere a caractere
// refaria o parágrafo a cada troca, e uma linha de milhares de tabulações levaria minutos.
void LimpaDocumento(QTextDocument *documento, int inicio, int quantos)
{
    if (quantos <= 0)
        return;
    QTextCursor cursor(documento);
    cursor.setPosition(inicio);
    cursor.setPosition(std::min(inicio + quantos, documento->characterCount() - 1), QTextCursor::KeepAnchor);
    const QString trecho = cursor.selectedText();
    const QString limpo = LimpaTrecho(trecho);
    if (limpo != trecho)
        cursor.insertText(limpo);
}

void ProtegeDocumento(QObject *caixa, QTextDocument *documento)
{
    if (caixa->property("textoLivre").toBool())
        return;
    caixa->setProperty("textoLivre", true);
    QObject::connect(documento, &QTextDocument::contentsChange, caixa,
                     [documento](int inicio, int, int quantos) {
                         // A limpeza também muda o documento: sem reentrar.
                         static bool limpando = false;
                         if (limpando)
                             return;
                         limpando = true;
                         LimpaDocumento(documento, inicio, quantos);
                         limpando = false;
                     });
}
}

QString LimpaTextoColado(const QString &texto, bool variasLinhas)
{
    const auto quebra = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    const auto branco = [&](QChar c) { return c == QLatin1Char('\t') || (!variasLinhas && quebra(c)); };
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // CR LF é uma quebra só.
        if (!variasLinhas && c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (!Controle(c) || branco(c) || quebra(c))
            limpo += c;
    }
    if (!variasLinhas) {
        qsizetype a = 0, b = limpo.size();
        while (a < b && branco(limpo.at(a)))
            ++a;
        while (b > a && branco(limpo.at(b - 1)))
            --b;
        limpo = limpo.mid(a, b - a);
    }
    for (QChar &c : limpo)
        if (branco(c))
            c = QLatin1Char(' ');
    return limpo;
}

QString SemMetadeDeCaractere(QStringView texto)
{
    QString inteiro;
    inteiro.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            inteiro += c;
            inteiro += texto.at(++i);
        } else if (!c.isSurrogate())
            inteiro += c;
    }
    return inteiro;
}

QString CortaNoLimite(const QString &texto, qsizetype limite)
{
    if (texto.size() <= limite)
        return texto;
    if (limite <= 0)
        return QString();
    // O limite das caixas e das colunas conta unidades de 16 bits; o corte fica no fim do
    // último caractere inteiro (uma letra com o seu acento, um emoji) que cabe.
    QTextBoundaryFinder fronteiras(QTextBoundaryFinder::Grapheme, texto);
    fronteiras.setPosition(limite);
    if (!fronteiras.isAtBoundary())
        fronteiras.toPreviousBoundary();
    return texto.left(std::max<qsizetype>(fronteiras.position(), 0));
}

bool TemControle(const QString &texto, bool quebrasPassam)
{
    for (const QChar c : texto)
        if (Controle(c) && !(quebrasPassam && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))))
            return true;
    return false;
}

bool TextoDeValor(const QString &texto)
{
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula != texto.lastIndexOf(QLatin1Char(',')))
        return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (c == QLatin1Char(',') || (c == QLatin1Char('.') && (virgula < 0 || i < virgula)))
            continue;
        return false;
    }
    return true;
}

QString TextoRecusaDoCampo(const QString &aviso, const QString &nome, const QString &texto)
{
    return QStringLiteral("%1 Campo [%2]: %3").arg(aviso, nome, texto.trimmed());
}

QString TextoValorInvalido(const QString &nome, const QString &texto)
{
    return TextoRecusaDoCampo(QStringLiteral("Valor inválido."), nome, texto);
}

void ProtegeTextoLivre(QWidget *caixa)
{
    if (auto *linha = qobject_cast<QLineEdit *>(caixa)) {
        if (!linha->validator())
            linha->setValidator(new ValidadorTextoLivre(linha));
    } else if (auto *texto = qobject_cast<QPlainTextEdit *>(caixa)) {
        ProtegeDocumento(texto, texto->document());
    } else if (auto *rico = qobject_cast<QTextEdit *>(caixa)) {
        ProtegeDocumento(rico, rico->document());
    }
}

CodigoTecla FiltraValor(const QString &texto, CodigoTecla &codigo)
{
    if (codigo >= u'0' && codigo <= u'9')
        return codigo;
    if (codigo == u'.' || codigo == Virgula) {
        codigo = texto.contains(QChar(Virgula)) ? 0 : Virgula;
        return codigo;
    }
    if (codigo == Backspace)
        return codigo;
    codigo = 0;
    return codigo;
}

CodigoTecla FiltraDigito(CodigoTecla &codigo)
{
    const QChar c(codigo);
    if (c.unicode() >= 128 && c.isDigit())
        codigo = CodigoTecla(u'0' + c.digitValue());
    else if (!DigitoAscii(c) && codigo != Backspace)
        codigo = 0;
    return codigo;
}

void InstalaValidadorValor(QLineEdit *campo) { campo->setValidator(new ValidadorValor(campo)); }

void InstalaFiltroValor(QLineEdit *campo)
{
    InstalaValidadorValor(campo);
    AoDigitar(campo, [campo](CodigoTecla &c) {
        EnterTab(campo, c);
        FiltraValor(campo->text(), c);
    });
}
