#pragma once
#include <QString>

// A última procura de uma janela que não se leu. Enquanto ela vale, gravar é recusado com a
// mesma caixa: o que se procurava pode estar gravado, e a janela ficou como estava.
class FalhaDeBusca {
public:
    // Guarda a resposta de uma procura; sobre a falha mostra a mensagem e dá verdadeiro.
    bool guarda(bool falhou, const QString &mensagem);
    // Antes de gravar: a última procura falhou (e o diz de novo).
    bool recusa() const;
    void esquece() { mensagem_.clear(); }

private:
    QString mensagem_;
};
