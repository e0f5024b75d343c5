/*
 * Answers message boxes and input prompts from queues, and records print jobs, port writes,
 * program starts and URLs instead of performing them. Boxes and prompts are logged before an
 * answer is chosen, so even an unscripted one can be inspected.
 */
#include "roteiro.h"

#include <gtest/gtest.h>

using Mensagens::Botoes;
using Mensagens::Resposta;

Resposta RespondedorRoteirizado::responde(const Mensagens::Caixa &caixa)
{
    caixas.append(caixa);
    if (!respostas.empty()) {
        const Resposta r = respostas.front();
        respostas.pop_front();
        return r;
    }
    // Reached only with an empty queue: an OK box also consumes a queued answer, even one meant
    // for a later question.
    if (caixa.botoes == Botoes::Ok && oksLivres)
        return Resposta::Ok;
    ADD_FAILURE() << "caixa sem resposta no roteiro: " << caixa.texto.toStdString();
    switch (caixa.botoes) {
    case Botoes::Ok: return Resposta::Ok;
    case Botoes::SimNao: return Resposta::Nao;
    default: return Resposta::Cancelar;
    }
}

std::optional<QString> RespondedorRoteirizado::respondeEntrada(const Mensagens::Entrada &e)
{
    pedidos.append(e);
    if (entradas.empty()) {
        ADD_FAILURE() << "caixa de entrada sem resposta no roteiro: " << e.texto.toStdString();
        return std::nullopt;
    }
    // A queued nullopt is returned without failing the test, unlike an empty queue.
    auto r = entradas.front();
    entradas.pop_front();
    return r;
}

QStringList RespondedorRoteirizado::textos() const
{
    QStringList l;
    for (const auto &c : caixas)
        l << c.texto;
    return l;
}

bool SaidaBrutaMemoria::envia(const QByteArray &bytes)
{
    // A simulated failure leaves no job recorded.
    if (falhar)
        return false;
    trabalhos.append(bytes);
    return true;
}

QByteArray SaidaBrutaMemoria::tudo() const
{
    QByteArray b;
    for (const auto &t : trabalhos)
        b += t;
    return b;
}

bool PortaRegistradora::escreve(const QString &caminho, const QByteArray &dados)
{
    if (falhar)
        return false;
    escritas.append({caminho, dados});
    return true;
}

bool LancadorRegistrador::iniciaPrograma(const QString &caminho, const QStringList &)
{
    programas << caminho;
    return true;
}

bool LancadorRegistrador::abreUrl(const QUrl &url)
{
    urls << url;
    return true;
}
