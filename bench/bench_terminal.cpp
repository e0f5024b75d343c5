// O terminal de atendimento: um item lançado num cartão, com a lista de produtos refeita.
#include "medida.h"
#include "piso.h"

#include "common/gradepaginada.h"
#include "data/arquivos.h"
#include "data/ordem.h"
#include "sale/terminal.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Cartões livres e sem itens na amostra.
const QString CartaoDaMedida = QStringLiteral("1");
const QString CartaoDoPiso = QStringLiteral("3");

// Os itens da volta anterior saem, fora da medida: cada volta lança num cartão do mesmo tamanho.
void EsvaziaCartao(const QString &numero)
{
    Piso::Conexao c(Arquivo::Cartao1);
    Piso::Instrucao apaga(c, "DELETE FROM a1 WHERE VENDA = ?");
    apaga.roda({numero});
}

// O código sai da caixa do código: o item entra, a busca se esvazia e a lista volta a
// mostrar todos os produtos, lida e desenhada.
void TerminalItem(benchmark::State &e)
{
    terminal janela;
    janela.show();
    QApplication::processEvents();
    janela.VENDA->setText(CartaoDaMedida);
    janela.AbreCartao();
    Voltas v;
    int i = 0;
    for (auto _ : e) {
        EsvaziaCartao(CartaoDaMedida);
        janela.A3->setText(QStringLiteral("1"));
        janela.a1->setText(CodigoDeBarras(ProdutoComum(i++)));
        const int antes = janela.Grid1->rowCount();
        v.mede(e, [&] {
            janela.LancaItemCartao();
            Desenha(janela.DBGrid1);
        });
        if (janela.Grid1->rowCount() != antes + 1 || janela.Data1->rowCount() != AmostraAtual().produtos()) {
            e.SkipWithError("item não lançado ou lista incompleta");
            return;
        }
    }
    v.publica(e, QStringLiteral("%1 produtos na lista").arg(janela.Data1->rowCount()));
}

// O piso: a procura do produto, a gravação do item com o cartão em uso numa transação, e a
// contagem e a primeira página da lista em ordem de descrição.
void TerminalItemPiso(benchmark::State &e)
{
    const QByteArray pagina = (QStringLiteral("SELECT A2, A8, A21 FROM esto ORDER BY ")
                               + OrdemIgnorandoCaixa(QStringLiteral("A8")) + QStringLiteral(", rowid LIMIT ? OFFSET ?"))
                                  .toUtf8();
    Voltas v;
    int i = 0;
    for (auto _ : e) {
        EsvaziaCartao(CartaoDoPiso);
        const QString codigo = CodigoDeBarras(ProdutoComum(i++));
        bool ok = true;
        v.mede(e, [&] {
            {
                Piso::Conexao esto(Arquivo::Esto);
                Piso::Instrucao q(esto, "SELECT A1, A2, A8, A21 FROM esto WHERE A2 = ? ORDER BY rowid LIMIT 1");
                ok = q.roda({codigo}) == 1;
            }
            {
                Piso::Conexao c(Arquivo::Cartao1);
                ok = ok && c.anexa(Arquivo::Cartao, "cartao") && c.executa("BEGIN IMMEDIATE");
                Piso::Instrucao existe(c, "SELECT count(*) FROM cartao.a1 WHERE A1 = ? COLLATE IGNORACASO");
                Piso::Instrucao itens(c, "SELECT id, VENDA, ITE, A1, A2, A3, A4, A5 FROM main.a1 "
                                         "WHERE VENDA = ? COLLATE IGNORACASO");
                Piso::Instrucao maior(c, "SELECT max(CAST(ITE AS INTEGER)) FROM main.a1 WHERE VENDA = ? COLLATE IGNORACASO");
                Piso::Instrucao grava(c, "INSERT INTO main.a1 (VENDA, ITE, A1, A2, A3, A4, A5) VALUES (?,?,?,?,?,?,?)");
                Piso::Instrucao emUso(c, "UPDATE cartao.a1 SET A2 = ? WHERE A1 = ? COLLATE IGNORACASO");
                ok = ok && existe.inteiro({CartaoDoPiso}) == 1 && itens.roda({CartaoDoPiso}) >= 0;
                const qint64 numero = maior.inteiro({CartaoDoPiso}) + 1;
                ok = ok
                    && grava.roda({CartaoDoPiso, QString::number(numero), 10000, codigo, QStringLiteral("ITEM"), 79900,
                                   79900})
                        >= 0
                    && emUso.roda({QStringLiteral("EM USO"), CartaoDoPiso}) >= 0 && c.executa("COMMIT");
            }
            Piso::Conexao esto(Arquivo::Esto);
            Piso::Instrucao conta(esto, "SELECT count(*) FROM esto");
            Piso::Instrucao primeira(esto, pagina.constData());
            ok = ok && conta.inteiro() == AmostraAtual().produtos() && primeira.roda({200, 0}) == 200;
        });
        if (!ok) {
            e.SkipWithError("piso do item falhou");
            return;
        }
    }
    v.publica(e);
}

const RegistraFiguras figuras({
    {"terminal_item", "Terminal: um item lançado, lista refeita", "< 20 ms e ≤ 2× piso",
     [](const Numeros &m, const Numeros &p) { return m.mediana < 20 && m.mediana <= 2 * p.mediana; }},
});

}

MEDIDA(TerminalItem, "terminal_item");
MEDIDA(TerminalItemPiso, "terminal_item/piso");
