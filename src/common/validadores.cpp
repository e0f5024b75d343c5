#include "common/validadores.h"

#include "common/formatos.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

constexpr CodigoTecla Backspace = 8;
constexpr CodigoTecla Virgula = u',';

// O texto de um campo de valor, venha da tecla, do colar, do arrastar ou do método de
// entrada: só dígitos, pontos de milhar e uma vírgula, como a tecla deixa. O limite
// de cada campo é conferido quando o valor é lido, com a mensagem.
class ValidadorValor : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &texto, int &) const override
    {
        // Num campo com máscara (uma data) quem filtra é a máscara.
        if (const auto *campo = qobject_cast<const QLineEdit *>(parent()); campo && !campo->inputMask().isEmpty())
            return Acceptable;
        if (!TextoDeValor(texto))
            return Invalid;
        // Um ponto só, sem vírgula e fora do milhar ("12.50"), é a vírgula, como na tecla.
        if (!texto.contains(QLatin1Char(',')) && texto.count(QLatin1Char('.')) == 1 && !LeValor(texto))
            texto.replace(QLatin1Char('.'), QLatin1Char(','));
        return LeValor(texto) || texto.isEmpty() ? Acceptable : Intermediate;
    }
};

// Caractere de controle: o que não se imprime e a impressora bruta obedeceria.
bool Controle(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// O texto que entra de uma vez, como os tratadores de tecla da caixa o deixariam: um
// caractere de cada vez, como digitado.
QString PelosTratadores(const QList<TratadorTecla> &tratadores, const QString &texto)
{
    QString tomado;
    for (const QChar c : texto) {
        CodigoTecla codigo = c.unicode();
        for (const TratadorTecla &t : tratadores)
            t(codigo);
        if (codigo != 0)
            tomado += QChar(codigo);
    }
    return tomado;
}

// A caixa de uma linha toma o que entra de uma vez (colado, solto, do método de entrada)
// como a digitação o tomaria: limpo (LimpaTextoColado) e pelos tratadores de tecla dela; nada
// se perde inteiro por uma quebra de linha no fim. O texto que o programa põe fica como está.
class ValidadorTextoLivre : public QValidator {
public:
    explicit ValidadorTextoLivre(QLineEdit *linha) : QValidator(linha), linha_(linha), anterior_(linha->text())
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
        // O setText do programa desfaz a marca de editada; numa caixa com máscara quem filtra
        // é a máscara.
        if (!linha_->isModified() || !linha_->inputMask().isEmpty())
            return Acceptable;
        const QList<TratadorTecla> *tratadores = TratadoresDoCampo(linha_);
        const bool pelosTratadores = tratadores && !DigitandoNoCampo(linha_);
        if (!pelosTratadores && !TemControle(texto, false))
            return Acceptable;
        // O que entrou vai até o cursor; o que o segue já estava lá. Sem isso (um arrasto
        // dentro da própria caixa), toma-se o texto todo.
        qsizetype fim = pos;
        if (fim < 0 || fim > texto.size() || texto.size() - fim > anterior_.size()
            || !anterior_.endsWith(QStringView(texto).sliced(fim)))
            fim = texto.size();
        const qsizetype limite = std::min(fim, anterior_.size() - (texto.size() - fim));
        qsizetype inicio = 0;
        while (inicio < limite && anterior_.at(inicio) == texto.at(inicio))
            ++inicio;
        const QString entrou = texto.mid(inicio, fim - inicio);
        QString tomado = LimpaTextoColado(entrou, false);
        if (pelosTratadores)
            tomado = PelosTratadores(*tratadores, tomado);
        if (tomado == entrou)
            return Acceptable;
        texto = texto.left(inicio) + tomado + texto.mid(fim);
        pos = int(inicio + tomado.size());
        trocou_ = true;
        return Acceptable;
    }

private:
    QLineEdit *linha_;
    QString anterior_;
    mutable bool trocou_ = false;
};


// Limpa numa caixa de várias linhas o que entrou (colado ou arrastado), como LimpaTextoColado;
// as quebras de linha ficam.
void LimpaDocumento(QTextDocument *documento, int inicio, int quantos)
{
    if (quantos <= 0)
        return;
    QTextCursor cursor(documento);
    for (int p = inicio + quantos - 1; p >= inicio; --p) {
        const QChar c = documento->characterAt(p);
        if (!Controle(c) || c == QLatin1Char('\n'))
            continue;
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        const QString fica = LimpaTextoColado(QString(c), true);
        if (fica.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(fica);
    }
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

void InstalaValidadorValor(QLineEdit *campo) { campo->setValidator(new ValidadorValor(campo)); }

void InstalaFiltroValor(QLineEdit *campo)
{
    InstalaValidadorValor(campo);
    AoDigitar(campo, [campo](CodigoTecla &c) {
        EnterTab(campo, c);
        FiltraValor(campo->text(), c);
    });
}
