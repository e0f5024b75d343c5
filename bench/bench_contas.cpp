// As buscas de contas sobre um ano de contas: a primeira tela de cada lista (com os
// totais) sobre o período inteiro, a rolagem até a última linha e a memória de pico.
#include "medida.h"
#include "piso.h"

#include "accounts/buscon.h"
#include "accounts/buspla.h"
#include "accounts/conbx.h"
#include "accounts/conclie.h"
#include "data/arquivos.h"

#include <QApplication>

namespace {

// O período inteiro: do primeiro dia possível ao último.
void PeriodoInteiro(QLineEdit *A2, QLineEdit *A3)
{
    A2->setText(QStringLiteral("01/01/1900"));
    A3->setText(QStringLiteral("30/12/2999"));
}

// O valor mais frequente de uma coluna entre as contas a receber em aberto (o cliente,
// o plano): a lista maior que a amostra tem.
QString MaisFrequente(const char *coluna)
{
    Piso::Conexao c(Arquivo::Contas);
    const QByteArray sql = QByteArray("SELECT ") + coluna + " FROM Cada WHERE BX = 'A' AND D1 = 'Receber' GROUP BY "
        + coluna + " ORDER BY count(*) DESC LIMIT 1";
    sqlite3_stmt *s = nullptr;
    QString valor;
    if (sqlite3_prepare_v2(c.db(), sql.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        valor = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return valor;
}

void BuscaAbertas(BUSCON &j)
{
    j.A26->setCurrentIndex(1);   // "CONTAS A RECEBER", a lista maior
    PeriodoInteiro(j.A2, j.A3);
    j.Command1->click();
    Desenha(j.Grid1);
}

void BuscaBaixadas(CONBX &j)
{
    j.A26->setCurrentIndex(1);
    PeriodoInteiro(j.A2, j.A3);
    j.busca();
    Desenha(j.Grid1);
}

void BuscaPlano(BUSPLA &j, const QString &plano)
{
    PeriodoInteiro(j.A2, j.A3);
    j.D6->setCurrentIndex(1);   // "A RECEBER"
    j.D8->setEditText(plano);
    j.BuscaPorPlano();
    Desenha(j.Grid1);
}

void BuscaCliente(CONCLIE &j, const QString &nome)
{
    PeriodoInteiro(j.A2, j.A3);
    j.D9->setText(nome);
    j.lista();
    Desenha(j.Grid1);
}

void Buscon(benchmark::State &e) { MedeAcao<BUSCON>(e, BuscaAbertas); }
void Conbx(benchmark::State &e) { MedeAcao<CONBX>(e, BuscaBaixadas); }
void Buspla(benchmark::State &e)
{
    const QString plano = MaisFrequente("D8");
    MedeAcao<BUSPLA>(e, [&](BUSPLA &j) { BuscaPlano(j, plano); });
}
void Conclie(benchmark::State &e)
{
    const QString nome = MaisFrequente("D9");
    MedeAcao<CONCLIE>(e, [&](CONCLIE &j) { BuscaCliente(j, nome); });
}

// O piso: a contagem com as somas numa consulta e a primeira página da lista.
const char *Colunas = "SELECT CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX, VP, DVP, PG ";
const char *Periodo = "FROM Cada WHERE D3 IS NOT NULL AND D3 <> '' AND BX = ? AND D3 >= ? AND D3 <= ?";

void PisoDe(benchmark::State &e, const QByteArray &filtro, const QByteArray &somas, const std::vector<QVariant> &valores)
{
    const QByteArray origem = QByteArray(Periodo) + filtro;
    Voltas v;
    for (auto _ : e)
        v.mede(e, [&] {
            Piso::Conexao c(Arquivo::Contas);
            Piso::Instrucao soma(c, "SELECT count(*), " + somas + ' ' + origem);
            soma.inteiro(valores);
            Piso::Instrucao pagina(c, Colunas + origem + " ORDER BY D3, rowid LIMIT 200");
            pagina.roda(valores);
        });
    v.publica(e);
}

std::vector<QVariant> Valores(const char *bx, std::initializer_list<QVariant> mais)
{
    std::vector<QVariant> v{QString::fromLatin1(bx), QStringLiteral("1900-01-01"), QStringLiteral("2999-12-30")};
    v.insert(v.end(), mais);
    return v;
}

void BusconPiso(benchmark::State &e) { PisoDe(e, " AND D1 = ?", "sum(D5)", Valores("A", {QStringLiteral("Receber")})); }
void ConbxPiso(benchmark::State &e)
{
    PisoDe(e, " AND D1 = ?", "sum(D5), sum(VP)", Valores("F", {QStringLiteral("Receber")}));
}
void BusplaPiso(benchmark::State &e)
{
    PisoDe(e, " AND D1 = ? AND D8 = ?", "sum(D5)", Valores("A", {QStringLiteral("Receber"), MaisFrequente("D8")}));
}
void ConcliePiso(benchmark::State &e)
{
    PisoDe(e, " AND D9 = ?", "sum(CASE WHEN D1 = 'Pagar' THEN D5 END), sum(CASE WHEN D1 = 'Receber' THEN D5 END)",
           Valores("A", {MaisFrequente("D9")}));
}

// A rolagem da lista das abertas até a última linha.
void BusconUltima(benchmark::State &e)
{
    BUSCON j;
    j.show();
    Voltas v = MedeRolagem(e, j.Grid1, [&] { BuscaAbertas(j); });
    v.publica(e, QStringLiteral("%1 linhas").arg(j.Grid1->rowCount()));
}

// O processo da memória: a busca feita e a lista rolada até o fim.
void MemoriaBuscon()
{
    BUSCON j;
    j.show();
    BuscaAbertas(j);
    AteOFim(j.Grid1);
}
void MemoriaBuscon(benchmark::State &e) { MedeMemoria(e, "buscon"); }

const RegistraCenario cenario("buscon", static_cast<void (*)()>(MemoriaBuscon));

bool Tela(const Numeros &m, const Numeros &p) { return m.mediana < 150 && m.mediana <= 3 * p.mediana; }

const RegistraFiguras figuras({
    {"buscon_periodo", "BUSCON: abertas a receber, período inteiro", "< 150 ms e ≤ 3× piso", Tela},
    {"conbx_periodo", "CONBX: recebidas, período inteiro", "< 150 ms e ≤ 3× piso", Tela},
    {"buspla_periodo", "BUSPLA: a receber do maior plano, período inteiro", "< 150 ms e ≤ 3× piso", Tela},
    {"conclie_periodo", "CONCLIE: o cliente de mais contas, período inteiro", "< 150 ms e ≤ 3× piso", Tela},
    {"buscon_ultima", "BUSCON: rolar até a última linha", "< 300 ms",
     [](const Numeros &m, const Numeros &) { return m.mediana < 300; }},
    {"buscon_memoria", "Memória de pico com BUSCON aberta (MB)", "< 150 MB",
     [](const Numeros &m, const Numeros &) { return m.picoMb < 150; }, true},
});

}

MEDIDA(Buscon, "buscon_periodo")->Iterations(5);
MEDIDA(BusconPiso, "buscon_periodo/piso")->Iterations(5);
MEDIDA(Conbx, "conbx_periodo")->Iterations(5);
MEDIDA(ConbxPiso, "conbx_periodo/piso")->Iterations(5);
MEDIDA(Buspla, "buspla_periodo")->Iterations(5);
MEDIDA(BusplaPiso, "buspla_periodo/piso")->Iterations(5);
// Medidas de poucos milissegundos: mais voltas para a mediana não depender de uma só.
MEDIDA(Conclie, "conclie_periodo")->Iterations(40);
MEDIDA(ConcliePiso, "conclie_periodo/piso")->Iterations(40);
MEDIDA(BusconUltima, "buscon_ultima")->Iterations(5);
MEDIDA(MemoriaBuscon, "buscon_memoria")->Iterations(1);
