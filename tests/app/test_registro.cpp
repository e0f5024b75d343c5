#include "fixture.h"

#include "../../app/registro.h"
#include "admin/senhas.h"
#include "common/registro_janelas.h"
#include "sale/vendaatual.h"

// Toda janela que o menu, a senha de área e as janelas da retaguarda abrem pelo nome
// está registrada: nenhuma abre o substituto.
TEST_F(ProgramaTeste, Registro_TodasAsJanelasAbertasPeloNomeEstaoRegistradas)
{
    VendaAtual venda;
    RegistraJanelasDoPrograma(venda);
    QStringList nomes;
    for (const char *campo : {"A2", "A3", "A5", "A10", "A19", "A20"})
        nomes << JanelaDaArea(QString::fromLatin1(campo));
    nomes << QStringLiteral("CADSENHA") << QStringLiteral("AUTO") << QStringLiteral("CONFI") << QStringLiteral("REPARA")
          << QStringLiteral("cartao") << QStringLiteral("msn") << QStringLiteral("Cart") << QStringLiteral("CartSemApaga")
          << QStringLiteral("Impecon");
    for (const QString &n : nomes)
        EXPECT_TRUE(RegistroJanelas::registrada(n)) << n.toStdString();
}
