#pragma once
#include <QString>

#include <functional>
#include <optional>

// O estado das filas de impressão do sistema (CUPS), consultado antes e depois de cada
// trabalho: uma fila parada ou que recusa trabalhos não imprime, e a falha é mostrada.
// Os testes instalam filas falsas.
class FilasImpressao {
public:
    virtual ~FilasImpressao() = default;
    // Se a fila (vazia: a padrão) existe, não está parada e aceita trabalhos.
    virtual bool aceita(const QString &fila) = 0;
};

FilasImpressao &FilasImpressaoAtuais();
void DefineFilasImpressao(FilasImpressao *filas);   // nulo volta às do sistema

// Se a fila aceita trabalhos; nada (um arquivo, um dispositivo) não passa por fila.
bool FilaAceita(const std::optional<QString> &fila);
// Um trabalho de impressão na fila: a fila é vista antes (parada ou recusando, nada se
// manda) e depois (parou ou passou a recusar com o trabalho dentro). Falso quando a fila
// ou o trabalho falhou.
bool TrabalhoNaFila(const std::optional<QString> &fila, const std::function<bool()> &trabalho);
