#include "teclado.h"

#include "common/mensagens.h"

#include <QMessageBox>
#include <QTimer>

#include <functional>

// A caixa de verdade (sem respondedor): S e N respondem sem Alt; Enter e Espaço apertam o
// botão com o foco, que é o padrão: "Sim" na pergunta comum, "Não" na que apaga.
TEST(CaixaDeMensagem, LetrasEBotaoPadraoRespondem)
{
    Mensagens::instala(nullptr);
    const std::function<bool(const QString &)> comum = [](const QString &t) { return Mensagens::pergunta(t); };
    const std::function<bool(const QString &)> exclusao = [](const QString &t) {
        return Mensagens::perguntaExclusao(t);
    };
    struct Caso {
        const char *nome;
        std::function<bool(const QString &)> pergunta;
        int tecla;
        QString texto;
        bool sim;
    };
    const Caso casos[] = {
        {"S", comum, Qt::Key_S, QStringLiteral("s"), true},
        {"N", comum, Qt::Key_N, QStringLiteral("n"), false},
        {"Enter", comum, Qt::Key_Return, QStringLiteral("\r"), true},
        {"S ao apagar", exclusao, Qt::Key_S, QStringLiteral("s"), true},
        {"N ao apagar", exclusao, Qt::Key_N, QStringLiteral("n"), false},
        {"Enter ao apagar", exclusao, Qt::Key_Return, QStringLiteral("\r"), false},
        {"Espaço ao apagar", exclusao, Qt::Key_Space, QStringLiteral(" "), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTimer::singleShot(0, [&c] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            // A tecla vai ao botão com o foco, como a do teclado.
            Tecla(caixa->focusWidget() ? caixa->focusWidget() : caixa, c.tecla, c.texto);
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
