#pragma once
#include <QtGlobal>

#include <compare>

// Valor de ponto fixo com quatro casas decimais (décimos de milésimo), para
// dinheiro, quantidades, estoque e percentuais. Arredonda sempre para longe do zero
// na metade.
class Moeda {
public:
    static constexpr qint64 Escala = 10000;

    constexpr Moeda() = default;
    static constexpr Moeda deBruto(qint64 decimosDeMilesimo) { return Moeda(decimosDeMilesimo); }
    static constexpr Moeda deInteiro(qint64 unidades) { return Moeda(unidades * Escala); }
    // Só para as contas que a regra faz em ponto flutuante: converte uma vez.
    static Moeda deDouble(double valor);

    constexpr qint64 bruto() const { return v_; }
    double paraDouble() const { return double(v_) / double(Escala); }
    constexpr bool zero() const { return v_ == 0; }
    constexpr bool negativo() const { return v_ < 0; }

    // Arredonda a 'casas' decimais (0 a 4), metade para longe do zero.
    Moeda arredondado(int casas = 2) const;
    // Corta (sem arredondar) a 'casas' decimais.
    Moeda truncado(int casas) const;
    Moeda absoluto() const { return Moeda(v_ < 0 ? -v_ : v_); }

    constexpr Moeda operator-() const { return Moeda(-v_); }
    constexpr Moeda operator+(Moeda o) const { return Moeda(v_ + o.v_); }
    constexpr Moeda operator-(Moeda o) const { return Moeda(v_ - o.v_); }
    Moeda &operator+=(Moeda o) { v_ += o.v_; return *this; }
    Moeda &operator-=(Moeda o) { v_ -= o.v_; return *this; }
    // Produto com quatro casas, metade para longe do zero (quantidade × preço).
    Moeda operator*(Moeda o) const;
    // Quociente com quatro casas, metade para longe do zero; divisor zero dá zero.
    Moeda operator/(Moeda o) const;
    constexpr auto operator<=>(const Moeda &) const = default;

private:
    constexpr explicit Moeda(qint64 v) : v_(v) {}
    qint64 v_ = 0;
};
