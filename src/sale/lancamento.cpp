/*
 * Turns a code into a product and keeps the running sale in step as lines come and go. A typed
 * code or a chosen product is first resolved to a state, and the caller then passes the box texts
 * to the function that adds the line. Adding checks everything before it writes, so a refused line
 * leaves the sale as it was. The totals live in the sale as formatted text, read back, changed and
 * formatted again at each step.
 */
#include "sale/lancamento.h"

#include "common/formatos.h"

namespace {

// Refuses empty text, signs and spaces. Digits too many for an int still pass, but toInt then
// gives 0 and the range test in ResolveCodigo refuses it.
bool SoDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The caller chooses the state for a miss, because an unknown typed code leads to a question and
// an unknown scale label does not.
CodigoResolvido DaBusca(const ProdutoBuscado &b, CodigoResolvido::Estado seNaoAchou)
{
    CodigoResolvido r;
    switch (b.estado) {
    case ProdutoBuscado::Estado::Achado:
        r.estado = CodigoResolvido::Estado::Produto;
        r.produto = b.produto;
        break;
    case ProdutoBuscado::Estado::NaoAchado:
        r.estado = seNaoAchou;
        break;
    case ProdutoBuscado::Estado::Falhou:
        r.estado = CodigoResolvido::Estado::Falhou;
        break;
    }
    return r;
}

}

CodigoResolvido ResolveCodigo(const QString &codigo, const QString &digitosBalanca)
{
    if (!codigo.startsWith(QLatin1Char('2')))
        return DaBusca(BuscaProduto(ColunaBusca::A2, codigo), CodigoResolvido::Estado::SemCadastro);

    // Etiqueta de balança. Sem um número de dígitos válido o código vazio nunca é procurado.
    const int digitos = SoDigitos(digitosBalanca) ? digitosBalanca.toInt() : 0;
    if (digitos < 1 || digitos > 12)
        return {CodigoResolvido::Estado::EtiquetaSemProduto, {}, std::nullopt};
    // With digitosBalanca "5", the label 2001230012500 searches for product 20012 and gives the
    // quantity "01,250"; the last character is not used.
    CodigoResolvido r =
        DaBusca(BuscaProduto(ColunaBusca::A2, codigo.left(digitos)), CodigoResolvido::Estado::EtiquetaSemProduto);
    if (r.estado == CodigoResolvido::Estado::Produto) {
        // Quilos com três casas: caracteres 8 e 9, vírgula, caracteres 10 a 12.
        QString q = codigo.mid(7, 2) + QLatin1Char(',') + codigo.mid(9, 3);
        // A code of seven characters or fewer has no weight part, so only the comma is left and
        // the quantity becomes one.
        if (q == QLatin1String(","))
            q = QStringLiteral("1");
        r.quantidade = q;
    }
    return r;
}

CodigoResolvido ResolveEscolhido(const QString &codigoInterno)
{
    return DaBusca(BuscaProduto(ColunaBusca::A1, codigoInterno), CodigoResolvido::Estado::SemCadastro);
}

QString QuantidadeNaGrade(const QString &caixaQuantidade)
{
    if (caixaQuantidade == QLatin1String("1,000"))
        return QStringLiteral("1");
    const auto q = LeValor(caixaQuantidade);
    // Text that is not a number comes back unchanged.
    return q ? FormataQuantidade(*q) : caixaQuantidade;
}

std::optional<LinhaLancada> AdicionaLinha(VendaAtual &venda, const EntradaLinha &e)
{
    const auto quantidade = LeNaFaixa(e.quantidade, FaixaQuantidade);
    if (!quantidade)
        return std::nullopt;
    std::optional<Moeda> unitario;
    if (!e.unitario.isEmpty()) {
        // O preço é o que a caixa mostra: o da grade, o do subtotal e o do cupom.
        unitario = LeMostradoNaFaixa(e.unitario, FaixaValor);
        if (!unitario)
            return std::nullopt;
    }

    LinhaLancada r;
    // 2,50 times 0,333 is 0,8325, but the total grows by 0,83: two such lines add 1,66, as the
    // rounded subtotals do.
    r.subtotal = unitario.value_or(Moeda()) * *quantidade;
    // O total parte do total mostrado: é a soma dos subtotais arredondados.
    const Moeda total = LeValorOuZero(venda.A6) + r.subtotal.arredondado(2);
    const QString quantidadeGrade = QuantidadeNaGrade(e.quantidade);
    const Moeda itens = LeValorOuZero(venda.item) + LeValorOuZero(quantidadeGrade);
    // Toda venda na tela se fecha: a linha e a venda ficam na faixa do fechamento.
    if (!FaixaValor.cabe(r.subtotal.arredondado(2)) || !FaixaValorComSinal.cabe(total) || !itens.valida())
        return std::nullopt;
    r.unitarioCaixa = e.unitario.isEmpty() ? QStringLiteral("0,00") : FormataMoeda(*unitario);

    LinhaVenda &l = r.linha;
    // An empty A4 reads as 0 and gives "0001"; after 9999 the number simply gets a fifth digit.
    // RemoveLinha does not touch A4, so a removed item's number is not handed out to the next
    // line.
    l.item = QStringLiteral("%1").arg(venda.A4.toLongLong() + 1, 4, 10, QLatin1Char('0'));
    l.quantidade = quantidadeGrade;
    l.descricao = e.descricao;
    l.unitario = unitario ? FormataMoeda(*unitario) : QString();
    l.subtotal = FormataMoeda(r.subtotal);
    l.codigoInterno = e.codigo;
    l.codigo = e.codigoProduto;

    venda.A4 = l.item;
    venda.item = FormataNumero(itens);
    venda.A6 = FormataMoeda(total);
    venda.linhas.prepend(l);
    // Comes after the line, the counter and both totals are in place, so whoever is told finds
    // them agreeing.
    venda.avisaMudanca();
    return r;
}

std::optional<LinhaRemovida> RemoveLinha(VendaAtual &venda, int indice)
{
    if (indice < 0 || indice >= venda.linhas.size())
        return std::nullopt;
    LinhaRemovida r;
    // The line is copied and the count tested before removeAt, which would change both answers.
    r.linha = venda.linhas.at(indice);
    r.eraAUnica = venda.linhas.size() == 1;
    venda.A1.clear();
    // Takes off the quantity as the grid text has it, the same text AdicionaLinha added. If it
    // does not read as a number, the item count stays as it is.
    if (const auto q = LeValor(r.linha.quantidade))
        venda.item = FormataNumero(LeValorOuZero(venda.item) - *q);
    if (const auto s = LeValor(r.linha.subtotal))
        venda.A6 = FormataMoeda(LeValorOuZero(venda.A6) - *s);
    venda.linhas.removeAt(indice);
    venda.avisaMudanca();
    return r;
}
