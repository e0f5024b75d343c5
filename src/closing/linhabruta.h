#pragma once
#include <QByteArray>
#include <QString>

// Uma linha do canal bruto: começa com ESC SI, leva os itens um depois do outro e
// termina em CR LF. As colunas contam de 1, os dois bytes de controle inclusive; ir à
// coluna n completa com brancos ou, já passada, quebra a linha e começa a de baixo na
// coluna n. O texto sai em Windows-1252, "?" no que ele não tem.
class LinhaBruta {
public:
    LinhaBruta();
    LinhaBruta &texto(const QString &t);
    LinhaBruta &coluna(int n);
    // Número: um branco (ou o sinal), os dígitos, um branco.
    LinhaBruta &numero(qint64 n);
    QByteArray bytes() const;

private:
    QByteArray feito_;
    int colunaAtual_ = 1;
};

// Uma linha só com um texto (ou vazia: só ESC SI).
QByteArray LinhaBrutaDe(const QString &t = {});

// Um caractere em Windows-1252; "?" quando a página de código não o tem.
char ParaWindows1252(QChar c);
