#pragma once
#include <QByteArray>
#include <QString>

// Escrita de bytes num dispositivo (porta da impressora, gaveta). Só dispositivos
// de caractere e FIFOs: um arquivo comum nunca é criado, truncado nem escrito.
class PortaDispositivo {
public:
    virtual ~PortaDispositivo() = default;
    virtual bool escreve(const QString &caminho, const QByteArray &dados) = 0;
};

PortaDispositivo &PortaDispositivoAtual();
void DefinePortaDispositivo(PortaDispositivo *porta);   // nulo volta à do sistema
