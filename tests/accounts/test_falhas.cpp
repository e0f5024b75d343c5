/*
 * Checks what the account windows say when a data file is missing or locked. For a missing file, a
 * table of cases pairs the file with the actions that make a window read it; the loop moves the
 * file away, runs the actions, compares the message and puts the file back. A locked file gets a
 * shorter message without a name, since the file itself is sound.
 */
#include "../admin/teclas.h"
#include "contas_teste.h"
#include "fixture.h"

#include "account_reports/impecon3.h"
#include "accounts/buscon.h"
#include "accounts/buspla.h"
#include "accounts/c2.h"
#include "accounts/conbx.h"
#include "accounts/conclie.h"
#include "accounts/contas.h"
#include "accounts/pescli.h"

#include <QFile>

#include <functional>

namespace {

// A list that drops down as the window opens is closed, since an open Qt popup receives the input
// meant for the fields that a case works on next.
template <class J>
void Mostra(J &j)
{
    j.show();
    j.activateWindow();
    QApplication::processEvents();
    if (QWidget *lista = QApplication::activePopupWidget())
        lista->close();
    QApplication::processEvents();
}

// This is where the statement reads the accounts, not at opening: the lock test below locks the
// file after the window is shown and still gets its message.
void ListaDaCliente(CONCLIE &j)
{
    Foca(j.D9);
    Digita(j.D9, QStringLiteral("Ana"));
    Foca(j.A2);
}

}

// Um arquivo que falta não deixa a janela vazia como se nada houvesse: o aviso nomeia o
// arquivo e nada o cria de novo.
TEST_F(ProgramaTeste, JanelasDeContas_ArquivoQueFaltaENomeadoENaoECriado)
{
    struct Caso {
        const char *janela;
        const char *arquivo;
        // Builds its own window, so reads made while opening happen with the file already gone,
        // and the window is destroyed before the file returns.
        std::function<void()> age;
    };
    const QList<Caso> casos = {
        {"extrato do cliente", Arquivo::Contas,
         [] {
             CONCLIE j;
             Mostra(j);
             ListaDaCliente(j);
         }},
        {"contas baixadas", Arquivo::Contas,
         [] {
             CONBX j;
             Mostra(j);
             Foca(j.A3);
             Foca(j.A2);
         }},
        {"seletor de clientes", Arquivo::Cada,
         [] {
             PESCLI j;
             Mostra(j);
             Foca(j.NOME);
             j.NOME->setText(QStringLiteral("Ana"));
             Foca(j.RESU);
         }},
        {"lista de históricos", Arquivo::C8,
         [] {
             C2 j;
             // The title decides which list the editor loads, so it has to be set before the
             // window is shown.
             j.TT->setText(QStringLiteral("CADASTRO DE HISTÓRICOS"));
             Mostra(j);
         }},
        {"contas que vencem hoje", Arquivo::Contas,
         [] {
             Contas j;
             Mostra(j);
             Foca(j.D1);
             // Leaving D1 is what loads the accounts due today.
             Foca(j.D2);
         }},
        {"busca de contas por vencimento", Arquivo::Contas,
         [] {
             BUSCON j;
             Mostra(j);
             j.Command1->click();
         }},
        {"busca de contas por documento", Arquivo::Contas,
         [] {
             BUSCON j;
             Mostra(j);
             Foca(j.Text2);
             j.Text2->setText(QStringLiteral("NF-1"));
             Foca(j.TEXT1);
         }},
        {"busca por plano", Arquivo::Contas,
         [] {
             BUSPLA j;
             Mostra(j);
             j.D6->setCurrentIndex(0);
             // The plan is added by hand so that there is one to select, whatever the plans file
             // holds.
             j.D8->addItem(QStringLiteral("Despesas"));
             j.D8->setCurrentIndex(j.D8->count() - 1);
             j.BuscaPorPlano();
         }},
        {"planos na busca por plano", Arquivo::C6,
         [] {
             BUSPLA j;
             Mostra(j);
         }},
        {"planos no relatório por plano", Arquivo::C6,
         [] {
             IMPECON3 j;
             Mostra(j);
         }},
        {"clientes na abertura das contas", Arquivo::Cada,
         [] {
             Contas j;
             Mostra(j);
         }},
        {"empresa na abertura das contas", Arquivo::C15,
         [] {
             Contas j;
             Mostra(j);
         }},
        {"planos na abertura das contas", Arquivo::C6,
         [] {
             Contas j;
             Mostra(j);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.janela);
        const QString arquivo = QString::fromLatin1(c.arquivo);
        const QString guardado = caminho(arquivo + QStringLiteral(".guardado"));
        ASSERT_TRUE(QFile::rename(caminho(arquivo), guardado));
        caixas.caixas.clear();
        c.age();
        // The whole list is compared, so a second warning for the same failure would fail the case
        // too.
        EXPECT_EQ(caixas.textos(),
                  QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + arquivo});
        EXPECT_FALSE(QFile::exists(caminho(arquivo)));
        // QFile::rename does not overwrite, so this would also fail if a window had created a new
        // file. Later cases need the original back.
        ASSERT_TRUE(QFile::rename(guardado, caminho(arquivo)));
    }
}

TEST_F(ProgramaTeste, ExtratoDoCliente_ArquivoOcupadoAvisaSemNomear)
{
    PoeConta("000001", Receber, QDate(2024, 3, 5), Reais(10), Aberta, "Ana");
    CONCLIE j;
    Mostra(j);
    Banco outro = AbreArquivo(Arquivo::Contas);
    ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN EXCLUSIVE")));
    ListaDaCliente(j);
    outro.executa(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.")});
}
