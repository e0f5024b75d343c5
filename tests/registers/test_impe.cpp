/*
 * Tests the client reports from the data files to the delivered page. Two clients are written to
 * Cada; for the lists and addresses PreencheRelaClientes copies them into Rela, while the client
 * record sheet is printed straight from Cada. The tests call these steps directly or drive them
 * through the Impe window, and the report ends in whichever output DefineSaidaRelatorio installed.
 * SaidaContadora just notes what was delivered, and SaidaPdf gives the text of the page, so that
 * cut or badly formatted values can be seen.
 */
#include "fixture.h"
#include "saida_pdf.h"

#include "common/relatorio.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "registers/impe.h"
#include "registers/relatorios_clientes.h"

#include <QFile>

namespace {

// Stands in for the printer: it keeps the title and destination of each delivery and answers as
// falhar tells it to.
class SaidaContadora : public SaidaRelatorio {
public:
    bool entrega(const RelatorioMontado &r, Destino d) override
    {
        // The delivery is noted before the answer, so one that fails still counts. This lets a
        // test tell a printer failure from a report that never got as far as the output.
        entregas << qMakePair(r.titulo, d);
        return !falhar;
    }
    QList<QPair<QString, Destino>> entregas;
    bool falhar = false;
};

// Installs the report models, the counting output and two clients whose order depends on the key:
// by code ZECA comes first, by name ana does. The small letters of "ana" also matter, since a
// plain comparison of character codes would put ZECA first.
class ImpeTeste : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        InstalaModelos();
        DefineSaidaRelatorio(&saida);
        Banco b = AbreArquivo(Arquivo::Cada);
        // The second client has empty A8 and A10, which shows what happens to the separators when
        // a part of the address is absent.
        const QList<QVariantList> clientes = {
            {QStringLiteral("000001"), QStringLiteral("ZECA"), QStringLiteral("10"), QStringLiteral("1.500,00"),
             QStringLiteral("RUA A"), QStringLiteral("CENTRO"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"),
             QStringLiteral("13000-000"), QStringLiteral("3333")},
            {QStringLiteral("000002"), QStringLiteral("ana"), QStringLiteral("05"), QStringLiteral("0,00"),
             QStringLiteral("RUA B"), QString(""), QStringLiteral("SANTOS"), QString(""), QStringLiteral("11000-000"),
             QStringLiteral("4444")},
        };
        for (const auto &c : clientes)
            ASSERT_TRUE(b.executa(
                QStringLiteral("INSERT INTO Cada (Codigo, A1, A3, A5, A7, A8, A9, A10, A11, A12) VALUES (?,?,?,?,?,?,?,?,?,?)"), c));
    }
    void TearDown() override
    {
        // The installed output is held by pointer and may be a test's local SaidaPdf, already gone
        // by now, or the member that is about to go. It is detached before the rest is taken down.
        DefineSaidaRelatorio(nullptr);
        ProgramaTeste::TearDown();
    }
    // Reads Rela in the order the rows were written, so comparing the list also checks the order
    // of filling. A null becomes "<nulo>" to keep it apart from an empty text, and a query that
    // fails gives an empty list.
    QList<QStringList> rela()
    {
        Banco b = AbreArquivo(Arquivo::Rela);
        auto q = b.consulta(QStringLiteral("SELECT NOME, APELIDO, FONE, CIDADE, RUA, CEP FROM Rela ORDER BY rowid"));
        QList<QStringList> l;
        while (q && q->next()) {
            QStringList r;
            for (int i = 0; i < 6; ++i)
                r << (q->value(i).isNull() ? QStringLiteral("<nulo>") : q->value(i).toString());
            l << r;
        }
        return l;
    }
    SaidaContadora saida;
};

}

TEST_F(ImpeTeste, Impe_ListaResumidaEmOrdemDeNomeComLimiteEmCidade)
{
    ASSERT_TRUE(PreencheRelaClientes(RelatorioCliente::ListaResumida, {}));
    ASSERT_TRUE(PreencheRelaClientes(RelatorioCliente::ListaResumida, {}));   // duas vezes: uma linha por cliente
    // The columns are reused by this report: APELIDO carries A3 and CIDADE carries the limit in
    // A5. RUA and CEP stay null, not empty.
    EXPECT_EQ(rela(), (QList<QStringList>{
                          {"ana", "05", "4444", "0,00", "<nulo>", "<nulo>"},
                          {"ZECA", "10", "3333", "1.500,00", "<nulo>", "<nulo>"},
                      }));
}

TEST_F(ImpeTeste, Impe_EnderecoDoClienteDaJanelaEMalaDiretaEmOrdemDeCodigo)
{
    ASSERT_TRUE(PreencheRelaClientes(RelatorioCliente::Endereco, QStringLiteral("000002")));
    // The separators stay even when the second part is empty: "SANTOS" and an empty A10 give
    // "SANTOS - ", and "RUA B" with an empty A8 keeps its final space.
    EXPECT_EQ(rela(), (QList<QStringList>{{"ana", "<nulo>", "<nulo>", "SANTOS - ", "RUA B ", "11000-000"}}));
    // An unknown code is not a failure. The filling succeeds and leaves no row, which also proves
    // that the row for ana was cleared first.
    ASSERT_TRUE(PreencheRelaClientes(RelatorioCliente::Endereco, QStringLiteral("000099")));
    EXPECT_TRUE(rela().isEmpty());
    ASSERT_TRUE(PreencheRelaClientes(RelatorioCliente::MalaDireta, {}));
    // Here the order is by code, the street goes without A8, and city and state are joined by two
    // spaces. With no state nothing is left hanging: "SANTOS".
    EXPECT_EQ(rela(), (QList<QStringList>{
                          {"ZECA", "<nulo>", "<nulo>", "CAMPINAS  SP", "RUA A", "13000-000"},
                          {"ana", "<nulo>", "<nulo>", "SANTOS", "RUA B", "11000-000"},
                      }));
}

TEST_F(ImpeTeste, Impe_JanelaAvisaEImprimeNaTela)
{
    // Opened with no client and no option chosen. Both warnings that follow must stop the
    // printing, as the empty list of deliveries confirms.
    Impe semCodigo(QString{});
    semCodigo.imprime();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Selecione a opção, antes de imprimir.")});
    semCodigo.Combo1->setCurrentIndex(2);
    semCodigo.imprime();
    EXPECT_EQ(caixas.textos().last(),
              QStringLiteral("Para imprimir Endereço Individual, selecione o cliente no cadastro, antes da impressão."));
    EXPECT_TRUE(saida.entregas.isEmpty());

    Impe j(QStringLiteral("000001"));
    j.Combo1->setCurrentIndex(3);
    // The label warning only informs: after it the report still goes out, and it is the first of
    // the two deliveries counted below.
    j.imprime();
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("A impressão de etiquetas é para impressora Laser ou Jato de "
                                                     "Tinta. Recomenda-se Etiquetas Pimaco - Cód.6280 - 30(Etiquetas p/ folha)."));
    // Os dois avisos com exclamação; o aviso das etiquetas é uma caixa simples. Nenhuma com título próprio.
    ASSERT_EQ(caixas.caixas.size(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(caixas.caixas[i].icone, Mensagens::Icone::Exclamacao) << i;
    EXPECT_EQ(caixas.caixas[2].icone, Mensagens::Icone::Nenhum);
    for (const auto &c : caixas.caixas) {
        EXPECT_EQ(c.botoes, Mensagens::Botoes::Ok) << c.texto.toStdString();
        EXPECT_EQ(c.titulo, Mensagens::TituloPrograma) << c.texto.toStdString();
    }
    j.Combo1->setCurrentIndex(1);
    j.imprime();
    // One delivery comes from the labels and one from the record sheet. The two refusals of the
    // other window added none.
    ASSERT_EQ(saida.entregas.size(), 2);
    EXPECT_EQ(saida.entregas[0].second, Destino::Tela);
    EXPECT_EQ(saida.entregas[1].first, QStringLiteral("FICHA CADASTRAL DE CLIENTES"));
}

TEST_F(ImpeTeste, Impe_FalhasDoModeloDoArquivoEDaImpressoraSaoAvisadas)
{
    Impe j(QStringLiteral("000001"));
    j.Combo1->setCurrentIndex(0);

    // Three failures are provoked in turn, each at a later stage: loading the model, filling Rela,
    // delivering. Each is undone before the next, so that every message has a single cause.
    QFile::remove(caminho(QStringLiteral("r1.rpt")));   // modelo que falta
    j.imprime();
    InstalaModelos();
    {
        // A transaction open on another connection keeps Rela busy, so the filling cannot write.
        // The braces matter: leaving them ends the transaction and frees the file for the next
        // attempt.
        Banco outro = AbreArquivo(Arquivo::Rela);   // arquivo do relatório ocupado
        Transacao trava(outro);
        ASSERT_TRUE(trava.iniciada());
        j.imprime();
    }
    saida.falhar = true;   // a impressora falhou
    j.imprime();
    EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: r1.rpt"),
                                            QStringLiteral("Operação não realizada."),
                                            QStringLiteral("Operação não realizada. Verifique a impressora.")}));
    // Only the printer failure reached the output; the first two attempts stopped before it.
    EXPECT_EQ(saida.entregas.size(), 1);

    // With the causes gone the same window prints again, with no fourth warning and with a second
    // delivery.
    saida.falhar = false;
    j.imprime();
    EXPECT_EQ(caixas.caixas.size(), 3);
    EXPECT_EQ(saida.entregas.size(), 2);
}

TEST_F(ImpeTeste, Impe_ArquivoDeDadosQueFaltaENomeado)
{
    // Pairs the chosen option with the file taken away. Option 0 needs both files, so it appears
    // twice; the expected message names the one that is absent.
    const struct {
        int opcao;
        const char *arquivo;
    } casos[] = {
        {0, Arquivo::Rela},   // a lista passa pelo arquivo do relatório
        {0, Arquivo::Cada},   // que se enche com os clientes
        {1, Arquivo::Cada},   // a ficha lê os clientes direto
    };
    Impe j(QStringLiteral("000001"));
    for (const auto &c : casos) {
        const QString arquivo = QString::fromLatin1(c.arquivo);
        SCOPED_TRACE(arquivo.toStdString() + " " + std::to_string(c.opcao));
        const QString guardado = caminho(arquivo + QStringLiteral(".guardado"));
        // The file is moved aside and brought back at the end of the round, so the next case
        // starts with the full set. The boxes are cleared too, so that textos() holds just this
        // round's warning.
        ASSERT_TRUE(QFile::rename(caminho(arquivo), guardado));
        caixas.caixas.clear();
        j.Combo1->setCurrentIndex(c.opcao);
        j.imprime();
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + arquivo});
        // SQLite normally creates a database that does not exist when opening it. Printing must
        // not leave an empty file there, which would hide the loss and also block the rename that
        // brings the real one back.
        EXPECT_FALSE(QFile::exists(caminho(arquivo)));
        ASSERT_TRUE(QFile::rename(guardado, caminho(arquivo)));
    }
    EXPECT_TRUE(saida.entregas.isEmpty());
}

// O endereço inteiro sai na página: o número da casa e o bairro de um endereço comum (54
// caracteres) e de um comprido (147), nas etiquetas da mala direta e no endereço individual.
TEST_F(ImpeTeste, Impe_EnderecoCompridoSaiInteiroNasEtiquetasENoEndereco)
{
    // The number is the very end of the street text, so finding it on the page proves that nothing
    // was cut from the tail.
    struct Caso {
        QString rua;
        QString numero;
    };
    const QList<Caso> casos = {
        {QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK OLIVEIRA, 1458"), QStringLiteral("1458")},
        {QStringLiteral("RODOVIA GOVERNADOR DOUTOR ADHEMAR PEREIRA DE BARROS KM 127 CONDOMINIO PARQUE DAS "
                        "ARVORES BLOCO 14 APARTAMENTO 302 PORTARIA 3 LOTE 18 CASA, Nº 98765"),
         QStringLiteral("98765")},
    };
    // Pins the lengths, so that an edit to the texts cannot quietly turn them into addresses that
    // would fit anyway.
    ASSERT_EQ(casos[0].rua.size(), 54);
    ASSERT_EQ(casos[1].rua.size(), 147);
    for (const Caso &c : casos) {
        Banco b = AbreArquivo(Arquivo::Cada);
        // With no WHERE both clients get the same address. That is why the number is expected
        // twice on the labels, while the postal code of ZECA appears once.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE Cada SET A7 = ?, A8 = ?"), {c.rua, QStringLiteral("MORUMBIZINHO")}));
        SaidaPdf pdf(pasta->path());
        DefineSaidaRelatorio(&pdf);
        ControleRelatorio controle;
        ASSERT_TRUE(PreencheRelaClientes(RelatorioCliente::MalaDireta, {}));
        ASSERT_TRUE(ImprimeRelatorio(controle, Arquivo::Rela, ModeloRelatorioCliente(RelatorioCliente::MalaDireta)).ok);
        // These exact counts depend on texto holding just the last report printed: the same pdf is
        // used for three reports in a round, and the last one again expects two.
        EXPECT_EQ(pdf.texto.count(c.numero), 2) << pdf.texto.toStdString();
        EXPECT_EQ(pdf.texto.count(QStringLiteral("13000-000")), 1);
        // Only client 000001 is filled in here, so city and state can be checked as "CAMPINAS -
        // SP".
        ASSERT_TRUE(PreencheRelaClientes(RelatorioCliente::Endereco, QStringLiteral("000001")));
        ASSERT_TRUE(ImprimeRelatorio(controle, Arquivo::Rela, ModeloRelatorioCliente(RelatorioCliente::Endereco)).ok);
        EXPECT_TRUE(pdf.texto.contains(c.numero)) << pdf.texto.toStdString();
        EXPECT_TRUE(pdf.texto.contains(QStringLiteral("MORUMBIZINHO"))) << pdf.texto.toStdString();
        EXPECT_TRUE(pdf.texto.contains(QStringLiteral("CAMPINAS - SP")));
        // A ficha cadastral, com o endereço e o bairro em linhas próprias.
        ASSERT_TRUE(ImprimeRelatorio(controle, Arquivo::Cada, ModeloRelatorioCliente(RelatorioCliente::Ficha)).ok);
        EXPECT_EQ(pdf.texto.count(c.numero), 2) << pdf.texto.toStdString();
        EXPECT_EQ(pdf.texto.count(QStringLiteral("MORUMBIZINHO")), 2);
    }
}

// O limite de crédito e a renda saem nos relatórios como a janela os mostra, "#,##0.00",
// guardados como foram digitados: na lista resumida e na ficha cadastral.
TEST_F(ImpeTeste, Impe_ValoresDosClientesSaemComoNaJanela)
{
    {
        Banco b = AbreArquivo(Arquivo::Cada);
        // Typed without the window's format: "2000" must print as 2.000,00 and "1500,5" as
        // 1.500,50.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE Cada SET A5 = ?, A4 = ? WHERE Codigo = '000001'"),
                              {QStringLiteral("2000"), QStringLiteral("1500,5")}));
        // Two harder cases: a third decimal, where 1.234.567,891 prints as 1.234.567,89, and a
        // text that is no number, which must print as it stands.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE Cada SET A5 = ?, A4 = ? WHERE Codigo = '000002'"),
                              {QStringLiteral("1.234.567,891"), QStringLiteral("SEM RENDA")}));
    }
    SaidaPdf pdf(pasta->path());
    DefineSaidaRelatorio(&pdf);
    ControleRelatorio controle;
    ASSERT_TRUE(PreencheRelaClientes(RelatorioCliente::ListaResumida, {}));
    ASSERT_TRUE(ImprimeRelatorio(controle, Arquivo::Rela, ModeloRelatorioCliente(RelatorioCliente::ListaResumida)).ok);
    EXPECT_TRUE(pdf.texto.contains(QStringLiteral("2.000,00"))) << pdf.texto.toStdString();
    EXPECT_TRUE(pdf.texto.contains(QStringLiteral("1.234.567,89"))) << pdf.texto.toStdString();
    ASSERT_TRUE(ImprimeRelatorio(controle, Arquivo::Cada, ModeloRelatorioCliente(RelatorioCliente::Ficha)).ok);
    for (const char *visto : {"2.000,00", "1.500,50", "1.234.567,89", "SEM RENDA"})
        EXPECT_TRUE(pdf.texto.contains(QString::fromUtf8(visto))) << visto << "\n" << pdf.texto.toStdString();
    // Guardados como digitados.
    EXPECT_EQ(rela()[1][3], QStringLiteral("2000"));
    Banco b = AbreArquivo(Arquivo::Cada);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT A4 FROM Cada WHERE Codigo = '000001'"))->toString(), QStringLiteral("1500,5"));
}
