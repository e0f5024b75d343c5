#include "accounts/listas.h"

#include "data/arquivos.h"
#include "data/banco.h"

namespace {

const char *ArquivoDaLista(ListaConta lista)
{
    switch (lista) {
    case ListaConta::Plano: return Arquivo::C6;
    case ListaConta::Tipo: return Arquivo::C7;
    case ListaConta::Historico: return Arquivo::C8;
    }
    return Arquivo::C6;
}

ResultadoLista Erro(const Banco &b)
{
    ResultadoLista r;
    r.estado = b.bloqueado() ? ResultadoLista::Estado::Bloqueado : ResultadoLista::Estado::Falhou;
    return r;
}

const QString ProcuraIgual =
    QStringLiteral("SELECT rowid, A1 FROM A1 WHERE A1 = ? COLLATE %1 ORDER BY rowid LIMIT 1").arg(QLatin1String(Colacao));

}

QString TituloDaLista(ListaConta lista)
{
    switch (lista) {
    case ListaConta::Plano: return QStringLiteral("CADASTRO DE PLANO DE CONTAS");
    case ListaConta::Tipo: return QStringLiteral("CADASTRO DE TIPO");
    case ListaConta::Historico: return QStringLiteral("CADASTRO DE HISTÓRICOS");
    }
    return {};
}

std::optional<ListaConta> ListaDoTitulo(const QString &titulo)
{
    for (ListaConta l : {ListaConta::Plano, ListaConta::Tipo, ListaConta::Historico})
        if (titulo == TituloDaLista(l))
            return l;
    return std::nullopt;
}

NomesLidos NomesDaLista(ListaConta lista)
{
    NomesLidos r;
    Banco b = AbreArquivo(ArquivoDaLista(lista));
    if (!b.aberto()) {
        r.estado = Leitura::Falhou;
        return r;
    }
    auto q = b.consulta(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE %1, rowid").arg(QLatin1String(Colacao)));
    if (!q) {
        r.estado = b.bloqueado() ? Leitura::Bloqueada : Leitura::Falhou;
        return r;
    }
    while (q->next())
        r.nomes << TextoDoBanco(q->value(0));
    return r;
}

ResultadoLista IncluiNomeNaLista(ListaConta lista, const QString &nome)
{
    ResultadoLista r;
    r.estado = ResultadoLista::Estado::NadaAFazer;
    if (nome.isEmpty())
        return r;
    Banco b = AbreArquivo(ArquivoDaLista(lista));
    if (!b.aberto())
        return Erro(b);
    Transacao t(b);
    if (!t.iniciada())
        return Erro(b);
    auto q = b.consulta(ProcuraIgual, {nome});
    if (!q)
        return Erro(b);
    if (q->next())
        return r;
    q.reset();
    if (!b.executa(QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"), {nome}) || !t.confirma())
        return Erro(b);
    r.estado = ResultadoLista::Estado::Feito;
    r.nome = nome;
    return r;
}

ResultadoLista ApagaNomeDaLista(ListaConta lista, const QString &nome)
{
    ResultadoLista r;
    r.estado = ResultadoLista::Estado::NadaAFazer;
    if (nome.isEmpty())
        return r;
    Banco b = AbreArquivo(ArquivoDaLista(lista));
    if (!b.aberto())
        return Erro(b);
    Transacao t(b);
    if (!t.iniciada())
        return Erro(b);
    auto q = b.consulta(ProcuraIgual, {nome});
    if (!q)
        return Erro(b);
    if (!q->next())
        return r;
    const qint64 linha = q->value(0).toLongLong();
    const QString guardado = TextoDoBanco(q->value(1));
    q.reset();
    if (!b.executa(QStringLiteral("DELETE FROM A1 WHERE rowid = ?"), {linha}) || !t.confirma())
        return Erro(b);
    r.estado = ResultadoLista::Estado::Feito;
    r.nome = guardado;
    return r;
}
