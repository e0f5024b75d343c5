#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Destino dos bytes do canal bruto (impressora de cupom ou matricial). Cada envio
// é um trabalho de impressão. Os testes instalam uma saída em memória.
class SaidaBruta {
public:
    virtual ~SaidaBruta() = default;
    virtual bool envia(const QByteArray &bytes) = 0;
};

// Em produção: impressora_bruta começando por "/" é um dispositivo; outro texto
// é uma fila do CUPS; sem configuração, a fila padrão do CUPS.
SaidaBruta &SaidaBrutaAtual();
void DefineSaidaBruta(SaidaBruta *saida);   // nulo volta à do sistema

// A fila do CUPS que recebe o canal bruto (vazia: a padrão); nada quando a configuração
// aponta um dispositivo.
std::optional<QString> FilaBruta();
