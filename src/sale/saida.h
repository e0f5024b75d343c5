#pragma once
#include <QDate>

// A saída do programa pela janela de venda conta-se em LembreteBackup (backup.Mdb).
struct SaidaRegistrada {
    bool contada = false;          // conta foi somada
    QDate lembrete;                // a data do lembrete de backup (nula quando vazia)
    bool mostraLembrete = false;   // a data do lembrete chegou (hoje ou antes)
};

// Soma um a conta da primeira linha (ORDER BY conta) e lê a data do lembrete.
SaidaRegistrada RegistraSaida(const QDate &hoje);

// Novo lembrete: a data passa a ser hoje mais os dias; conta não muda.
// Falso quando não gravou (arquivo travado ou sem linha).
bool GravaDataLembrete(int dias, const QDate &hoje);
