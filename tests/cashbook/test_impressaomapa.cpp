/*
 * Checks the printed cash map at two levels. The builders LinhasMapa and LinhasFormasPagamento are
 * fed fixed data and compared line by line, in the raw form that BytesMatricial turns into printer
 * bytes and in the page form. The MAPA window is then driven with stored entries to see which jobs
 * reach the recording printer or page output after a Yes, a No, a printer failure or an unreadable
 * file. The raw form is compared to the byte, so blanks and trailing lines are part of the
 * contract.
 */
#include "apoio.h"

#include "cashbook/impressaomapa.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/mapa.h"
#include "common/impressao_pagina.h"
#include "platform/relogio.h"

namespace {

// These two bytes count as two positions when the raw columns are worked out, as Valor and the
// long plan name show.
const QByteArray EscSi("\x1b\x0f");
const QByteArray Tracos(53, '-');

// The amounts are ready-made text, so the builders have only to place them. The plan names have 8,
// 12 and 13 characters: below, at and past the room left before the value column.
DadosImpressaoMapa Dados()
{
    DadosImpressaoMapa d;
    d.caixa = QStringLiteral("Cx1");
    d.dinheiro = QStringLiteral("1.234,50");
    d.outros = QStringLiteral("50,00");
    d.carteira = QStringLiteral("30,00");
    d.subTotal = QStringLiteral("1.284,50");
    d.saida = QStringLiteral("80,00");
    d.entrada = QStringLiteral("200,00");
    d.total = QStringLiteral("-120,00");
    d.formas = {{QStringLiteral("DINHEIRO"), QStringLiteral("80,00")},
                {QStringLiteral("DOZE LETRAS."), QStringLiteral("1,00")},
                {QStringLiteral("TREZE LETRAS."), QStringLiteral("2,00")}};
    d.momento = QDateTime(QDate(2024, 3, 5), QTime(18, 5, 9));
    return d;
}

// Splits at LF and strips one CR from each line, so "a\r\nb\r\n" gives a and b. Just the final
// empty piece is removed; blank lines in the middle still count.
QList<QByteArray> Linhas(const QByteArray &bytes)
{
    QList<QByteArray> l = bytes.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray &x : l)
        if (x.endsWith('\r'))
            x.chop(1);
    return l;
}

// ESC SI and 12 blanks fill 14 positions, so the label starts in column 15 and, with its 12
// characters, puts the value in column 27.
QByteArray Valor(const char *rotulo, const char *valor)
{
    return EscSi + QByteArray(12, ' ') + rotulo + valor;
}

// The name differs from the plain TEST suite because GoogleTest does not allow TEST and TEST_F
// under the same suite name.
class ImpressaoMapaTeste : public CaixaTeste {};

}

TEST(ImpressaoMapa, Resumo_AsTrintaEUmaLinhasDoCanalBruto)
{
    // The false asks for the raw form: 23 lines down to the closing dashes and 8 more holding
    // nothing but ESC SI.
    const QList<QByteArray> l = Linhas(BytesMatricial(LinhasMapa(Dados(), false)));
    const QList<QByteArray> esperado = {
        EscSi + Tracos,
        EscSi + "SALDO CAIXA: Cx1",
        EscSi + "DATA 05/03/2024 HORA: 18:05:09",
        EscSi + Tracos,
        EscSi + "ENTRADAS - MAPA",
        Valor("Dinheiro....", "1.234,50"),
        Valor("Outros......", "50,00"),
        Valor("Carteira....", "30,00"),
        Valor("Total.......", "1.284,50"),
        EscSi,
        EscSi + "SAIDAS",
        Valor("Total.......", "80,00"),
        EscSi + "ENTRADAS",
        Valor("Total.......", "200,00"),
        EscSi,
        EscSi + "SALDO",
        Valor("Total.......", "-120,00"),
        EscSi, EscSi, EscSi, EscSi,
        EscSi + "  VISTO GERENTE:",
        EscSi + Tracos,
        EscSi, EscSi, EscSi, EscSi, EscSi, EscSi, EscSi, EscSi,
    };
    EXPECT_EQ(l, esperado);
    // "Dinheiro...." ocupa as colunas 15 a 26 e o valor começa na 27.
    EXPECT_EQ(l[5].indexOf("Dinheiro"), 14);
    EXPECT_EQ(l[5].indexOf("1.234,50"), 26);
}

TEST(ImpressaoMapa, FormasDePagamento_PlanoLongoPassaOValorParaALinhaSeguinte)
{
    const QList<QByteArray> l = Linhas(BytesMatricial(LinhasFormasPagamento(Dados(), false)));
    // ESC SI and the name have 14 positions before the value: 2 + 8 is padded with 4 blanks, 2 +
    // 12 fits exactly and the value touches the name, and 2 + 13 = 15 sends the value to the next
    // line.
    const QList<QByteArray> esperado = {
        EscSi + Tracos,
        EscSi + "SALDO CAIXA: Cx1",
        EscSi + "DATA 05/03/2024 HORA: 18:05:09",
        EscSi + Tracos,
        EscSi + "ENTRADAS - POR FORMA DE PAGAMENTO",
        EscSi + "DINHEIRO    80,00",
        EscSi + "DOZE LETRAS.1,00",
        // Passou da coluna 15: CR LF e 14 brancos numa linha sem ESC SI.
        EscSi + "TREZE LETRAS.",
        QByteArray(14, ' ') + "2,00",
        EscSi, EscSi, EscSi,
        EscSi + "  VISTO GERENTE:",
        EscSi + Tracos,
        EscSi, EscSi, EscSi, EscSi, EscSi, EscSi, EscSi, EscSi,
    };
    EXPECT_EQ(l, esperado);
}

TEST(ImpressaoMapa, FormasDePagamento_GradeVaziaTemCabecalhoERodape)
{
    DadosImpressaoMapa d = Dados();
    d.formas.clear();
    const QList<QByteArray> l = Linhas(BytesMatricial(LinhasFormasPagamento(d, false)));
    // Five header lines, three blanks, the signature and the dashes, then eight at the end. With
    // no forms the blanks follow the title at once, so the signature is at index 8.
    ASSERT_EQ(l.size(), 5 + 3 + 2 + 8);
    EXPECT_EQ(l[4], EscSi + "ENTRADAS - POR FORMA DE PAGAMENTO");
    EXPECT_EQ(l[5], EscSi);
    EXPECT_EQ(l[8], EscSi + "  VISTO GERENTE:");
}

TEST(ImpressaoMapa, Pagina_DoisBrancosNoComecoESemAsLinhasDoFimDoBruto)
{
    const QList<LinhaMapa> resumo = LinhasMapa(Dados(), true);
    // The line of two blanks, the 23 lines also found in the raw form, and two empty ones in place
    // of its last 8.
    ASSERT_EQ(resumo.size(), 1 + 23 + 2);
    EXPECT_EQ(resumo.first().first().texto, QStringLiteral("  "));
    EXPECT_EQ(resumo.at(23).first().texto, QString(53, QLatin1Char('-')));
    EXPECT_TRUE(resumo.last().isEmpty());
    const QList<LinhaMapa> formas = LinhasFormasPagamento(Dados(), true);
    // Three forms take three lines here, though the raw form needs four: the long name and its
    // value stay together.
    ASSERT_EQ(formas.size(), 1 + 5 + 3 + 3 + 2);
    EXPECT_EQ(formas.last().first().texto, QString(53, QLatin1Char('-')));
    // Tab(15) fica como regra da linha para o canal de página medir.
    EXPECT_EQ(resumo.at(6).first().coluna, 15);
}

TEST_F(ImpressaoMapaTeste, Relatorio_NaoNoResumoAindaImprimeAsFormasComAHoraDaImpressao)
{
    lancamento(hoje(), OperacaoCaixa::Credito, "80", QStringLiteral("DINHEIRO"), QStringLiteral("Cx1"));
    comJanela<MAPA>(
        [&](MAPA &j) {
            // The clock moves after the window has opened, so 19:00:01 on paper proves that the
            // time is taken at printing.
            Relogio::fixa(QDateTime(hoje(), QTime(19, 0, 1)));
            // A No skips the summary alone; the forms of payment go out without a question of
            // their own.
            caixas.responderNao();
            j.Command7->click();
        },
        QStringLiteral("Cx1"));
    EXPECT_EQ(caixas.textos(), (QStringList{"Confirma impressão em impressora matricial?"}));
    EXPECT_EQ(caixas.caixas.first().icone, Mensagens::Icone::Pergunta);
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    const QList<QByteArray> l = Linhas(impressora.trabalhos.first());
    EXPECT_EQ(l[2], EscSi + "DATA 05/03/2024 HORA: 19:00:01");
    EXPECT_EQ(l[4], EscSi + "ENTRADAS - POR FORMA DE PAGAMENTO");
    EXPECT_EQ(l[5], EscSi + "DINHEIRO    80,00");
}

TEST_F(ImpressaoMapaTeste, Relatorio_SimImprimeOsDoisTrabalhos)
{
    venda(hoje(), QStringLiteral("Cx1"), QStringLiteral("1"), "1234,5");
    comJanela<MAPA>(
        [&](MAPA &j) {
            caixas.responderSim();
            j.ffdd->trigger();
        },
        QStringLiteral("Cx1"));
    ASSERT_EQ(impressora.trabalhos.size(), 2);
    // A sale of type 1 lands in the Dinheiro line of the summary, which is the first job; the
    // forms are the second.
    EXPECT_EQ(Linhas(impressora.trabalhos.first()).at(5), Valor("Dinheiro....", "1.234,50"));
    EXPECT_EQ(Linhas(impressora.trabalhos.first()).size(), 31);
}

TEST_F(ImpressaoMapaTeste, Relatorio_ImpressoraQueRecusaOuFilaParadaAvisa)
{
    // A impressora que recusa os bytes, e a fila parada, que nem os recebe.
    for (const bool filaParada : {false, true}) {
        caixas.caixas.clear();
        // Exactly one of the two failures is on in each round.
        impressora.falhar = !filaParada;
        filas.aceitando = !filaParada;
        comJanela<MAPA>(
            [&](MAPA &j) {
                caixas.responderSim();
                j.Command7->click();
            },
            QStringLiteral("Cx1"));
        // Two warnings for one question: a failed summary does not stop the forms from being
        // tried.
        EXPECT_EQ(caixas.textos(), (QStringList{"Confirma impressão em impressora matricial?",
                                                "Operação não realizada. Verifique a impressora.",
                                                "Operação não realizada. Verifique a impressora."}));
        EXPECT_TRUE(impressora.trabalhos.isEmpty());
    }
}

TEST_F(ImpressaoMapaTeste, JatoDeTinta_DoisDocumentosEmArialDez)
{
    SaidaPaginaGravadora pagina;
    DefineSaidaPagina(&pagina);
    lancamento(hoje(), OperacaoCaixa::Credito, "80", QStringLiteral("DINHEIRO"), QStringLiteral("Cx1"));
    comJanela<MAPA>(
        [&](MAPA &j) {
            j.Check1->setChecked(true);
            caixas.responderSim();
            j.Command7->click();
            caixas.responderNao();
            j.Command7->click();
        },
        QStringLiteral("Cx1"));
    // pagina is a local object registered by its address, so it has to be unregistered before the
    // test returns.
    DefineSaidaPagina(nullptr);
    EXPECT_EQ(caixas.textos(), (QStringList{"Confirma impressão em impressora jato de tinta?",
                                            "Confirma impressão em impressora jato de tinta?"}));
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
    // Sim: o resumo e as formas; Não: só as formas.
    ASSERT_EQ(pagina.trabalhos.size(), 3);
    for (const auto &t : pagina.trabalhos) {
        EXPECT_EQ(t.fonte, QStringLiteral("ARIAL"));
        EXPECT_EQ(t.pontos, 10);
        EXPECT_TRUE(t.terminado);
    }
    const QStringList resumo = pagina.textos(0);
    ASSERT_EQ(resumo.size(), 26);
    EXPECT_EQ(resumo[0], QStringLiteral("  "));
    EXPECT_EQ(resumo[2], QStringLiteral("SALDO CAIXA: Cx1"));
    // No sale was stored, so cash is 0,00. The mark {col 15} is how the recorder writes a column
    // rule.
    EXPECT_EQ(resumo[6], QStringLiteral("{col 15}Dinheiro....0,00"));
    EXPECT_EQ(resumo[23], QString(53, QLatin1Char('-')));
    // The comparison includes the date and time line, so both clicks must see the same clock.
    EXPECT_EQ(pagina.textos(1), pagina.textos(2));
    EXPECT_EQ(pagina.textos(1).mid(5, 2),
              (QStringList{"ENTRADAS - POR FORMA DE PAGAMENTO", "DINHEIRO{col 15}80,00"}));
    EXPECT_EQ(pagina.textos(1).last(), QString(53, QLatin1Char('-')));
}

// Um mapa com figuras que não se leram não vai a nenhuma das impressoras: a caixa nomeia o
// arquivo e nenhuma folha sai, nem a das formas de pagamento.
TEST_F(ImpressaoMapaTeste, Relatorio_FigurasQueNaoSeLeramNaoSeImprimem)
{
    SaidaPaginaGravadora pagina;
    DefineSaidaPagina(&pagina);
    // Both sources get a figure before anything is broken, so the absence of paper cannot be put
    // down to an empty map.
    venda(hoje(), QStringLiteral("Cx1"), QStringLiteral("1"), "10");
    lancamento(hoje(), OperacaoCaixa::Credito, "80", QStringLiteral("DINHEIRO"), QStringLiteral("Cx1"));
    struct Caso {
        const char *arquivo, *tabela, *nome;
    };
    for (const Caso &c : {Caso{Arquivo::Caixa, "Cada", "Caixa.Mdb"}, Caso{Arquivo::Total, "TOTAL", "TOTAL.Mdb"}}) {
        {
            // Renaming the table makes it unreadable without losing its rows. The rename is undone
            // at the end of the round, so the next case has a single broken file.
            Banco b = AbreArquivo(c.arquivo);
            ASSERT_TRUE(b.executa(QStringLiteral("ALTER TABLE %1 RENAME TO Outra").arg(QLatin1String(c.tabela))));
        }
        for (const bool jato : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (jato ? " jato" : " matricial"));
            caixas.caixas.clear();
            comJanela<MAPA>(
                [&](MAPA &j) {
                    j.Check1->setChecked(jato);
                    j.Command7->click();
                },
                QStringLiteral("Cx1"));
            const QString nomeado = QStringLiteral("Operação não realizada.\nArquivo com problema: ") + QLatin1String(c.nome);
            // Both boxes name the file and there is no print question, so the refusal comes before
            // the user is asked anything.
            EXPECT_EQ(caixas.textos(), (QStringList{nomeado, nomeado}));
        }
        Banco b = AbreArquivo(c.arquivo);
        ASSERT_TRUE(b.executa(QStringLiteral("ALTER TABLE Outra RENAME TO %1").arg(QLatin1String(c.tabela))));
    }
    DefineSaidaPagina(nullptr);
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
    EXPECT_TRUE(pagina.trabalhos.isEmpty());
}
