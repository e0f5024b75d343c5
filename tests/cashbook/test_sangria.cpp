/*
 * Exercises the cash withdrawal: its password check, the record it writes to Cada in the Caixa
 * file, and the sangria window that joins the two. The first tests call ConfereSenhaSangria and
 * GravaSangria directly; the later ones drive the window, where the value goes to A5, the password
 * to A8, and Command16 or dfdf confirms. Message boxes are answered from replies set beforehand,
 * so a reply has to be given before the click that needs it. The clock is fixed too, which lets
 * the tests compare whole rows, time included.
 */
#include "apoio.h"
#include "../admin/teclas.h"

#include "cashbook/mapa.h"
#include "cashbook/sangria.h"
#include "cashbook/sangriacaixa.h"
#include "platform/relogio.h"
#include "platform/segredo.h"

#include <QFile>

namespace {

class SangriaTeste : public CaixaTeste {
protected:
    // Rows come back in code order, so last() is the newest entry. A5 is read raw, with four
    // implied decimals: 1234,5 is stored as 12345000.
    QList<QStringList> lancamentos()
    {
        return linhas(Arquivo::Caixa, QStringLiteral("SELECT codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME FROM Cada "
                                                     "ORDER BY codigo"));
    }
};

}

TEST_F(SangriaTeste, Senha_ConfereSemMaiusculasEVaziaSoComVazio)
{
    struct Caso {
        QVariant guardada;   // texto em claro a guardar como hash, "" sem senha, nulo
        QString digitada;
        ConferenciaSangria esperado;
    };
    // Case is ignored but length is not: "gaveta" matches GAVETA, "gavet" doesn't. An empty stored
    // text accepts just an empty entry, while a null one refuses even that.
    const QList<Caso> casos = {
        {QStringLiteral(""), QStringLiteral(""), ConferenciaSangria::Confere},
        {QStringLiteral(""), QStringLiteral("x"), ConferenciaSangria::NaoConfere},
        {QStringLiteral("GAVETA"), QStringLiteral("gaveta"), ConferenciaSangria::Confere},
        {QStringLiteral("GAVETA"), QStringLiteral("GAVETA"), ConferenciaSangria::Confere},
        {QStringLiteral("GAVETA"), QStringLiteral("gavet"), ConferenciaSangria::NaoConfere},
        {QStringLiteral("GAVETA"), QStringLiteral(""), ConferenciaSangria::NaoConfere},
        {QVariant(), QStringLiteral(""), ConferenciaSangria::NaoConfere},
    };
    for (const Caso &c : casos) {
        const QString texto = c.guardada.toString();
        // Null has to be tested before the text is used, because toString() turns a null QVariant
        // into an empty string and the last case would then repeat the first.
        if (c.guardada.isNull()) {
            Banco b = AbreArquivo(Arquivo::Cdse);
            ASSERT_TRUE(b.executa(QStringLiteral("UPDATE CDSEN SET A4 = NULL")));
        } else
            senhaSangria(texto.isEmpty() ? texto : HashSegredo(texto));
        EXPECT_EQ(ConfereSenhaSangria(c.digitada), c.esperado) << texto.toStdString() << " / " << c.digitada.toStdString();
    }
}

TEST_F(SangriaTeste, Grava_UmDebitoDeHojeDoCaixaSemDiaNoDt)
{
    // This credit takes code 0000001, so the withdrawal must come out as 0000002.
    lancamento(hoje(), OperacaoCaixa::Credito, "50");
    const ResultadoLancamento r = GravaSangria(QStringLiteral("Cx2"), M("1234,5"), QStringLiteral("10:15:02"));
    ASSERT_EQ(r.estado, ResultadoLancamento::Estado::Gravado);
    EXPECT_EQ(r.codigo, QStringLiteral("0000002"));
    EXPECT_EQ(lancamentos().last(), (QStringList{"0000002", "2024-03-05", "Débito", "", "Cx2", "12345000",
                                                 "Sangria Cx 10:15:02", "", ""}));
    // A withdrawal must not register the day: Dt stays without rows.
    EXPECT_EQ(linhasDe(Arquivo::Dt, "Dt"), 0);
}

TEST_F(SangriaTeste, Janela_SenhaErradaDepoisCertaGravaComAHoraDaAbertura)
{
    senhaSangria(HashSegredo(QStringLiteral("GAVETA")));
    Relogio::fixa(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 2)));
    comJanela<sangria>(
        [&](sangria &j) {
            EXPECT_EQ(j.windowTitle(), QStringLiteral("Sangria"));
            EXPECT_EQ(j.nome->text(), QStringLiteral("Cx2"));
            EXPECT_EQ(j.DT->text(), QStringLiteral("05/03/2024"));
            EXPECT_EQ(j.HR->text(), QStringLiteral("10:15:02"));
            EXPECT_EQ(j.A5->text(), QStringLiteral("0,00"));
            EXPECT_EQ(j.focusWidget(), j.A5);
            EXPECT_EQ(j.A8->echoMode(), QLineEdit::Password);

            Foca(j.A5);
            // The typed dot counts as the decimal separator, so 1234.5 is shown as 1.234,50 once
            // the field is left.
            Digita(j.A5, QStringLiteral("1234.5"));
            Tecla(j.A5, Qt::Key_Return);
            // The move to A8 is only checked after pending events have run.
            QApplication::processEvents();
            EXPECT_EQ(j.focusWidget(), j.A8);
            Digita(j.A8, QStringLiteral("errada"));
            j.Command16->click();
            EXPECT_EQ(caixas.textos(), (QStringList{"Acesso não autorizado."}));
            EXPECT_TRUE(j.isVisible());
            EXPECT_EQ(j.A5->text(), QStringLiteral("1.234,50"));
            EXPECT_EQ(j.A8->text(), QStringLiteral("errada"));

            // The clock moves on to 10:20:00 with the window still open. The saved history must
            // still read 10:15:02, which shows that the time is taken at opening and not at
            // saving.
            Relogio::fixa(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 0)));
            j.A8->setText(QStringLiteral("gaveta"));
            caixas.responderSim();
            // The dfdf action has to lead to the same confirmation and saving as the Command16
            // button.
            j.dfdf->trigger();
            EXPECT_FALSE(j.isVisible());
        },
        QStringLiteral("Cx2"));
    EXPECT_EQ(caixas.textos(), (QStringList{"Acesso não autorizado.", "Confirma operação no valor de: 1.234,50",
                                            "Operação realizada com sucesso."}));
    // Index 0 is the refusal of the wrong password, so the confirmation question is at index 1.
    EXPECT_EQ(caixas.caixas.at(1).icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(lancamentos(), (QList<QStringList>{{"0000001", "2024-03-05", "Débito", "", "Cx2", "12345000",
                                                  "Sangria Cx 10:15:02", "", ""}}));
}

TEST_F(SangriaTeste, Janela_NaoNaoGravaEValorVazioGravaZero)
{
    comJanela<sangria>(
        [&](sangria &j) {
            Foca(j.A5);
            j.A5->clear();
            // Leaving A5 is what turns the emptied field into 0,00, so the focus has to move
            // before the text is checked.
            Foca(j.A8);
            EXPECT_EQ(j.A5->text(), QStringLiteral("0,00"));
            // The No reply keeps the window open with nothing saved, so the same window can be
            // confirmed again below. That is why the question appears twice in the list of boxes.
            caixas.responderNao();
            j.Command16->click();
            EXPECT_TRUE(j.isVisible());
            EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 0);
            caixas.responderSim();
            j.Command16->click();
        },
        QStringLiteral("Cx1"));
    EXPECT_EQ(caixas.textos(), (QStringList{"Confirma operação no valor de: 0,00", "Confirma operação no valor de: 0,00",
                                            "Operação realizada com sucesso."}));
    EXPECT_EQ(linhas(Arquivo::Caixa, QStringLiteral("SELECT A4, A5 FROM Cada")), (QList<QStringList>{{"Cx1", "0"}}));
}

TEST_F(SangriaTeste, Janela_VoltaNaoGrava)
{
    comJanela<sangria>([&](sangria &j) { j.Command3->click(); }, QStringLiteral("Cx1"));
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 0);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(SangriaTeste, Janela_ArquivoDeSenhasQueSomeComOMapaAbertoRecusaSemRecriar)
{
    // Sem senha de sangria, a senha vazia confere enquanto o arquivo existe.
    senhaSangria(QStringLiteral(""));
    // The handler must be registered before Command5 is clicked, since it runs on the withdrawal
    // window which that click opens. The cast relies on the name "sangria" belonging to that type.
    janelas.aoAbrir(QStringLiteral("sangria"), [&](QDialog &d) {
        auto &s = static_cast<sangria &>(d);
        s.A5->setText(QStringLiteral("10,00"));
        s.A8->clear();
        s.Command16->click();
        EXPECT_TRUE(s.isVisible());
        // Closes the refused withdrawal window so that control can return to MAPA.
        s.Command3->click();
    });
    comJanela<MAPA>(
        [&](MAPA &j) {
            // The password file goes away after MAPA has opened and before the withdrawal is asked
            // for, so the failure falls on the password check itself.
            ASSERT_TRUE(QFile::remove(caminho(QLatin1String(Arquivo::Cdse))));
            j.Command5->click();
        },
        QStringLiteral("Cx1"));
    EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada.\nArquivo com problema: CDSE.Mdb"});
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 0);
    // The check must not leave a new, blank password file behind, since a blank password could
    // then match.
    EXPECT_FALSE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
}
