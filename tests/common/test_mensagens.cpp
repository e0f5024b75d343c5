#include "teclado.h"

#include "common/mensagens.h"

#include <QMessageBox>
#include <QTimer>

// A caixa de verdade (sem respondedor): S e N respondem sem Alt.
TEST(CaixaDeMensagem, SimENaoRespondemAsTeclasSEN)
{
    Mensagens::instala(nullptr);
    struct Caso {
        int tecla;
        QString texto;
        bool sim;
    };
    for (const Caso &c : {Caso{Qt::Key_S, QStringLiteral("s"), true}, Caso{Qt::Key_N, QStringLiteral("n"), false}}) {
        QTimer::singleShot(0, [&c] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            Tecla(caixa, c.tecla, c.texto);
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
        EXPECT_EQ(Mensagens::pergunta(QStringLiteral("Confirma?")), c.sim) << c.texto.toStdString();
        EXPECT_FALSE(presa) << c.texto.toStdString();
    }
}
