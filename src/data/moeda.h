#pragma once
#include <QtGlobal>

#include <compare>
#include <limits>
#include <optional>

// Valor de ponto fixo com quatro casas decimais (décimos de milésimo), para
// dinheiro, quantidades, estoque e percentuais. Arredonda sempre para longe do zero
// na metade.
//
// As contas nunca dão a volta: uma soma, diferença, produto ou quociente que sai da
// faixa (±922.337.203.685.477,5807) dá o valor inválido, que segue inválido em toda
// conta seguinte. Quem grava ou mostra um resultado confere antes (valida() ou
// conferido()).
class Moeda {
public:
    static constexpr qint64 Escala = 10000;
    static constexpr qint64 MaximoBruto = std::numeric_limits<qint64>::max();

    constexpr Moeda() = default;
    // O bruto mínimo do qint64 não é um valor: dá o inválido.
    static constexpr Moeda deBruto(qint64 decimosDeMilesimo) { return Moeda(decimosDeMilesimo); }
    static constexpr Moeda deInteiro(qint64 unidades)
    {
        return (unidades > MaximoBruto / Escala || unidades < -(MaximoBruto / Escala)) ? invalida()
                                                                                      : Moeda(unidades * Escala);
    }
    // Só para as contas que a regra faz em ponto flutuante: converte uma vez.
    static Moeda deDouble(double valor);
    static constexpr Moeda invalida() { return Moeda(Invalido); }

    constexpr bool valida() const { return v_ != Invalido; }
    // O próprio valor, ou nada quando uma conta saiu da faixa.
    constexpr std::optional<Moeda> conferido() const
    {
        return valida() ? std::optional<Moeda>(*this) : std::nullopt;
    }

    constexpr qint64 bruto() const { return v_; }
    double paraDouble() const { return double(v_) / double(Escala); }
    constexpr bool zero() const { return v_ == 0; }
    // O inválido também conta como negativo: nunca passa onde só cabe valor positivo.
    constexpr bool negativo() const { return v_ < 0; }

    // Arredonda a 'casas' decimais (0 a 4), metade para longe do zero.
    [[nodiscard]] Moeda arredondado(int casas = 2) const;
    // Corta (sem arredondar) a 'casas' decimais.
    [[nodiscard]] Moeda truncado(int casas) const;
    [[nodiscard]] constexpr Moeda absoluto() const { return v_ < 0 ? -*this : *this; }

    [[nodiscard]] constexpr Moeda operator-() const { return valida() ? Moeda(-v_) : *this; }
    [[nodiscard]] Moeda operator+(Moeda o) const;
    [[nodiscard]] Moeda operator-(Moeda o) const;
    Moeda &operator+=(Moeda o) { return *this = *this + o; }
    Moeda &operator-=(Moeda o) { return *this = *this - o; }
    // Produto com quatro casas, metade para longe do zero (quantidade × preço).
    [[nodiscard]] Moeda operator*(Moeda o) const;
    // Quociente com quatro casas, metade para longe do zero; divisor zero dá zero.
    [[nodiscard]] Moeda operator/(Moeda o) const;
    constexpr auto operator<=>(const Moeda &) const = default;

private:
    static constexpr qint64 Invalido = std::numeric_limits<qint64>::min();
    constexpr explicit Moeda(qint64 v) : v_(v) {}
    qint64 v_ = 0;
};

// As contas conferidas: nada quando o resultado sai da faixa.
inline std::optional<Moeda> Somado(Moeda a, Moeda b) { return (a + b).conferido(); }
inline std::optional<Moeda> Subtraido(Moeda a, Moeda b) { return (a - b).conferido(); }
inline std::optional<Moeda> Multiplicado(Moeda a, Moeda b) { return (a * b).conferido(); }
inline std::optional<Moeda> Dividido(Moeda a, Moeda b) { return (a / b).conferido(); }
