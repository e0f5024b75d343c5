#pragma once
#include "data/falha.h"

#include <optional>
#include <utility>

// A resposta de uma procura: achou (com o que achou), não há nenhum, ou a leitura falhou
// (com o arquivo). "Não há" e "não se leu" nunca são a mesma resposta: sobre a falha a
// janela nomeia o arquivo e fica como estava.
template <typename T>
class Busca {
public:
    enum class Estado { Achou, Nenhum, Falhou };

    static Busca Achou(T valor)
    {
        Busca b(Estado::Achou);
        b.valor_ = std::move(valor);
        return b;
    }
    static Busca Nenhum() { return Busca(Estado::Nenhum); }
    static Busca Falhou(const FalhaDados &falha)
    {
        Busca b(Estado::Falhou);
        b.falha_ = falha;
        return b;
    }

    Estado estado() const { return estado_; }
    bool achou() const { return estado_ == Estado::Achou; }
    bool nenhum() const { return estado_ == Estado::Nenhum; }
    bool falhou() const { return estado_ == Estado::Falhou; }

    // Só quando achou.
    const T &operator*() const { return *valor_; }
    const T *operator->() const { return &*valor_; }

    const FalhaDados &falha() const { return falha_; }
    // "Operação não realizada." com o arquivo que falhou nomeado.
    QString mensagem() const { return MensagemNaoRealizada(falha_); }

private:
    explicit Busca(Estado estado) : estado_(estado) {}

    Estado estado_;
    std::optional<T> valor_;
    FalhaDados falha_;
};
