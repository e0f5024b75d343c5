#include "../sale/test_cartao_apoio.h"
#include "teclado_real.h"

#include "common/gradepaginada.h"
#include "sale/terminal.h"

#include <QProcess>
#include <QTableWidget>

using namespace TecladoReal;
using namespace ApoioCartao;

namespace {

class TerminalNoX : public TecladoTeste {};

// Um ano de produtos numa instrução só: descrições de começos variados, código i, 7,99.
void PoeProdutosDeUmAno(int quantos)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    ASSERT_TRUE(b.executa(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                       "nomes(k, nome) AS (VALUES (0, 'PÃO FRANCÊS'), (1, 'BOLO'), (2, 'ÁGUA MINERAL'), "
                       "(3, 'queijo prato'), (4, 'Café'), (5, 'AÇÚCAR'), (6, 'ÓLEO'), (7, 'ROSCA')) "
                       "INSERT INTO esto (A1, A2, A8, A21) SELECT printf('%013d', i), CAST(i AS TEXT), "
                       "substr(nome || ' ' || i || '                             ', 1, 29), 79900 "
                       "FROM n JOIN nomes ON k = i % 8"),
        {quantos}))
        << b.erro().toStdString();
}

// As teclas pelo servidor X ("Return", ou um texto digitado caractere a caractere), com
// 'ms' entre uma e a seguinte e o laço de eventos da janela rodando enquanto isso: o
// atendente não espera a janela.
bool DigitaNoRitmo(const QStringList &teclas, int ms)
{
    for (const QString &t : teclas) {
        // "Return" é a tecla; outro texto, um caractere por vez.
        const QStringList uma = t == QLatin1String("Return") ? QStringList{t} : QStringList(t.begin(), t.end());
        for (const QString &c : uma) {
            QProcess p;
            p.start(QStringLiteral("xdotool"), {c.size() > 1 ? QStringLiteral("key") : QStringLiteral("type"),
                                                QStringLiteral("--clearmodifiers"), c});
            if (!p.waitForStarted() || !esperaAte([&] { return p.state() == QProcess::NotRunning; }, 10000)
                || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                return false;
            esperaAte([] { return false; }, ms);
        }
    }
    return true;
}

QStringList Coluna(const QTableWidget *g, int c)
{
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
        l << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return l;
}

}

// Sobre 100.000 produtos, dez itens digitados com 0,25 s entre as teclas (Enter na
// quantidade, o código, Enter): todos no cartão, cada um com quantidade 1, nenhum código
// na quantidade.
TEST_F(TerminalNoX, DezItensNoRitmoDoAtendenteSobreUmAnoDeProdutos)
{
    PoeProdutosDeUmAno(100000);
    PoeCartao(QStringLiteral("15"), CartaoLivre);
    terminal t;
    ASSERT_TRUE(mostraAtiva(&t));
    ASSERT_TRUE(esperaAte([&] { return foco() == t.VENDA; }));
    ASSERT_EQ(t.Data1->rowCount(), 100000);
    escreve(QStringLiteral("15"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == t.A3 && tudoSelecionado(t.A3); }));

    QStringList codigos, teclas;
    for (int k = 0; k < 10; ++k) {
        codigos << QString::number(1237 + k * 9871);
        teclas << QStringLiteral("Return") << codigos.last() << QStringLiteral("Return");
    }
    ASSERT_TRUE(DigitaNoRitmo(teclas, 250));
    EXPECT_TRUE(esperaAte([&] { return t.Grid1->rowCount() == 10; }))
        << t.Grid1->rowCount() << " itens; quantidade " << t.A3->text().toStdString();

    const QList<QVariantList> itens = Linhas(Arquivo::Cartao1, QStringLiteral("SELECT A1, A2, A5 FROM a1 ORDER BY rowid"));
    QStringList gravados;
    for (const QVariantList &i : itens) {
        EXPECT_EQ(i[0].toLongLong(), 10000) << i[1].toString().toStdString();
        EXPECT_EQ(i[2].toLongLong(), 79900) << i[1].toString().toStdString();
        gravados << i[1].toString();
    }
    EXPECT_EQ(gravados, codigos);
    EXPECT_EQ(Coluna(t.Grid1, 0), QStringList(10, QStringLiteral("1,000")));
    EXPECT_EQ(Coluna(t.Grid1, 1), codigos);
    EXPECT_EQ(t.A6->text(), QStringLiteral("79,90"));
    EXPECT_TRUE(esperaAte([&] { return foco() == t.A3 && t.A3->text() == QStringLiteral("1"); }));
    EXPECT_EQ(t.Data1->rowCount(), 100000);
}
