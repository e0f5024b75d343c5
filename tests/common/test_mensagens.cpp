#include "teclado.h"

#include "common/mensagens.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <functional>

// A caixa de verdade (sem respondedor): S e N respondem sem Alt; Enter e Espaço apertam o
// botão com o foco, que é o padrão: "Sim" na pergunta comum, "Não" na que apaga. Na que
// apaga, Tab, Shift+Tab e as setas nunca levam o foco a "Sim": Enter ou Espaço depois
// delas respondem "Não"; S e o clique em "Sim" ainda respondem "Sim".
TEST(CaixaDeMensagem, LetrasEBotaoPadraoRespondem)
{
    Mensagens::instala(nullptr);
    const std::function<bool(const QString &)> comum = [](const QString &t) { return Mensagens::pergunta(t); };
    const std::function<bool(const QString &)> exclusao = [](const QString &t) {
        return Mensagens::perguntaExclusao(t);
    };
    struct Caso {
        std::string nome;
        std::function<bool(const QString &)> pergunta;
        QList<Toque> toques;
        bool sim;
        bool cliqueNoSim = false;
    };
    QList<Caso> casos = {
        {"S", comum, {{Qt::Key_S, QStringLiteral("s")}}, true},
        {"N", comum, {{Qt::Key_N, QStringLiteral("n")}}, false},
        {"Enter", comum, {ToqueEnter}, true},
        {"S ao apagar", exclusao, {ToqueS}, true},
        {"N ao apagar", exclusao, {{Qt::Key_N, QStringLiteral("n")}}, false},
        {"Enter ao apagar", exclusao, {ToqueEnter}, false},
        {"Espaço ao apagar", exclusao, {ToqueEspaco}, false},
        {"Tab e S ao apagar", exclusao, {TeclasQueMovemOFoco[0].second, ToqueS}, true},
        {"clique em Sim ao apagar", exclusao, {}, true, true},
    };
    for (const auto &[nome, movimento] : TeclasQueMovemOFoco)
        for (int vezes : {1, 2, 3})
            for (const auto &[fim, toque] : {std::pair{"Enter", ToqueEnter}, std::pair{"Espaço", ToqueEspaco}})
                casos.append({std::string(nome) + " x" + std::to_string(vezes) + " e " + fim + " ao apagar",
                              exclusao, QList<Toque>(vezes, movimento) << toque, false});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTimer::singleShot(0, [&c] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            if (c.cliqueNoSim) {
                for (QAbstractButton *b : caixa->buttons())
                    if (b->text() == QLatin1String("&Sim"))
                        b->click();
                return;
            }
            // Cada tecla vai ao botão com o foco, como a do teclado.
            Toca(caixa, c.toques);
        });
        // Uma tecla que não responde deixaria a caixa aberta: ela é fechada e o caso falha.
        bool presa = false;
        QTimer guarda;
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, [&presa] {
            presa = true;
            if (auto *caixa = QApplication::activeModalWidget())
                caixa->close();
        });
        guarda.start(5000);
        EXPECT_EQ(c.pergunta(QStringLiteral("Confirma?")), c.sim);
        EXPECT_FALSE(presa);
    }
}
