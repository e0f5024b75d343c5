#include "settlement/liquidacao.h"

#include "common/campos.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QHash>
#include <QList>

namespace {

// Uma coluna a regravar; sem valor, a coluna fica como está (uma data que a caixa não
// tem, como a de uma conta gravada sem emissão).
struct Coluna {
    const char *nome;
    std::optional<QVariant> valor;
};

Coluna Texto(const char *nome, const QString &texto) { return {nome, QVariant(texto)}; }

Coluna Data(const char *nome, const QString &texto)
{
    const QDate d = LeDataBr(texto.trimmed());
    return {nome, d.isValid() ? std::optional<QVariant>(DataParaBanco(d)) : std::nullopt};
}

// Caixa de dinheiro vazia vale 0,00; texto que não é número não se grava.
std::optional<Moeda> Dinheiro(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Moeda();
    return LeValor(texto);
}

Coluna Valor(const char *nome, const QString &texto)
{
    const auto v = Dinheiro(texto);
    return {nome, v ? std::optional<QVariant>(ValorParaBanco(*v)) : std::nullopt};
}

Coluna Dias(const char *nome, const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return {nome, ok ? std::optional<QVariant>(n) : std::nullopt};
}

ResultadoConta Recusa(const QString &mensagem, const QString &campo, const QString &titulo = {})
{
    ResultadoConta r;
    r.estado = ResultadoConta::Estado::Recusado;
    r.mensagem = mensagem;
    r.campo = campo;
    r.titulo = titulo;
    return r;
}

ResultadoConta Falha()
{
    ResultadoConta r;
    r.estado = ResultadoConta::Estado::Falhou;
    r.mensagem = MensagemNaoRealizada();
    return r;
}

ResultadoConta NaoEncontrada()
{
    ResultadoConta r;
    r.estado = ResultadoConta::Estado::NaoEncontrada;
    return r;
}

// A faixa de cada campo de dinheiro da baixa. O valor da conta e o pago podem ser negativos
// (a conta que a carteira grava quando o cliente paga além do saldo), e os juros também
// (a conta paga antes do vencimento, com taxa); os juros por dia são percentual.
Faixa FaixaDoCampo(const QString &campo)
{
    return campo == QLatin1String("G2") ? FaixaPercentual : FaixaValorComSinal;
}

// A legenda que a janela mostra junto de cada campo de dinheiro: a recusa o nomeia.
QString LegendaDoCampo(const QString &campo)
{
    static const QHash<QString, QString> legendas = {{QStringLiteral("D5"), QStringLiteral("VALOR")},
                                                     {QStringLiteral("VP"), QStringLiteral("VLR. OPERAÇÃO")},
                                                     {QStringLiteral("G2"), QStringLiteral("JUROS P/ DIA")},
                                                     {QStringLiteral("G3"), QStringLiteral("VALOR JUROS")}};
    return legendas.value(campo, campo);
}

// As duas conferências da baixa e da alteração, e o dinheiro que vai ser gravado: um
// valor que não se lê não é dado por gravado. O valor que a carga pôs em D5 e VP, se
// ninguém o mudou, passa como a conta o guarda.
std::optional<ResultadoConta> Confere(const TelaConta &t, const QList<QPair<QString, QString>> &valores)
{
    if (t.D1.isEmpty())
        return Recusa(QStringLiteral("O campo [Operação], não pode ficar em branco."), QStringLiteral("D1"));
    if (t.D6.isEmpty())
        return Recusa(QStringLiteral("O campo [Histórico], não pode ficar em branco."), QStringLiteral("D6"));
    for (const auto &[campo, texto] : valores) {
        const bool daConta = campo == QLatin1String("D5") || campo == QLatin1String("VP");
        if (!Dinheiro(texto)
            || (!texto.trimmed().isEmpty() && !LeNaFaixa(texto, FaixaDoCampo(campo), daConta ? t.lido : QString())))
            return Recusa(TextoValorInvalido(LegendaDoCampo(campo), texto), campo, QStringLiteral("Verifique"));
    }
    return std::nullopt;
}

QList<Coluna> ColunasDaConta(const TelaConta &t)
{
    return {Texto("D1", t.D1), Data("D2", t.D2), Data("D3", t.D3), Texto("D4", t.D4), Valor("D5", t.D5),
            Texto("D6", t.D6), Texto("D7", t.D7), Texto("D8", t.D8), Texto("D9", t.D9)};
}

// Regrava a conta do código; o número de contas regravadas, ou nada em erro.
// Os códigos são só dígitos: a comparação exata usa o índice.
std::optional<int> Regrava(Banco &b, const QString &codigo, const QList<Coluna> &colunas)
{
    QStringList atribuicoes;
    QVariantList valores;
    for (const Coluna &c : colunas) {
        if (!c.valor)
            continue;
        atribuicoes << QStringLiteral("\"%1\" = ?").arg(QLatin1String(c.nome));
        valores << *c.valor;
    }
    valores << codigo;
    auto q = b.consulta(QStringLiteral("UPDATE Cada SET %1 WHERE CODIGO = ?").arg(atribuicoes.join(QStringLiteral(", "))),
                        valores);
    if (!q)
        return std::nullopt;
    return q->numRowsAffected();
}

QString TextoDeDouble(double x)
{
    QString t = QString::number(x, 'f', 10);
    while (t.contains(QLatin1Char('.')) && t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

}

Busca<ContaCarregada> CarregaConta(const QString &codigo, const QDate &hoje)
{
    Banco b = AbreArquivo(Arquivo::Contas);
    return BuscaPrimeiraLinha(b,
                              QStringLiteral("SELECT CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX FROM Cada "
                                             "WHERE CODIGO = ? ORDER BY rowid LIMIT 1"),
                              {codigo}, [&hoje](const QSqlQuery &q) {
                                  ContaCarregada c;
                                  c.CODIGO = TextoDoBanco(q.value(0));
                                  c.D1 = TextoDoBanco(q.value(1));
                                  c.D2 = DataBr(DataDoBanco(q.value(2)));
                                  const QDate vencimento = DataDoBanco(q.value(3));
                                  c.D3 = DataBr(vencimento);
                                  c.D4 = TextoDoBanco(q.value(4));
                                  const auto valor = ValorDoBanco(q.value(5));
                                  c.D5 = valor ? FormataNumero(*valor) : QString();
                                  c.D6 = TextoDoBanco(q.value(6));
                                  c.D7 = TextoDoBanco(q.value(7));
                                  c.D8 = TextoDoBanco(q.value(8));
                                  c.D9 = TextoDoBanco(q.value(9));
                                  c.VP = c.D5;
                                  c.baixada = TextoDoBanco(q.value(10)) == QLatin1String("F");
                                  // Sem vencimento não há atraso.
                                  c.G1 = QString::number(vencimento.isValid() ? vencimento.daysTo(hoje) : 0);
                                  return c;
                              });
}

Juros CalculaJuros(const QString &G1, const QString &G2, const QString &VP, const QString &G3)
{
    Juros j{G2.trimmed().isEmpty() ? QStringLiteral("0,00") : G2, G3, VP};
    const auto dias = LeValor(G1);
    const auto taxa = LeValor(j.G2);
    const auto pago = LeValor(VP);
    if (dias && taxa && pago)
        j.G3 = TextoDeDouble(dias->paraDouble() * taxa->paraDouble() * pago->paraDouble() / 100.0);
    const auto juros = LeValor(j.G3);
    // Uma soma fora da faixa deixa o valor pago como está, e a baixa o recusa.
    if (pago && juros && (*pago + *juros).valida())
        j.VP = FormataNumero(*pago + *juros);
    return j;
}

ResultadoConta BaixaConta(const TelaConta &t, const QDate &hoje)
{
    if (auto r = Confere(t, {{QStringLiteral("D5"), t.D5},
                             {QStringLiteral("VP"), t.VP},
                             {QStringLiteral("G2"), t.G2},
                             {QStringLiteral("G3"), t.G3}}))
        return *r;
    // Só "Pagar" e "Receber", exatamente assim, lançam no caixa.
    QString operacao;
    if (t.D1 == QLatin1String("Pagar"))
        operacao = QStringLiteral("Débito");
    else if (t.D1 == QLatin1String("Receber"))
        operacao = QStringLiteral("Crédito");

    Banco b = AbreArquivo(Arquivo::Contas);
    if (!b.aberto() || (!operacao.isEmpty() && !b.anexa(Arquivo::Caixa, "caixa")))
        return Falha();
    Transacao tr(b);
    if (!tr.iniciada())
        return Falha();
    // Uma conta baixada não se baixa de novo: o pagamento e o caixa já foram gravados.
    auto situacao = b.consulta(QStringLiteral("SELECT BX FROM Cada WHERE CODIGO = ? ORDER BY rowid LIMIT 1"), {t.NN});
    if (!situacao)
        return Falha();
    if (!situacao->next())
        return b.leuTudo(*situacao) ? NaoEncontrada() : Falha();
    if (TextoDoBanco(situacao->value(0)) == QLatin1String("F"))
        return Recusa(QStringLiteral("Esta conta já foi baixada."), QString());
    situacao.reset();
    QList<Coluna> colunas = ColunasDaConta(t);
    colunas << Texto("BX", QStringLiteral("F")) << Valor("VP", t.VP) << Texto("DVP", t.DVP) << Dias("G1", t.G1)
            << Valor("G2", t.G2) << Valor("G3", t.G3) << Data("PG", t.PG);
    const auto regravadas = Regrava(b, t.NN, colunas);
    if (!regravadas)
        return Falha();
    if (*regravadas == 0)
        return NaoEncontrada();

    ResultadoConta r;
    if (!operacao.isEmpty()) {
        const auto codigo = ProximoCodigo(b, Arquivo::Caixa, "caixa");
        if (!codigo)
            return Falha();
        if (!b.executa(QStringLiteral("INSERT INTO caixa.Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {*codigo, DataParaBanco(hoje), operacao, t.D4, t.D7, ValorParaBanco(*Dinheiro(t.VP)),
                        t.D6 + QStringLiteral(" (*) "), t.D8}))
            return Falha();
        r.codigoCaixa = *codigo;
    }
    if (!tr.confirma())
        return Falha();
    return r;
}

ResultadoConta AlteraConta(const TelaConta &t)
{
    if (auto r = Confere(t, {{QStringLiteral("D5"), t.D5}}))
        return *r;
    Banco b = AbreArquivo(Arquivo::Contas);
    const auto regravadas = Regrava(b, t.NN, ColunasDaConta(t));
    if (!regravadas)
        return Falha();
    if (*regravadas == 0)
        return NaoEncontrada();
    return {};
}

ResultadoConta ApagaConta(const QString &codigo)
{
    Banco b = AbreArquivo(Arquivo::Contas);
    auto q = b.consulta(QStringLiteral("DELETE FROM Cada WHERE CODIGO = ?"), {codigo});
    if (!q)
        return Falha();
    if (q->numRowsAffected() == 0)
        return NaoEncontrada();
    return {};
}

QStringList NomesDaLista(const char *arquivo)
{
    QStringList nomes;
    Banco b = AbreArquivo(arquivo);
    auto q = b.consulta(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE %1, rowid").arg(QLatin1String(Colacao)));
    if (!q)
        return nomes;
    while (q->next())
        nomes << TextoDoBanco(q->value(0));
    return nomes;
}
