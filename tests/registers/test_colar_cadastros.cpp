#include "fixture.h"

#include "apoio_registros.h"
#include "colar.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "registers/clientes.h"
#include "sale/vendaatual.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

class ColarNosCadastros : public ProgramaTeste {
protected:
    // Mostra a janela, põe o nome e cola o texto na caixa; depois grava pelo botão.
    static QString ColaEGrava(QWidget &janela, const QString &nome, const char *caixa, const QString &colado)
    {
        MostraAtiva(janela);
        janela.findChild<QComboBox *>(QStringLiteral("A1"))->setEditText(nome);
        QLineEdit *e = janela.findChild<QLineEdit *>(QString::fromLatin1(caixa));
        e->setFocus(Qt::TabFocusReason);
        ColaNoCampo(e, colado);
        const QString fica = e->text();
        auto *grava = janela.findChild<QPushButton *>(QStringLiteral("Command16"));
        grava->setFocus(Qt::MouseFocusReason);
        grava->click();
        QApplication::processEvents();
        return fica;
    }

    // Os bytes gravados de uma coluna da ficha de nome dado.
    static QByteArray Gravado(const char *arquivo, const char *coluna, const QString &nome)
    {
        Banco b = AbreArquivo(arquivo);
        const auto v = b.valor(QStringLiteral("SELECT CAST(%1 AS BLOB) FROM Cada WHERE A1 = ?").arg(QLatin1String(coluna)),
                               {nome});
        return v ? v->toByteArray() : QByteArray();
    }

    VendaAtual venda;
};

bool SoAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 128)
            return false;
    return true;
}

}

// O CEP do cliente e o do fornecedor têm limite de 64: o colado de 63 letras e um emoji grava
// as 63 letras, UTF-8 válido, sem a metade do emoji.
TEST_F(ColarNosCadastros, CepComEmojiNoLimiteGravaUtf8Valido)
{
    const QString letras(63, QLatin1Char('C'));
    const QString colado = letras + QString::fromUtf8("\xf0\x9f\x8d\x9e");
    const struct {
        const char *arquivo;
        std::function<std::unique_ptr<QWidget>()> abre;
    } casos[] = {
        {Arquivo::Cada, [this] { return std::make_unique<Cadastro>(&venda, OrigemCadastro::Retaguarda); }},
        {Arquivo::Cadafor, [] { return std::make_unique<Cadafor>(); }},
    };
    for (const auto &c : casos) {
        const std::unique_ptr<QWidget> janela = c.abre();
        EXPECT_EQ(ColaEGrava(*janela, QStringLiteral("PADARIA"), "A11", colado), letras) << c.arquivo;
        const QByteArray gravado = Gravado(c.arquivo, "A11", QStringLiteral("PADARIA"));
        EXPECT_TRUE(Utf8Valido(gravado)) << c.arquivo << ": " << gravado.toHex().toStdString();
        EXPECT_EQ(gravado, letras.toUtf8()) << c.arquivo;
    }
}

// O CPF e o CNPJ colados em dígitos de largura cheia entram e se gravam com os dígitos comuns,
// sem a caixa "Tipos incompatíveis".
TEST_F(ColarNosCadastros, CpfECnpjDeOutraEscritaGravamDigitosComuns)
{
    const struct {
        const char *arquivo;
        std::function<std::unique_ptr<QWidget>()> abre;
        const char *caixa;
        const char *colado;
        const char *mostra;
    } casos[] = {
        {Arquivo::Cada, [this] { return std::make_unique<Cadastro>(&venda, OrigemCadastro::Retaguarda); }, "A15",
         "\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90"
         "\xef\xbc\x91\xef\xbc\x99\xef\xbc\x91",
         "000.000.001-91"},
        {Arquivo::Cadafor, [] { return std::make_unique<Cadafor>(); }, "A14",
         "\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94\xef\xbc\x95\xef\xbc\x96\xef\xbc\x97\xef\xbc\x98"
         "\xef\xbc\x99\xef\xbc\x90\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x90",
         "12345678/9012-30"},
    };
    for (const auto &c : casos) {
        const std::unique_ptr<QWidget> janela = c.abre();
        EXPECT_EQ(ColaEGrava(*janela, QStringLiteral("PADARIA"), c.caixa, QString::fromUtf8(c.colado)),
                  QString::fromLatin1(c.mostra))
            << c.arquivo;
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação Realizada com sucesso.")}) << c.arquivo;
        caixas.caixas.clear();
        const QByteArray gravado = Gravado(c.arquivo, c.caixa, QStringLiteral("PADARIA"));
        EXPECT_FALSE(gravado.isEmpty()) << c.arquivo;
        EXPECT_TRUE(SoAscii(gravado)) << c.arquivo << ": " << gravado.toHex().toStdString();
    }
}
