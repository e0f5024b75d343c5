/*
 * Runs five window actions twice each, once with the file behind the action deleted and once with
 * it overwritten by junk, and expects a single message box naming that file. An action opens its
 * own window, drives it by clicks or focus and, except for the report, checks on the spot what the
 * window shows. The loop at the end saves the file, damages it, compares the folder summary around
 * the action and puts the file back, so the next round starts from good data. Message boxes pile
 * up in caixas, which is emptied before the step being judged.
 */
#include "fixture.h"

#include "account_reports/impecon2.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "registers/cadastro.h"
#include "sale/terminal.h"
#include "sale/vendaatual.h"
#include "stock/busesto.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <functional>

namespace {

void Processa()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void Mostra(QWidget &j)
{
    j.show();
    // Qt gives keyboard focus only inside the active window, and the terminal action depends on a
    // focus change.
    j.activateWindow();
    Processa();
}

// The assertion returns from this helper only: a failed insert marks the test as failed, but the
// test body carries on.
void Executa(const QString &sql, const char *arquivo, const QVariantList &valores = {})
{
    Banco b = AbreArquivo(arquivo);
    ASSERT_TRUE(b.executa(sql, valores)) << b.erro().toStdString();
}

// "< BUSCA" com o nome na caixa.
void BuscaCliente(QWidget &j, const QString &nome)
{
    j.findChild<QComboBox *>(QStringLiteral("A1"))->setEditText(nome);
    j.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    Processa();
}

}

// Um arquivo que falta ou está danificado faz a ação parar com o arquivo nomeado: a impressora
// não leva a culpa, uma lista vazia não passa por "nada cadastrado", e nada se grava nem se
// cria na pasta.
TEST_F(ProgramaTeste, FalhaDeArquivoNomeiaOArquivoSemGravarNemCriar)
{
    // One row per file, so that an empty result later can only come from the damage and not from a
    // lack of data.
    Executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES ('000001', 'ANA')"), Arquivo::Cada);
    Executa(QStringLiteral("INSERT INTO a1 (A1, A2) VALUES ('7', 'EM USO')"), Arquivo::Cartao);
    Executa(QStringLiteral("INSERT INTO a1 (VENDA, ITE, A1, A2, A3, A4, A5) VALUES ('7', '1', 10000, '1', 'PAO', "
                           "10000, 10000)"),
            Arquivo::Cartao1);
    Executa(QStringLiteral("INSERT INTO esto (A1, A2, A8) VALUES ('0000001', '1', 'PAO')"), Arquivo::Esto);

    VendaAtual venda;
    struct Acao {
        const char *nome;
        const char *arquivo;
        std::function<void()> age;
    };
    const QList<Acao> acoes = {
        {"relatório de contas por período", Arquivo::Rela3,
         [] {
             IMPECON2 j;
             j.TT->setText(QStringLiteral("CONTAS A RECEBER AGRUPADA POR CLIENTE."));
             Mostra(j);
             j.SSCommand7->click();
         }},
        {"< Ver da listagem do estoque", Arquivo::Esto,
         [] {
             BUSESTO j;
             Mostra(j);
             j.Command1->click();
             EXPECT_EQ(j.Grid1->model()->rowCount(), 0);
         }},
        {"< BUSCA do cliente", Arquivo::Cada,
         [&] {
             Cadastro j(&venda, OrigemCadastro::Retaguarda);
             Mostra(j);
             // Opening this window already reads Cada for its list of names, so the box from that
             // is dropped and only the one from the search is counted.
             caixas.caixas.clear();
             BuscaCliente(j, QStringLiteral("ANA"));
             EXPECT_TRUE(j.findChild<QLabel *>(QStringLiteral("A31"))->text().isEmpty());
         }},
        {"saldo do cliente", Arquivo::Contas,
         [&] {
             Cadastro j(&venda, OrigemCadastro::Retaguarda);
             Mostra(j);
             BuscaCliente(j, QStringLiteral("ANA"));
             // Cada is intact here, so the client is still found; only the balance label stays
             // blank.
             EXPECT_EQ(j.findChild<QLineEdit *>(QStringLiteral("Codigo"))->text(), QStringLiteral("000001"));
             EXPECT_TRUE(j.findChild<QLabel *>(QStringLiteral("A31"))->text().isEmpty());
         }},
        {"itens do cartão no terminal", Arquivo::Cartao1,
         [] {
             terminal t;
             Mostra(t);
             t.VENDA->setText(QStringLiteral("7"));
             // No button is clicked: moving the focus to A3 is what sets off the reading of card
             // 7.
             t.A3->setFocus(Qt::OtherFocusReason);
             Processa();
             EXPECT_EQ(t.Grid1->rowCount(), 0);
             EXPECT_TRUE(t.VENDA->text().isEmpty());
             EXPECT_TRUE(t.tp->text().isEmpty());
         }},
    };
    const struct {
        const char *dano;
        std::function<bool(const QString &)> estraga;
    } danos[] = {
        {"falta", [](const QString &c) { return QFile::remove(c); }},
        {"danificado",
         [](const QString &c) {
             QFile f(c);
             // The file still exists but holds 4096 bytes of x, so it has no SQLite header; f
             // closes on return, which puts the bytes in place before the action runs.
             return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(4096, 'x')) == 4096;
         }},
    };
    for (const Acao &a : acoes) {
        for (const auto &d : danos) {
            SCOPED_TRACE(std::string(a.nome) + ", " + d.dano);
            const QString arquivo = caminho(QString::fromLatin1(a.arquivo));
            const QString guardado = caminho(QStringLiteral("guardado.bak"));
            ASSERT_TRUE(QFile::copy(arquivo, guardado));
            ASSERT_TRUE(d.estraga(arquivo));
            // Taken after the damage and with the backup already made, so equal summaries mean the
            // action neither recreated the missing file nor touched the damaged one.
            const auto antes = ResumoDaPasta();
            caixas.caixas.clear();
            a.age();
            EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ")
                                                   + QString::fromLatin1(a.arquivo)});
            EXPECT_EQ(ResumoDaPasta(), antes);
            // QFile::rename does not replace an existing file, so the damaged one goes first; in
            // the deleted case this returns false unless something recreated it.
            QFile::remove(arquivo);
            ASSERT_TRUE(QFile::rename(guardado, arquivo));
        }
    }
}
