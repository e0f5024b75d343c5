#include "teclado_real.h"

#include "../settlement/apoio_liquidacao.h"

#include "admin/confi.h"
#include "cashbook/buscaixa.h"
#include "cashbook/prod.h"
#include "common/gradepaginada.h"
#include "data/banco.h"
#include "platform/relogio.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "registers/clientes.h"
#include "sale/vendaatual.h"
#include "settlement/bxx.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using namespace TecladoReal;

namespace {

class RetaguardaNoX : public TecladoTeste {};

void GravaClienteCom(const QList<QPair<QString, QString>> &colunas)
{
    Ficha f;
    for (const auto &[coluna, valor] : colunas)
        f.insert(coluna, valor);
    ASSERT_TRUE(GravaCliente(f).feito());
}

// No cadastro que abriu, o telefone e Enter: o cliente dele vem, e o foco, ao nome.
void TrazPeloTelefone(Cadastro &janela, const QString &telefone)
{
    auto *A1 = janela.findChild<QComboBox *>(QStringLiteral("A1"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.findChild<QLineEdit *>(QStringLiteral("A12")); }));
    escreve(telefone);
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == A1->lineEdit() || foco() == A1; }));
}

}

TEST_F(RetaguardaNoX, ContaJaBaixadaConfirmadaPeloTecladoERecusadaSemGravar)
{
    GravaConta(QStringLiteral("000003"), QStringLiteral("Pagar"), QStringLiteral("2024-03-01"), QStringLiteral("100"));
    BaixaAConta(QStringLiteral("000003"), QStringLiteral("107"));
    ASSERT_EQ(Lancamentos().size(), 1);

    bxx janela(QStringLiteral("000003"));
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *PG = janela.findChild<QLineEdit *>(QStringLiteral("PG"));
    ASSERT_TRUE(esperaAte([&] { return foco() == PG; }));
    EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("Situacao"))->text(), QStringLiteral("BAIXADA"));

    QString aviso;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        aviso = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("alt+c"));   // "&Confirma"
    ASSERT_TRUE(esperaAte([&] { return !aviso.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_EQ(aviso, QStringLiteral("Esta conta já foi baixada."));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(Lancamentos().size(), 1);
}

// Enter anda da data da baixa até "&Confirma" e o Enter nele baixa a conta.
TEST_F(RetaguardaNoX, EnterNoConfirmaBaixaAConta)
{
    GravaConta(QStringLiteral("000005"), QStringLiteral("Pagar"), QStringLiteral("2024-03-01"), QStringLiteral("100"));
    bxx janela(QStringLiteral("000005"));
    ASSERT_TRUE(mostraAtiva(&janela));
    const auto campo = [&](const char *nome) { return janela.findChild<QWidget *>(QString::fromLatin1(nome)); };
    for (const char *nome : {"PG", "D7", "D5", "D6", "VP", "D8", "DVP", "D9"}) {
        ASSERT_TRUE(esperaAte([&] { return foco() == campo(nome) || foco() == edicao(campo(nome)); }))
            << nome << ": foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
        aperta(QStringLiteral("Return"));
    }
    ASSERT_TRUE(esperaAte([&] { return foco() == campo("SSCommand4"); }));
    QString aviso;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        aviso = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return !aviso.isEmpty() && !janela.isVisible(); }));
    EXPECT_EQ(aviso, QStringLiteral("Conta baixada com sucesso."));
    EXPECT_EQ(ContaDoCodigo(QStringLiteral("000005")).value(QStringLiteral("BX")).toString(), QStringLiteral("F"));
    EXPECT_EQ(Lancamentos().size(), 1);
}

// "A&paga" e Enter: a pergunta fecha com "Não" e a conta fica; "A&paga" e S a apagam.
TEST_F(RetaguardaNoX, EnterNaPerguntaDaContaAGuardaESAApaga)
{
    GravaConta(QStringLiteral("000005"), QStringLiteral("Pagar"), QStringLiteral("2024-03-01"), QStringLiteral("100"));
    GravaConta(QStringLiteral("000006"), QStringLiteral("Receber"), QStringLiteral("2024-03-02"), QStringLiteral("80"));
    const QString pergunta = QStringLiteral("Deseja realmente apagar está conta?");
    bxx janela(QStringLiteral("000005"));
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *PG = janela.findChild<QLineEdit *>(QStringLiteral("PG"));
    ASSERT_TRUE(esperaAte([&] { return foco() == PG; }));

    QStringList textos;
    respondeCaixas({QStringLiteral("Return")}, &textos);
    aperta(QStringLiteral("alt+p"));
    ASSERT_TRUE(esperaAte([&] { return textos.size() == 1 && janela.isActiveWindow(); }));
    EXPECT_EQ(textos, QStringList{pergunta});
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(Contas().size(), 2);

    textos.clear();
    respondeCaixas({QStringLiteral("s"), QStringLiteral("Return")}, &textos);
    aperta(QStringLiteral("alt+p"));
    ASSERT_TRUE(esperaAte([&] { return textos.size() == 2 && !janela.isVisible(); }));
    EXPECT_EQ(textos, (QStringList{pergunta, QStringLiteral("Exclusão realizada com sucesso.")}));
    EXPECT_TRUE(ContaDoCodigo(QStringLiteral("000005")).isEmpty());
    EXPECT_EQ(Contas().size(), 1);
}

// "> APAGA TODAS AS VENDAS" e, na pergunta, Tab, Shift+Tab ou uma seta e Enter ou Espaço:
// o foco nunca chega a "Sim", nada se apaga e o programa segue; S apaga e encerra.
TEST_F(RetaguardaNoX, ApagaTodasAsVendasSoComS)
{
    GravaConta(QStringLiteral("000005"), QStringLiteral("Pagar"), QStringLiteral("2024-03-01"), QStringLiteral("100"));
    const QString pergunta = QStringLiteral("Confirma exclusão?");
    BUSCAIXA janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    for (const char *movimento : {"Tab", "shift+Tab", "Left", "Right", "Up", "Down"})
        for (const char *fim : {"Return", "space"}) {
            SCOPED_TRACE(std::string(movimento) + " e " + fim);
            CaixasMostradas vistas;
            clica(janela.Command1);
            apertaAoRitmo({QString::fromLatin1(movimento), QString::fromLatin1(fim)}, 300);
            EXPECT_TRUE(esperaAte([&] { return !QApplication::activeModalWidget() && janela.isActiveWindow(); }));
            EXPECT_EQ(vistas.textos, QStringList{pergunta});
            EXPECT_EQ(Contas().size(), 1);
            EXPECT_TRUE(encerramentos.isEmpty());
        }

    CaixasMostradas vistas;
    clica(janela.Command1);
    apertaAoRitmo({QStringLiteral("s"), QStringLiteral("Return")}, 300);
    EXPECT_TRUE(esperaAte([&] { return encerramentos.size() == 1; }));
    EXPECT_EQ(vistas.textos, (QStringList{pergunta, QStringLiteral("Operação realizada.")}));
    EXPECT_TRUE(Contas().isEmpty());
}

// A baixa recusada com juros de 6.899.999,99: enquanto a caixa cobre a janela, e depois de
// o campo ser deixado, VALOR JUROS mostra o valor formatado, não o texto cru cortado.
TEST_F(RetaguardaNoX, JurosGrandesFicamFormatadosComABaixaRecusada)
{
    GravaConta(QStringLiteral("000006"), QStringLiteral("Pagar"), QStringLiteral("2024-03-01"), QStringLiteral("100"));
    BaixaAConta(QStringLiteral("000006"), QStringLiteral("100"));
    const Linha antes = ContaDoCodigo(QStringLiteral("000006"));
    bxx janela(QStringLiteral("000006"));
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *PG = janela.findChild<QLineEdit *>(QStringLiteral("PG"));
    auto *G3 = janela.findChild<QLineEdit *>(QStringLiteral("G3"));
    auto *confirma = janela.findChild<QToolButton *>(QStringLiteral("SSCommand4"));
    ASSERT_TRUE(esperaAte([&] { return foco() == PG; }));
    clica(G3);
    ASSERT_TRUE(esperaAte([&] { return foco() == G3; }));
    aperta(QStringLiteral("End"));
    for (int i = 0; i < 4; ++i)
        aperta(QStringLiteral("BackSpace"));
    escreve(QStringLiteral("6899999,99"));
    ASSERT_TRUE(esperaAte([&] { return G3->text() == QStringLiteral("6899999,99"); }));

    // A confirmação que chega sem tirar o foco do campo (como a do menu): a caixa o tira.
    QString aviso, comACaixa;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        aviso = static_cast<QMessageBox *>(caixa)->text();
        comACaixa = G3->text();
        aperta(QStringLiteral("Return"));
    });
    QTimer::singleShot(0, confirma, &QToolButton::click);
    ASSERT_TRUE(esperaAte([&] { return !aviso.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_EQ(aviso, QStringLiteral("Esta conta já foi baixada."));
    EXPECT_EQ(comACaixa, QStringLiteral("6.899.999,99"));

    // De volta ao campo, o que foi digitado continua lá; deixado, fica formatado.
    ASSERT_TRUE(esperaAte([&] { return foco() == G3 && G3->text() == QStringLiteral("6899999,99"); }))
        << G3->text().toStdString();
    aperta(QStringLiteral("Tab"));
    ASSERT_TRUE(esperaAte([&] { return foco() != G3; }));
    EXPECT_EQ(G3->text(), QStringLiteral("6.899.999,99"));
    EXPECT_EQ(ContaDoCodigo(QStringLiteral("000006")), antes);
}

// Vendas por cliente pelo teclado: o clique na aba leva o foco ao nome (o digitado entra
// nele), Enter leva ao botão de busca e o Enter nele lista as vendas do cliente.
TEST_F(RetaguardaNoX, VendasPorClientePelaAbaEEnterNoBotaoDeBusca)
{
    {
        Banco b = AbreArquivo(Arquivo::Vendas);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO cada (Codigo, VENDEDOR, CLIENTE, DATA, HORA, COD, PRODUTO, "
                                             "QTDA, VENDA, SUB) VALUES ('00000001', '', 'ANA', ?, '10:00:00', '100', "
                                             "'PÃO', ?, ?, ?)"),
                              {DataParaBanco(Relogio::hoje()), ValorParaBanco(Moeda::deBruto(20000)),
                               ValorParaBanco(Moeda::deBruto(20000)), ValorParaBanco(Moeda::deBruto(40000))}));
    }
    Prod janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A2; }));
    // O foco passa a um botão, como depois de uma busca do período.
    aperta(QStringLiteral("Tab"));
    aperta(QStringLiteral("Tab"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.SSCommand5; }));
    QTabBar *abas = janela.SSTab1->tabBar();
    clica(abas, abas->tabRect(2).center());
    ASSERT_TRUE(esperaAte([&] { return janela.SSTab1->currentIndex() == 2; }));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A1 || foco() == janela.A1->lineEdit(); }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    escreve(QStringLiteral("ANA"));
    ASSERT_TRUE(esperaAte([&] { return janela.A1->currentText() == QStringLiteral("ANA"); }));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Command1; }));
    aperta(QStringLiteral("Return"));
    EXPECT_TRUE(esperaAte([&] { return janela.Grid2->rowCount() == 1 && janela.xT3->text() == QStringLiteral("4,00"); }))
        << janela.xT3->text().toStdString();
}

// A data da baixa recebe o foco depois da carga, sem seleção: os dígitos entram do começo.
TEST_F(RetaguardaNoX, DataDaBaixaFocadaDepoisDaCargaRecebeOsDigitos)
{
    GravaConta(QStringLiteral("000004"), QStringLiteral("Receber"), QStringLiteral("2024-03-01"), QStringLiteral("80"));
    bxx janela(QStringLiteral("000004"));
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *PG = janela.findChild<QLineEdit *>(QStringLiteral("PG"));
    ASSERT_TRUE(esperaAte([&] { return foco() == PG; }));
    escreve(QStringLiteral("15012027"));
    EXPECT_TRUE(esperaAte([&] { return PG->text() == QStringLiteral("15/01/2027"); })) << PG->text().toStdString();
}

TEST_F(RetaguardaNoX, NomeQueNaoSeAchaPeloTecladoComecaUmClienteNovo)
{
    GravaClienteCom({{"Codigo", "000001"}, {"A1", "MARIA SILVA"}, {"A7", "RUA DAS FLORES"}, {"A12", "3222-1000"},
                     {"A15", "00000000191"}, {"A28", "JOSE"}, {"A30", "PORTAO AZUL"}});

    VendaAtual venda;
    Cadastro janela(&venda, OrigemCadastro::Retaguarda);
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *A1 = janela.findChild<QComboBox *>(QStringLiteral("A1"));
    auto *busca = janela.findChild<QWidget *>(QStringLiteral("Command2"));
    auto caixa = [&](const char *nome) { return janela.findChild<QLineEdit *>(QString::fromLatin1(nome)); };

    // O telefone conhecido traz a Maria e leva ao nome.
    TrazPeloTelefone(janela, QStringLiteral("3222-1000"));
    ASSERT_EQ(texto(A1), QStringLiteral("MARIA SILVA"));

    // Outro nome e um clique de verdade em "< BUSCA" (pelo teclado o caminho passaria pelo
    // telefone, que traria a Maria de volta).
    aperta(QStringLiteral("ctrl+a"));
    escreve(QStringLiteral("ZECA"));
    ASSERT_TRUE(esperaAte([&] { return texto(A1) == QStringLiteral("ZECA"); }));
    clica(busca);
    ASSERT_TRUE(esperaAte([&] { return foco() == busca && caixa("A7")->text().isEmpty(); }));

    EXPECT_EQ(texto(A1), QStringLiteral("ZECA"));
    for (const char *nome : {"Codigo", "A7", "A12", "A28"})
        EXPECT_EQ(caixa(nome)->text(), QString()) << nome;
    EXPECT_EQ(Digitos(caixa("A15")), QString());
    EXPECT_EQ(janela.findChild<QPlainTextEdit *>(QStringLiteral("A30"))->toPlainText(), QString());
}

// O cliente de nome comprido trazido pelo telefone: o nome, com o foco e todo selecionado,
// mostra o começo, não o fim ("...COMÉRCIO DE ALIMENTOS LTDA").
TEST_F(RetaguardaNoX, NomeCompridoTrazidoPeloTelefoneMostraOComeco)
{
    const QString nome = QStringLiteral("PADARIA E CONFEITARIA NOBREGA COMÉRCIO DE ALIMENTOS LTDA");
    GravaClienteCom({{"Codigo", "000001"}, {"A1", nome}, {"A12", "3222-1000"}});

    VendaAtual venda;
    Cadastro janela(&venda, OrigemCadastro::Retaguarda);
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *A1 = janela.findChild<QComboBox *>(QStringLiteral("A1"));
    TrazPeloTelefone(janela, QStringLiteral("3222-1000"));
    ASSERT_TRUE(esperaAte([&] { return tudoSelecionado(A1); }));
    ASSERT_EQ(texto(A1), nome);
    ASSERT_GT(A1->lineEdit()->fontMetrics().horizontalAdvance(texto(A1)), A1->lineEdit()->width());
    EXPECT_EQ(A1->lineEdit()->cursorPosition(), 0);
}

// Os dados do cupom abrem no primeiro campo: o que se digita logo cai nele.
TEST_F(TecladoTeste, DadosDoCupomRecebemAsPrimeirasTeclas)
{
    CONFI janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    escreve(QStringLiteral("RUA"));
    EXPECT_TRUE(esperaAte([&] { return foco() == janela.A2 && texto(janela.A2).endsWith(QStringLiteral("RUA")); }))
        << texto(janela.A2).toStdString();
}

// Cadafor.Mdb com uma página zerada: o nome de um fornecedor gravado, digitado e com Enter,
// não limpa a janela como a de um fornecedor novo. A caixa nomeia o arquivo, os campos ficam
// como estavam, e "Grava" não faz um segundo fornecedor com o mesmo nome.
TEST_F(RetaguardaNoX, FornecedorNumaPaginaZeradaNomeiaOArquivoENadaLimpa)
{
    insereLinhas(Arquivo::Cadafor, QStringLiteral("INSERT INTO Cada (Codigo, A1, A30) VALUES (?, ?, ?)"), 600,
                 [](int i) {
                     return QVariantList{QString::number(i).rightJustified(6, QLatin1Char('0')),
                                         QStringLiteral("FORNECEDOR %1 LTDA").arg(i), QString(300, QLatin1Char('x'))};
                 });
    zeraPagina(Arquivo::Cadafor, QStringLiteral("Cada"));
    const QString falhou = QStringLiteral("Operação não realizada.\nArquivo com problema: Cadafor.Mdb");
    const QString nome = QStringLiteral("FORNECEDOR 600 LTDA");

    Cadafor janela;   // a lista de nomes se lê pelo índice, que está são
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *A1 = janela.findChild<QComboBox *>(QStringLiteral("A1"));
    auto *A7 = janela.findChild<QLineEdit *>(QStringLiteral("A7"));
    auto *codigo = janela.findChild<QLineEdit *>(QStringLiteral("Codigo"));
    A7->setText(QStringLiteral("RUA DO PORTO"));
    const QString proposto = codigo->text();
    ASSERT_FALSE(proposto.isEmpty());
    ASSERT_TRUE(esperaAte([&] { return foco() == A1 || foco() == edicao(A1); }));

    QStringList textos;
    respondeCaixas({QStringLiteral("Return")}, &textos);
    escreve(nome);
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return textos.size() == 1 && janela.isActiveWindow(); }));
    EXPECT_EQ(textos, QStringList{falhou});
    EXPECT_EQ(texto(A1), nome);
    EXPECT_EQ(A7->text(), QStringLiteral("RUA DO PORTO"));
    EXPECT_EQ(codigo->text(), proposto);

    textos.clear();
    respondeCaixas({QStringLiteral("Return")}, &textos);
    clica(janela.findChild<QPushButton *>(QStringLiteral("Command16")));
    ASSERT_TRUE(esperaAte([&] { return textos.size() == 1 && janela.isActiveWindow(); }));
    EXPECT_EQ(textos, QStringList{falhou});
    Banco b = AbreArquivo(Arquivo::Cadafor);
    const auto n = b.valor(QStringLiteral("SELECT count(*) FROM Cada WHERE A1 = ?"), {nome});
    ASSERT_TRUE(n.has_value()) << b.erro().toStdString();
    EXPECT_EQ(n->toInt(), 1);
}
