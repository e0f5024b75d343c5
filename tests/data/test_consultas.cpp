/*
 * Exercises the data layer against real SQLite files: the IGNORACASO collation and the CONTEM
 * function, bound values, column conversions, transactions across attached files, attach rules and
 * locks. Tests open a file with AbreArquivo, insert rows through bound parameters, then read them
 * back, mostly with Textos. Exact counts and lists mean that each test depends on the fixture
 * starting it with empty tables. Where order matters, rowid fixes it to insertion order.
 */
#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QFile>

namespace {

// Collects the first column of every row as text. A query that does not run also gives an empty
// list, the same as one that finds nothing.
QStringList Textos(Banco &b, const QString &sql, const QVariantList &valores)
{
    QStringList r;
    auto q = b.consulta(sql, valores);
    while (q && q->next())
        r << TextoDoBanco(q->value(0));
    return r;
}

}

TEST_F(ProgramaTeste, Colacao_IgnoraCaixaMantemAcentosEBrancos)
{
    Banco b = AbreArquivo(Arquivo::X1);
    for (const char *n : {"CARTÃO", "pão", "JOÃO ", "JOAO", "Ávila"})
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO X1 (X1) VALUES (?)"), {QString::fromUtf8(n)}));
    // The collation is written on the bound value, and in SQLite an explicit one on either side
    // governs the whole comparison.
    const QString igual = QStringLiteral("SELECT X1 FROM X1 WHERE X1 = ? COLLATE IGNORACASO ORDER BY rowid");
    struct Caso {
        const char *procurado;
        QStringList achados;
    };
    // Case is ignored but accents and trailing blanks count: "joão " finds "JOÃO ", while "JOÃO"
    // without the blank finds nothing, and "joao" finds only "JOAO".
    const Caso casos[] = {
        {"cartão", {"CARTÃO"}}, {"CARTÃO", {"CARTÃO"}}, {"cartao", {}},     {"pao", {}},
        {"PÃO", {"pão"}},      {"JOÃO", {}},           {"joão ", {"JOÃO "}}, {"joao", {"JOAO"}},
        {"ÁVILA", {"Ávila"}},  {"avila", {}},          {"", {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Textos(b, igual, {QString::fromUtf8(c.procurado)}), c.achados) << c.procurado;
    // The queries here spell the collation name out, so the constant has to keep this exact value.
    EXPECT_EQ(QString(Colacao), QStringLiteral("IGNORACASO"));
}

TEST_F(ProgramaTeste, Colacao_PrefixoEContem)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    const char *nomes[] = {"PÃO FRANCÊS", "PAO DE QUEIJO", "Pão doce", "BOLO DE PÃO"};
    int n = 0;
    for (const char *nome : nomes)
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A8) VALUES (?, ?)"),
                              {QString::number(++n), QString::fromUtf8(nome)}));
    // The value is bound twice, once for its length and once to compare. For "pão" the first three
    // characters of each name are taken, so "PÃO FRANCÊS" matches and "PAO DE QUEIJO" does not. No
    // LIKE pattern is involved.
    const QString prefixo = QStringLiteral(
        "SELECT A8 FROM esto WHERE substr(A8, 1, length(?)) = ? COLLATE IGNORACASO ORDER BY rowid");
    EXPECT_EQ(Textos(b, prefixo, {"pão", "pão"}), (QStringList{"PÃO FRANCÊS", "Pão doce"}));
    EXPECT_EQ(Textos(b, prefixo, {"PAO", "PAO"}), QStringList{"PAO DE QUEIJO"});
    EXPECT_EQ(Textos(b, prefixo, {"pão f", "pão f"}), QStringList{"PÃO FRANCÊS"});

    const QString contem = QStringLiteral("SELECT A8 FROM esto WHERE CONTEM(A8, ?) ORDER BY rowid");
    EXPECT_EQ(Textos(b, contem, {"pão"}), (QStringList{"PÃO FRANCÊS", "Pão doce", "BOLO DE PÃO"}));
    EXPECT_EQ(Textos(b, contem, {"de "}), (QStringList{"PAO DE QUEIJO", "BOLO DE PÃO"}));
    // The LIKE wildcards are ordinary characters for CONTEM. No name contains them, so nothing is
    // found; as wildcards they would match every row.
    EXPECT_EQ(Textos(b, contem, {"%"}), QStringList());
    EXPECT_EQ(Textos(b, contem, {"_"}), QStringList());
}

TEST_F(ProgramaTeste, Aspas_GravadasEAchadasComoDigitadas)
{
    Banco b = AbreArquivo(Arquivo::Cada);
    // The third name would end the statement and drop the table if it were pasted into the SQL;
    // bound, it is only text.
    const QString nomes[] = {QStringLiteral("D'Ávila"), QStringLiteral("Pão \"francês\""),
                             QStringLiteral("a'); DROP TABLE Cada; --")};
    int n = 0;
    for (const QString &nome : nomes)
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES (?, ?)"),
                              {CodigoNaLargura(++n, 6), nome}));
    for (const QString &nome : nomes) {
        EXPECT_EQ(Textos(b, QStringLiteral("SELECT A1 FROM Cada WHERE A1 = ? COLLATE IGNORACASO"), {nome.toUpper()}),
                  QStringList{nome});
        // Dropping the first character leaves text from inside the name, such as "'Ávila", so the
        // match cannot come from a prefix or from equality.
        EXPECT_EQ(Textos(b, QStringLiteral("SELECT A1 FROM Cada WHERE CONTEM(A1, ?)"), {nome.mid(1)}),
                  QStringList{nome});
    }
    // Also shows that the table still exists after the third name was stored and searched.
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM Cada"))->toInt(), 3);
}

TEST_F(ProgramaTeste, Banco_ConversoesDeColunas)
{
    Banco b = AbreArquivo(Arquivo::Total);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO TOTAL (codigo, DT, TL, cx) VALUES (?, ?, ?, ?)"),
                          {"0000001", DataParaBanco(QDate(2024, 3, 5)), ValorParaBanco(Moeda::deBruto(12345)),
                           QVariant()}));
    // typeof shows what SQLite really stored: the amount as an integer and the code as text, which
    // keeps the leading zeros of "0000001".
    auto q = b.consulta(QStringLiteral("SELECT codigo, DT, TL, cx, typeof(TL), typeof(codigo) FROM TOTAL"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("0000001"));
    EXPECT_EQ(DataDoBanco(q->value(1)), QDate(2024, 3, 5));
    EXPECT_EQ(q->value(1).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(ValorDoBanco(q->value(2)), Moeda::deBruto(12345));
    // A null amount can be read two ways: ValorDoBanco keeps it apart from zero, while ValorOuZero
    // turns it into zero.
    EXPECT_EQ(ValorDoBanco(q->value(3)), std::nullopt);
    EXPECT_EQ(ValorOuZero(q->value(3)), Moeda());
    EXPECT_EQ(TextoDoBanco(q->value(3)), QString());
    EXPECT_EQ(q->value(4).toString(), QStringLiteral("integer"));
    EXPECT_EQ(q->value(5).toString(), QStringLiteral("text"));
    EXPECT_EQ(HoraDoBanco(HoraParaBanco(QTime(9, 5, 7))), QTime(9, 5, 7));
    EXPECT_EQ(HoraParaBanco(QTime(9, 5, 7)).toString(), QStringLiteral("09:05:07"));
    // An invalid date is stored as null, not as an empty or made-up date.
    EXPECT_TRUE(DataParaBanco(QDate()).isNull());
}

TEST_F(ProgramaTeste, Transacao_VariosArquivosDesfeitaNoMeioDeixaTudoComoEstava)
{
    {
        // This row supplies the duplicate code that makes a later insert fail; its TL stays null,
        // which the end of the test relies on.
        Banco t = AbreArquivo(Arquivo::Total);
        ASSERT_TRUE(t.executa(QStringLiteral("INSERT INTO TOTAL (codigo) VALUES (?)"), {"0000005"}));
    }
    // Digests are taken before the transaction, so the later comparison covers the whole content
    // of each file, not just the rows queried.
    const QByteArray caixaAntes = Resumo(caminho(QLatin1String(Arquivo::Caixa)));
    const QByteArray totalAntes = Resumo(caminho(QLatin1String(Arquivo::Total)));
    const QByteArray vendasAntes = Resumo(caminho(QLatin1String(Arquivo::Vendas)));
    {
        Banco b = AbreArquivo(Arquivo::Caixa);
        ASSERT_TRUE(b.anexa(Arquivo::Total, "total"));
        ASSERT_TRUE(b.anexa(Arquivo::Vendas, "vendas"));
        // SQLite commits several attached files as one unit only with a rollback journal; in WAL
        // mode a crash could leave some files changed and others not.
        EXPECT_EQ(b.valor(QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("delete"));
        // Declared after the connection, so it is destroyed first and undoes the work while the
        // connection is still open. Leaving the scope without confirma() is what triggers the
        // undo.
        Transacao t(b);
        ASSERT_TRUE(t.iniciada());
        EXPECT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (codigo, A5) VALUES (?, ?)"), {"0000001", 10000}));
        EXPECT_TRUE(b.executa(QStringLiteral("INSERT INTO vendas.cada (Codigo) VALUES (?)"), {"00000001"}));
        // Changes the seeded row's TL from null to 5, so the final null check proves that an
        // update was undone, not only inserts.
        EXPECT_TRUE(b.executa(QStringLiteral("UPDATE total.TOTAL SET TL = ?"), {5}));
        // O código já existe: a gravação falha no meio e a transação não é confirmada.
        EXPECT_FALSE(b.executa(QStringLiteral("INSERT INTO total.TOTAL (codigo) VALUES (?)"), {"0000005"}));
    }
    EXPECT_EQ(Resumo(caminho(QLatin1String(Arquivo::Caixa))), caixaAntes);
    EXPECT_EQ(Resumo(caminho(QLatin1String(Arquivo::Total))), totalAntes);
    EXPECT_EQ(Resumo(caminho(QLatin1String(Arquivo::Vendas))), vendasAntes);
    Banco t = AbreArquivo(Arquivo::Total);
    EXPECT_TRUE(t.valor(QStringLiteral("SELECT TL FROM TOTAL"))->isNull());
    Banco c = AbreArquivo(Arquivo::Caixa);
    EXPECT_EQ(c.valor(QStringLiteral("SELECT count(*) FROM Cada"))->toInt(), 0);
}

TEST_F(ProgramaTeste, Transacao_ConfirmadaGravaEmTodosOsArquivos)
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    ASSERT_TRUE(b.anexa(Arquivo::Total, "total"));
    {
        Transacao t(b);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (codigo) VALUES (?)"), {"0000001"}));
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO total.TOTAL (codigo) VALUES (?)"), {"0000001"}));
        EXPECT_TRUE(t.confirma());
        EXPECT_FALSE(t.confirma()) << "uma transação só se confirma uma vez";
    }
    // The counts below come from new connections, so they see what reached the files and not this
    // connection's own state.
    b.fecha();
    Banco t = AbreArquivo(Arquivo::Total);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT count(*) FROM TOTAL"))->toInt(), 1);
    Banco c = AbreArquivo(Arquivo::Caixa);
    EXPECT_EQ(c.valor(QStringLiteral("SELECT count(*) FROM Cada"))->toInt(), 1);
}

TEST_F(ProgramaTeste, Anexa_RecusaArquivoDesconhecidoEApelidoQueNaoESimples)
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    EXPECT_FALSE(b.anexa("outro.mdb", "outro"));
    // SQLite creates a missing file when attaching it, so the refusal has to come before the
    // attach.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("outro.mdb"))));
    // "main" and "temp" are SQLite's own schema names. "Total" is refused while "total" is
    // accepted below, so capitals are not allowed; neither are a leading digit, an empty alias or
    // SQL text. Aliases end up as schema names in statements such as those on total.TOTAL.
    for (const char *apelido : {"main", "temp", "Total", "t; DROP TABLE Cada", "", "1a"})
        EXPECT_FALSE(b.anexa(Arquivo::Total, apelido)) << apelido;
    EXPECT_TRUE(b.anexa(Arquivo::Total, "total"));
}

TEST_F(ProgramaTeste, Banco_RegistroTravadoPorOutraConexao)
{
    Banco a = AbreArquivo(Arquivo::Total);
    EXPECT_EQ(a.valor(QStringLiteral("PRAGMA busy_timeout"))->toInt(), 2000);
    // Nothing is written through this connection, yet the other one is blocked below: the
    // transaction must take the write lock when it starts, which a plain deferred BEGIN does not
    // do.
    Transacao t(a);
    ASSERT_TRUE(t.iniciada());
    Banco b = AbreArquivo(Arquivo::Total);
    // Sem esperar os dois segundos: a trava já é a resposta.
    ASSERT_TRUE(b.executa(QStringLiteral("PRAGMA busy_timeout = 0")));
    EXPECT_FALSE(b.executa(QStringLiteral("INSERT INTO TOTAL (codigo) VALUES (?)"), {"0000001"}));
    EXPECT_TRUE(b.bloqueado());
    // The column does not exist, so this fails for a reason other than the lock, and bloqueado()
    // must describe this latest failure and not the one before.
    EXPECT_FALSE(b.executa(QStringLiteral("INSERT INTO TOTAL (nada) VALUES (?)"), {"0000001"}));
    EXPECT_FALSE(b.bloqueado()) << "outro erro não é trava";
}

TEST_F(ProgramaTeste, IgualIgnorandoCaixa_UsaOIndiceSimplesParaValoresSemLetra)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    const char *codigos[] = {"7891000", "ABC-1", "abc-1", "12 "};
    int n = 0;
    for (const char *c : codigos)
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2) VALUES (?, ?)"),
                              {QString::number(++n), QString::fromUtf8(c)}));
    struct Caso {
        const char *procurado;
        QStringList achados;
        bool usaIndice;
    };
    // Values without letters have no case to ignore, so plain equality is enough and the index can
    // serve it. "abc-1" needs the collation, which gives up the index but finds both spellings.
    // "12" and "12 " remain different.
    const Caso casos[] = {
        {"7891000", {"7891000"}, true}, {"abc-1", {"ABC-1", "abc-1"}, false}, {"12", {}, true}, {"12 ", {"12 "}, true}};
    for (const Caso &c : casos) {
        const QString valor = QString::fromUtf8(c.procurado);
        // The value is passed in only to choose the form of the condition; it is still bound when
        // the query runs.
        const QString sql = QStringLiteral("SELECT A2 FROM esto WHERE ") + IgualIgnorandoCaixa(QStringLiteral("A2"), valor)
            + QStringLiteral(" ORDER BY rowid");
        EXPECT_EQ(Textos(b, sql, {valor}), c.achados) << c.procurado;
        // Column 3 of EXPLAIN QUERY PLAN holds the readable description of each step; the steps
        // are joined into one text to search.
        auto q = b.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {valor});
        QString detalhe;
        while (q && q->next())
            detalhe += q->value(3).toString();
        // SQLite writes "USING COVERING INDEX" when the index alone answers the query, and that
        // text does not contain "USING INDEX", so both forms are looked for.
        EXPECT_EQ(detalhe.contains(QStringLiteral("USING INDEX")) || detalhe.contains(QStringLiteral("COVERING INDEX")),
                  c.usaIndice)
            << c.procurado << " " << detalhe.toStdString();
    }
}

// A colação ordena como um dicionário: primeiro as letras sem acento (decompostas, sem as
// marcas), depois o acento desempata; os empates são os da dobra de maiúsculas do Qt, também
// nos caracteres do Latin-1 que não são letras comuns (µ, ß, ÿ, ×, ÷) e fora dele.
TEST_F(ProgramaTeste, Colacao_OrdemDeDicionarioComEmpatesDaDobraDoQt)
{
    Banco b = AbreArquivo(Arquivo::X1);
    QStringList textos;
    // Gives 223 characters, each alone and followed by "b", 446 texts in all. The second form
    // shows whether an accent is wrongly weighed before the letter that follows it.
    for (char16_t c = 0x20; c <= 0xff; ++c)
        if (c != 0x7f)
            textos << QString(QChar(c)) << QString(QChar(c)) + QStringLiteral("b");
    for (const char *t : {"Ÿ", "μ", "Μ", "ŒUVRE", "œuvre", "PÃO", "pãO", "pão ", "PÃOZINHO", "Ǆ", "ǆ", "ǅ", "PAO",
                          "PAP", "PÃO DE QUEIJO", "PRODUTO GRATIS", "Água", "aluguel", "ÉCLAIR", "ecler", "a\u0303o",
                          // Decompostos que acabam na marca (texto colado): "PÃ" e "ÿ" vêm depois deles.
                          "PÃ", "pa\u0303", "pa\u0303\u0301", "ÿ", "y\u0308", "Y\u0301"})
        textos << QString::fromUtf8(t);
    Transacao t(b);
    for (const QString &x : textos)
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO X1 (X1) VALUES (?)"), {x}));
    ASSERT_TRUE(t.confirma());

    // Folds case, splits letters from their marks and drops the marks: "PÃO" becomes "pao".
    const auto semAcento = [](const QString &x) {
        QString t = x.toCaseFolded().normalized(QString::NormalizationForm_D);
        t.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
        return t;
    };
    QStringList esperado = textos;
    // "PAO" and "PÃO" both reduce to "pao", so the folded texts decide and "a" comes before "ã";
    // "PAP" differs in its base letters and follows both. The sort is stable, so texts equal in
    // both steps, such as "PÃO" and "pãO", keep insertion order, as rowid does in the query.
    std::stable_sort(esperado.begin(), esperado.end(), [&](const QString &x, const QString &y) {
        const int r = QString::compare(semAcento(x), semAcento(y), Qt::CaseSensitive);
        return r != 0 ? r < 0 : QString::compare(x.toCaseFolded(), y.toCaseFolded(), Qt::CaseSensitive) < 0;
    });
    const QStringList ordem = Textos(b, QStringLiteral("SELECT X1 FROM X1 ORDER BY X1 COLLATE IGNORACASO, rowid"), {});
    EXPECT_EQ(ordem, esperado);
    // O nome com acento fica entre os sem acento, não depois de todos eles.
    const auto antes = [&](const char *x, const char *y) {
        // indexOf is case-sensitive and gives -1 for a text not in the list, which would count as
        // first, so both arguments must be spelled exactly as inserted.
        return ordem.indexOf(QString::fromUtf8(x)) < ordem.indexOf(QString::fromUtf8(y));
    };
    EXPECT_TRUE(antes("PAO", "PÃO") && antes("PÃO", "PAP"));
    EXPECT_TRUE(antes("PÃO DE QUEIJO", "PRODUTO GRATIS"));
    EXPECT_TRUE(antes("Água", "aluguel"));
    EXPECT_TRUE(antes("ÉCLAIR", "ecler"));

    QSet<QString> dobrados;
    for (const QString &x : textos)
        dobrados << x.toCaseFolded();
    // Grouping merges texts that the collation finds equal, so there must be one group per
    // distinct folded text. "µ", "μ" and "Μ" share one, while "PAO" and "PÃO" stay apart.
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM X1 GROUP BY X1 COLLATE IGNORACASO)"))->toInt(),
              dobrados.size());
}
