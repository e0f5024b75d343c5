#include "fixture.h"

#include "common/janelas.h"
#include "data/banco.h"
#include "data/criacao.h"
#include "platform/instalacao.h"
#include "platform/pasta.h"
#include "platform/relogio.h"
#include "platform/terminador.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

void ProgramaTeste::SetUp()
{
    // A folder already made by escreveInstalacao is kept, so its configuration is in place for the
    // reload below.
    if (!pasta) {
        pasta = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(pasta->isValid());
        DefinePastaPrograma(pasta->path());
    }
    RecarregaInstalacao();
    Relogio::fixa(agora);
    Mensagens::instala(&caixas);
    DefineSaidaBruta(&impressora);
    DefinePortaDispositivo(&porta);
    DefineFilasImpressao(&filas);
    DefineLancador(&lancador);
    Terminador::instala([this] { encerramentos << 1; });
    Janelas::instala([this](QDialog &d) -> std::optional<int> {
        const QString classe = QString::fromLatin1(d.metaObject()->className());
        janelas.abertas << classe;
        JanelasRoteirizadas::Handler h;
        auto it = janelas.handlers.find(classe);
        // One-shot handlers run in order and take precedence over the fixed one. Each is popped
        // before it runs, so a nested dialog of the same class gets the next handler.
        if (it != janelas.handlers.end() && !it->second.empty()) {
            h = std::move(it->second.front());
            it->second.pop_front();
        } else if (auto f = janelas.fixos.find(classe); f != janelas.fixos.end())
            h = f->second;
        if (!h) {
            ADD_FAILURE() << "janela modal sem handler no teste: " << classe.toStdString();
            return QDialog::Rejected;
        }
        // The dialog is shown without its own modal loop, so a handler that leaves the result
        // alone yields Rejected.
        d.setResult(QDialog::Rejected);
        d.show();
        QCoreApplication::processEvents();
        h(d);
        if (d.isVisible())
            d.hide();
        return d.result();
    });
    CriaArquivosFaltantes();
}

void ProgramaTeste::TearDown()
{
    // The dialog and terminator hooks capture this fixture, so they must be gone before it is
    // destroyed.
    Janelas::instala({});
    Terminador::instala({});
    DefineLancador(nullptr);
    DefinePortaDispositivo(nullptr);
    DefineFilasImpressao(nullptr);
    DefineSaidaBruta(nullptr);
    Mensagens::instala(nullptr);
    Relogio::solta();
    DefinePastaPrograma({});
    RecarregaInstalacao();
    pasta.reset();
}

void ProgramaTeste::escreveInstalacao(const QString &conteudo)
{
    if (!pasta) {
        pasta = std::make_unique<QTemporaryDir>();
        DefinePastaPrograma(pasta->path());
    }
    QFile f(CaminhoNaPasta(QStringLiteral("instalacao.conf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo.toUtf8());
    f.close();
    RecarregaInstalacao();
}

QString ProgramaTeste::caminho(const QString &nome) const { return CaminhoNaPasta(nome); }

void ProgramaTeste::danifica(const char *arquivo) const
{
    QFile f(caminho(QString::fromLatin1(arquivo)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(QByteArray(4096, 'x')), 4096);
}

void ProgramaTeste::danificaNoMeio(const char *arquivo, const QString &insercao) const
{
    {
        // The inner scope ends the connection before the file's bytes are overwritten directly.
        Banco b = AbreArquivo(arquivo);
        Transacao t(b);
        ASSERT_TRUE(t.iniciada());
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(b.executa(insercao, {QString(500, QLatin1Char('a' + i % 26))}));
        ASSERT_TRUE(t.confirma());
    }
    QFile f(caminho(QString::fromLatin1(arquivo)));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pagina = 4096;
    ASSERT_GT(f.size() / pagina, 40);
    // With 60 pages this seeks to 50 * 4096 = 204800 and ruins page 51, leaving the nine after it
    // intact.
    ASSERT_TRUE(f.seek((f.size() / pagina - 10) * pagina));
    ASSERT_EQ(f.write(QByteArray(pagina, '\xff')), pagina);
}

void ProgramaTeste::insereLinhas(const char *arquivo, const QString &insercao, int n,
                                 const std::function<QVariantList(int)> &valores) const
{
    Banco b = AbreArquivo(arquivo);
    Transacao t(b);
    ASSERT_TRUE(t.iniciada());
    for (int i = 1; i <= n; ++i)
        ASSERT_TRUE(b.executa(insercao, valores(i))) << b.erro().toStdString();
    ASSERT_TRUE(t.confirma());
}

void ProgramaTeste::zeraPagina(const char *arquivo, const QString &nome) const
{
    QList<qint64> folhas;
    qint64 tamanho = 0;
    {
        Banco b = AbreArquivo(arquivo);
        auto q = b.consulta(
            QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno"), {nome});
        ASSERT_TRUE(q.has_value()) << b.erro().toStdString();
        while (q->next())
            folhas << q->value(0).toLongLong();
        q->finish();
        tamanho = b.valor(QStringLiteral("PRAGMA page_size")).value_or(0).toLongLong();
    }
    // Three leaves guarantee that the middle one has a neighbour on each side.
    ASSERT_GE(folhas.size(), 3) << nome.toStdString();
    ASSERT_GT(tamanho, 0);
    QFile f(caminho(QString::fromLatin1(arquivo)));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1. For leaves 5, 8 and 12 with 4096-byte pages, leaf 8 is chosen
    // and the offset is 7 * 4096 = 28672.
    ASSERT_TRUE(f.seek((folhas.at(folhas.size() / 2) - 1) * tamanho));
    ASSERT_EQ(f.write(QByteArray(tamanho, '\0')), tamanho);
}

QByteArray Resumo(const QString &caminho)
{
    QFile f(caminho);
    // An empty result marks a file that did not open; an empty file still gives a 32-byte digest.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QMap<QString, QByteArray> ResumoDaPasta()
{
    QMap<QString, QByteArray> r;
    const QDir d(PastaPrograma());
    // Subfolders are not entered, so changes inside them go unnoticed.
    for (const QString &n : d.entryList(QDir::Files))
        r[n] = Resumo(d.filePath(n));
    return r;
}
