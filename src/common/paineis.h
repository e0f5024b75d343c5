#pragma once
#include <QString>

class QFrame;
class QLabel;
class QWidget;

// O painel das janelas do balcão: sem borda, cinza-claro (ou da cor dada), com um painel
// cinza-escuro do mesmo tamanho atrás, 120 twips à esquerda e 120 abaixo, que faz a sombra.
// A legenda, quando há, fica no alto do painel e o campo posto nele, abaixo dela.
struct Painel {
    QFrame *painel = nullptr;
    QFrame *sombra = nullptr;
    QLabel *legenda = nullptr;
};

constexpr quint32 CorPainel = 0x00C0C0C0;
constexpr quint32 CorSombra = 0x00404040;

// Cria o painel sem o pôr no lugar; sem legenda quando o texto é vazio. Os campos do painel
// são filhos de p.painel.
Painel CriaPainel(QWidget *pai, const QString &legenda = {}, quint32 cor = CorPainel);
// Põe painel e sombra no lugar (twips), a legenda no alto e o campo, quando dado, abaixo
// dela: 120 das bordas, 360 do topo.
void PoePainel(const Painel &p, double esquerda, double topo, double largura, double altura,
               QWidget *campo = nullptr);
