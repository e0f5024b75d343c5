#pragma once
#include <QString>
#include <QWidget>

#include <optional>

// O que as entradas do menu da janela de venda fazem.

// "01 - Mapa" .. "06 - Contas": a área do campo de senha dado ("A20", "A2", "A5",
// "A10", "A19", "A3"), pela senha de área quando há uma.
void AbreArea(const QString &campo, QWidget *pai);
// As janelas sem senha de área: "CADSENHA", "AUTO", "CONFI", "REPARA", "cartao".
void AbreJanelaRetaguarda(const QString &janela, QWidget *pai);
// "|   Terminais   " e F11.
void IniciaTerminal();
// "01- Manual".
void AbreManual();
// "02- Vídeo aulas".
void AbreVideoAulas(QWidget *pai);
// "03- Atendimento": a janela de suporte, não modal, uma só.
void MostraSuporte(QWidget *pai);
// "13 - Altera a cor do fundo": escolhe e grava; devolve a cor gravada, que a janela de
// venda mostra na hora. Nada quando cancelou ou não gravou.
std::optional<quint32> AlteraCorFundo(QWidget *pai);
