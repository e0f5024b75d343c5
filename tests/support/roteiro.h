#pragma once
#include "common/mensagens.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/dispositivo.h"
#include "platform/filas_impressao.h"
#include "platform/impressora_bruta.h"
#include "platform/lancador.h"

// Respondedor das caixas de mensagem: registra cada caixa e responde da fila.
// Uma caixa sem resposta na fila faz o teste falhar (e responde Ok/Não/Cancelar).
class RespondedorRoteirizado : public Mensagens::Respondedor {
public:
    Mensagens::Resposta responde(const Mensagens::Caixa &caixa) override;
    std::optional<QString> respondeEntrada(const Mensagens::Entrada &entrada) override;

    void responder(Mensagens::Resposta r) { respostas.push_back(r); }
    void responderSim() { responder(Mensagens::Resposta::Sim); }
    void responderNao() { responder(Mensagens::Resposta::Nao); }
    void responderOk() { responder(Mensagens::Resposta::Ok); }
    // Quantas caixas OK aceitar sem roteiro (cada uma ainda é registrada).
    void aceitarOks(bool sim) { oksLivres = sim; }
    void digitar(std::optional<QString> texto) { entradas.push_back(std::move(texto)); }

    QStringList textos() const;
    std::deque<Mensagens::Resposta> respostas;
    std::deque<std::optional<QString>> entradas;
    QList<Mensagens::Caixa> caixas;
    QList<Mensagens::Entrada> pedidos;
    bool oksLivres = true;
};

// Saída bruta em memória: cada envio é um trabalho.
class SaidaBrutaMemoria : public SaidaBruta {
public:
    bool envia(const QByteArray &bytes) override;
    QByteArray tudo() const;
    QList<QByteArray> trabalhos;
    bool falhar = false;
};

// Filas de impressão falsas: registram cada consulta e respondem da fila de respostas;
// sem resposta na fila, 'aceitando'.
class FilasFalsas : public FilasImpressao {
public:
    bool aceita(const QString &fila) override
    {
        consultas << fila;
        if (respostas.empty())
            return aceitando;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    std::deque<bool> respostas;
    bool aceitando = true;
    QStringList consultas;
};

class PortaRegistradora : public PortaDispositivo {
public:
    bool escreve(const QString &caminho, const QByteArray &dados) override;
    QList<QPair<QString, QByteArray>> escritas;
    bool falhar = false;
};

class LancadorRegistrador : public Lancador {
public:
    bool iniciaPrograma(const QString &caminho, const QStringList &argumentos) override;
    bool abreUrl(const QUrl &url) override;
    QStringList programas;
    QList<QUrl> urls;
};

// Janelas modais num teste: um handler por classe age sobre a janela aberta e a fecha.
// Uma janela sem handler faz o teste falhar e é rejeitada.
class JanelasRoteirizadas {
public:
    using Handler = std::function<void(QDialog &)>;
    void aoAbrir(const QString &classe, Handler h) { handlers[classe].push_back(std::move(h)); }
    // O mesmo handler para toda abertura da classe.
    void sempre(const QString &classe, Handler h) { fixos[classe] = std::move(h); }
    QStringList abertas;
    std::map<QString, std::deque<Handler>> handlers;
    std::map<QString, Handler> fixos;
};
