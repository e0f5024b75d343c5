/*
 * Asks every question in one table twice over: first through the scripted responder, which answers
 * "Não" and records each box, then, for questions that delete, through a real message box driven
 * by key presses. The records in PoeUmDeCada give the questions something to act on, and a summary
 * of the program folder taken before each entry is the yardstick for "nothing changed".
 * PerguntaDeVerdade takes the scripted responder's place while it lives and hands it back when
 * destroyed. The final round with S really deletes, so the folder's bytes are saved before it and
 * written back after it, leaving the next entry the same data.
 */
#include "fixture.h"
#include "teclado.h"

#include "accounts/conbx.h"
#include "cashbook/caixa.h"
#include "cashbook/zeramovimento.h"
#include "common/alternaopcao.h"
#include "common/relatorio.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/pasta.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "sale/cartao.h"
#include "sale/remove.h"
#include "sale/terminal.h"
#include "sale/vendaatual.h"
#include "settlement/bxx.h"
#include "settlement/cart.h"
#include "stock/busesto.h"
#include "stock/entrada.h"
#include "stock/estoque.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace {

// The ASSERT leaves only this helper, so a failed insert marks the test as failed but the caller
// carries on.
void Executa(const QString &sql, const char *arquivo)
{
    Banco b = AbreArquivo(arquivo);
    ASSERT_TRUE(b.executa(sql)) << b.erro().toStdString();
}

// Um registro de cada coisa que as perguntas apagam.
void PoeUmDeCada()
{
    // The keys are the ones the table below gives back to the windows: bxx opens '000001' and Cart
    // is filled with 'ANA'. Changing a value here means changing it there too.
    Executa(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX) VALUES ('000001', 'Receber', 10000, 'ANA', 'A'), "
                           "('000002', 'Pagar', 10000, '', 'F')"),
            Arquivo::Contas);
    Executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES ('000001', 'ANA')"), Arquivo::Cada);
    Executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES ('000001', 'MOINHO')"), Arquivo::Cadafor);
    Executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A35) VALUES ('0000000000001', '1', 'PAO', 50000)"),
            Arquivo::Esto);
    // Card '8' is the one the cartao entry erases; card '7' carries the item that REMOVE takes out
    // through the terminal. The item's 'PAO' is also what the question "Confirma exclusão do item:
    // PAO" must show.
    Executa(QStringLiteral("INSERT INTO a1 (A1, A2) VALUES ('7', 'EM USO'), ('8', 'LIVRE')"), Arquivo::Cartao);
    Executa(QStringLiteral("INSERT INTO a1 (VENDA, ITE, A1, A2, A3, A4, A5) VALUES ('7', '1', 10000, '1', 'PAO', "
                           "10000, 10000)"),
            Arquivo::Cartao1);
    // The name has to be in the list beforehand: typing "Salgados" again is what makes
    // AlternaOpcao ask to exclude it instead of adding it.
    ASSERT_EQ(AlternaNome(ListaNomes::Divisoes, QStringLiteral("Salgados"), false), ResultadoAlterna::Incluido);
}

// Gives EXPECT_STREQ words to print, so a wrong default reads as "Sim" against "Não" rather than
// as two numbers.
const char *Nome(Mensagens::Resposta r)
{
    switch (r) {
    case Mensagens::Resposta::Ok: return "Ok";
    case Mensagens::Resposta::Cancelar: return "Cancelar";
    case Mensagens::Resposta::Sim: return "Sim";
    case Mensagens::Resposta::Nao: return "Não";
    }
    return "";
}

// Both the object name and the type must match, since findChild gives null otherwise and the
// callers use the result straight away.
template <typename T>
T *Filho(QWidget &j, const char *nome)
{
    return j.findChild<T *>(QString::fromLatin1(nome));
}

// A pergunta que apaga de número 'alvo' (contada de 0) abre numa caixa de verdade e é
// respondida pelas teclas; as anteriores respondem "Sim" e as outras caixas vêm do roteiro.
class PerguntaDeVerdade : public Mensagens::Respondedor {
public:
    // Installs itself by pointer, so the object must stay in place until its destructor runs, and
    // the scripted responder must outlive it.
    PerguntaDeVerdade(RespondedorRoteirizado &roteiro, qsizetype alvo, QList<Toque> toques)
        : roteiro_(roteiro), alvo_(alvo), toques_(std::move(toques))
    {
        Mensagens::instala(this);
    }
    ~PerguntaDeVerdade() override { Mensagens::instala(&roteiro_); }

    Mensagens::Resposta responde(const Mensagens::Caixa &c) override
    {
        using Mensagens::Resposta;
        // Only Sim/Não boxes that default to "Não" count as deletion questions. Notices and other
        // boxes go to the script without advancing the count, so they cannot shift which question
        // is the target.
        if (c.botoes != Mensagens::Botoes::SimNao || c.padrao != Resposta::Nao)
            return roteiro_.responde(c);
        // With alvo_ 1 and two questions, the first sees 0 < 1 and gets "Sim", the second sees 1 <
        // 1 and opens for real. With alvo_ 0 every deletion question opens for real.
        if (feitas++ < alvo_)
            return Resposta::Sim;
        // With this object still installed, the call below would come back into responde instead
        // of opening a box.
        Mensagens::instala(nullptr);
        // Must be queued before the box opens, because perguntaExclusao returns only once it is
        // answered. The timer then fires inside the box's own event loop, when the box is the
        // active modal widget.
        QTimer::singleShot(0, [this] {
            if (QWidget *caixa = QApplication::activeModalWidget())
                Toca(caixa, toques_);
        });
        const bool sim = Mensagens::perguntaExclusao(c.texto, c.titulo);
        // Put back before returning, so that a second question in the same operation is also
        // caught here.
        Mensagens::instala(this);
        respostas << sim;
        return sim ? Resposta::Sim : Resposta::Nao;
    }
    std::optional<QString> respondeEntrada(const Mensagens::Entrada &e) override
    {
        return roteiro_.respondeEntrada(e);
    }

    // Never goes back to zero, so each object serves a single run of a question.
    qsizetype feitas = 0;
    QList<bool> respostas;   // as da caixa de verdade: "Sim" é verdadeiro

private:
    RespondedorRoteirizado &roteiro_;
    qsizetype alvo_;
    QList<Toque> toques_;
};

// Os bytes de cada arquivo da pasta do programa, para pô-los de volta.
QMap<QString, QByteArray> BytesDaPasta()
{
    QMap<QString, QByteArray> b;
    const QDir d(PastaPrograma());
    for (const QString &n : d.entryList(QDir::Files)) {
        QFile f(d.filePath(n));
        b[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return b;
}

// Runs after the question's windows, which are local to its lambda, are gone. Files that appeared
// since the copy are removed first, then every saved file is rewritten whole, whether it changed
// or not.
void VoltaAPasta(const QMap<QString, QByteArray> &bytes)
{
    const QDir d(PastaPrograma());
    for (const QString &n : d.entryList(QDir::Files))
        if (!bytes.contains(n))
            QFile::remove(d.filePath(n));
    for (auto b = bytes.cbegin(); b != bytes.cend(); ++b) {
        QFile f(d.filePath(b.key()));
        // Truncate matters when the file has grown: without it the tail of the longer content
        // would stay after the restored bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(b.value()), b.value().size());
    }
}

}

// Toda pergunta cujo "Sim" apaga ou esvazia o que está gravado tem "Não" como padrão, para
// que Enter e Espaço não apaguem; as que imprimem ou gravam ficam com "Sim". Respondida
// "Não" (a última, quando são duas), nenhuma muda a pasta.
TEST_F(ProgramaTeste, PerguntaQueApagaTemNaoComoPadrao)
{
    PoeUmDeCada();
    // Declared outside the table because the Cadastro entry captures it by reference and runs
    // several times.
    VendaAtual venda;
    using Mensagens::Resposta;
    // 'textos' lists the questions in the order they must appear, and its size also sets how many
    // "Sim" answers are scripted and how many targets the real box goes through. 'pergunta' builds
    // its window anew on each call, so no state passes from one run to the next.
    struct Pergunta {
        const char *onde;
        QStringList textos;
        Resposta padrao;
        std::function<void()> pergunta;
    };
    const QList<Pergunta> perguntas = {
        {"todas as contas baixadas", {QStringLiteral("Deseja apagar todas as contas pagas e recebidas?")},
         Resposta::Nao,
         [] {
             CONBX j;
             j.Apaga->click();
         }},
        {"uma conta", {QStringLiteral("Deseja realmente apagar está conta?")}, Resposta::Nao,
         [] {
             bxx j(QStringLiteral("000001"));
             Filho<QToolButton>(j, "SSCommand3")->click();
         }},
        {"a ficha de contas do cliente", {QStringLiteral("Deseja apagar toda a ficha deste Cliente?")}, Resposta::Nao,
         [] {
             Cart j(QStringLiteral("Cx1"));
             Filho<QComboBox>(j, "A1")->setEditText(QStringLiteral("ANA"));
             Filho<QPushButton>(j, "Command3")->click();
         }},
        {"um cliente", {QStringLiteral("Deseja apagar este cliente?")}, Resposta::Nao,
         [&venda] {
             Cadastro j(&venda, OrigemCadastro::Retaguarda);
             Filho<QComboBox>(j, "A1")->setEditText(QStringLiteral("ANA"));
             Filho<QLineEdit>(j, "Codigo")->setText(QStringLiteral("000001"));
             Filho<QPushButton>(j, "Command11")->click();
         }},
        {"um fornecedor", {QStringLiteral("Deseja apagar este cliente?")}, Resposta::Nao,
         [] {
             // Suppliers and customers are asked about in the same words, so only the 'onde' label
             // tells the two entries apart in a failure.
             Cadafor j;
             Filho<QComboBox>(j, "A1")->setEditText(QStringLiteral("MOINHO"));
             Filho<QLineEdit>(j, "Codigo")->setText(QStringLiteral("000001"));
             Filho<QPushButton>(j, "Command11")->click();
         }},
        {"um produto", {QStringLiteral("Deseja apagar este produto?")}, Resposta::Nao,
         [] {
             ESTOQUE j;
             j.A1->setText(QStringLiteral("0000000000001"));
             j.A8->setEditText(QStringLiteral("PAO"));
             j.Command11->click();
         }},
        {"todos os produtos",
         {QStringLiteral("Confirma exclusão de todos os produtos cadastrados?"),
          QStringLiteral("Tem certeza que vai apagar todos os produtos?")},
         Resposta::Nao,
         [] {
             // Two questions in a row: the second appears only after "Sim" to the first, which is
             // why the script answers Sim, Não.
             BUSESTO j;
             j.Command3->click();
         }},
        {"o estoque de todos os produtos",
         {QStringLiteral("Confirma alteração no estoque para todos os produtos?"),
          QStringLiteral("Tem certeza que vai alterar o estoque de todos os produtos?")},
         Resposta::Nao,
         [] {
             BUSESTO j;
             j.Command4->click();
         }},
        {"uma movimentação do estoque",
         {QStringLiteral("Deseja realmente apagar está movimentação?")},
         Resposta::Nao,
         [] {
             ENTRADA j;
             j.Command11->click();
         }},
        {"um lançamento do caixa", {QStringLiteral("Deseja realmente apagar este lançamento?")}, Resposta::Nao,
         [] {
             CAIXA j;
             j.Apaga();
         }},
        {"o movimento todo", {QStringLiteral("Confirma exclusão?")}, Resposta::Nao, [] { ZeraMovimento(); }},
        {"um cartão", {QStringLiteral("Confirma exclusão?")}, Resposta::Nao,
         [] {
             cartao j;
             j.A1->setText(QStringLiteral("8"));
             j.botaoApaga->click();
         }},
        {"um item do cartão no terminal", {QStringLiteral("Confirma exclusão do item: PAO")}, Resposta::Nao,
         [] {
             // REMOVE works on the terminal it is given, so the terminal is created first, with
             // card 7 already in VENDA.
             terminal t;
             t.VENDA->setText(QStringLiteral("7"));
             REMOVE j(t);
             j.show();
             j.a1->setText(QStringLiteral("1"));
             j.RemoveItemCartao();
         }},
        {"uma opção de lista", {QStringLiteral("Confirma exclusão: Salgados?")}, Resposta::Nao,
         [this] {
             QComboBox lista;
             // Queued inside the lambda because each run uses up one typed answer. It also serves
             // the real-box runs, since PerguntaDeVerdade passes input boxes on to the script.
             caixas.digitar(QStringLiteral("Salgados"));
             AlternaOpcao({&lista}, ListaNomes::Divisoes);
         }},
        {"um lançamento novo do caixa", {QStringLiteral("Confirma lançamento?")}, Resposta::Sim,
         [] {
             // Defaults to "Sim" because it records rather than deletes. The fields are filled so
             // that the operation gets as far as asking.
             CAIXA j;
             j.a2->setCurrentIndex(0);
             j.A5->setText(QStringLiteral("10,00"));
             j.A6->setEditText(QStringLiteral("Gás"));
             j.Grava();
         }},
        {"a impressão", {QStringLiteral("Deseja visualizar a impressão?")}, Resposta::Sim,
         [] { EscolheDestino(false); }},
    };
    for (const Pergunta &p : perguntas) {
        SCOPED_TRACE(p.onde);
        const auto antes = ResumoDaPasta();
        // Drops boxes and unused answers left by the previous entry, which would otherwise be
        // counted in this one.
        caixas.caixas.clear();
        caixas.respostas.clear();
        // Every question but the last gets "Sim": one text scripts just Não, two texts script Sim,
        // Não. That way the refusal is tested at the last point before deletion.
        for (qsizetype i = 1; i < p.textos.size(); ++i)
            caixas.responderSim();
        caixas.responderNao();
        p.pergunta();
        // Lets work the windows left in the event queue run before the folder is compared.
        QApplication::processEvents();
        QStringList feitas;
        for (const Mensagens::Caixa &c : caixas.caixas) {
            if (c.botoes != Mensagens::Botoes::SimNao)
                continue;
            feitas << c.texto;
            EXPECT_STREQ(Nome(c.padrao), Nome(p.padrao)) << c.texto.toStdString();
            EXPECT_EQ(c.icone, Mensagens::Icone::Pergunta) << c.texto.toStdString();
        }
        EXPECT_EQ(feitas, p.textos) << caixas.textos().join(QStringLiteral(" | ")).toStdString();
        // An answer left over would mean that fewer questions were asked than the entry lists.
        EXPECT_TRUE(caixas.respostas.empty());
        EXPECT_EQ(ResumoDaPasta(), antes);
        // On these entries Enter is meant to accept, so the key rounds below do not apply.
        if (p.padrao != Resposta::Nao)
            continue;

        // Numa caixa de verdade, Tab, Shift+Tab e as setas nunca chegam a "Sim": Enter ou
        // Espaço depois delas respondem "Não", em cada pergunta, e nada se apaga.
        for (qsizetype alvo = 0; alvo < p.textos.size(); ++alvo)
            for (const auto &[nome, movimento] : TeclasQueMovemOFoco)
                for (const Toque &fim : {ToqueEnter, ToqueEspaco}) {
                    SCOPED_TRACE(std::string(nome) + (fim.tecla == Qt::Key_Return ? " e Enter" : " e Espaço")
                                 + " na pergunta " + std::to_string(alvo + 1));
                    // Lives for one combination of target, movement and final key; its destructor
                    // gives the script back before the next one starts.
                    PerguntaDeVerdade verdade(caixas, alvo, {movimento, fim});
                    p.pergunta();
                    QApplication::processEvents();
                    // Exactly one answer is expected even with two questions: "Não" to the first
                    // stops the operation, and when the second is the target the first was
                    // answered without a real box.
                    EXPECT_EQ(verdade.respostas, QList<bool>{false});
                    EXPECT_EQ(ResumoDaPasta(), antes);
                }
        // S responde "Sim" em cada uma; o que ela apagou volta para a pergunta seguinte.
        const QMap<QString, QByteArray> bytes = BytesDaPasta();
        {
            // Target 0 opens every question for real, so two texts must yield two true answers.
            // This also proves that the keys reach the box, without which the "Não" results above
            // would mean little.
            PerguntaDeVerdade verdade(caixas, 0, {ToqueS});
            p.pergunta();
            QApplication::processEvents();
            EXPECT_EQ(verdade.respostas, QList<bool>(p.textos.size(), true));
        }
        VoltaAPasta(bytes);
        // An ASSERT, since the following entries depend on the seeded records being back.
        ASSERT_EQ(ResumoDaPasta(), antes);
    }
}
