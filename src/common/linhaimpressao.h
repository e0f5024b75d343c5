#pragma once
#include "data/moeda.h"

#include <QByteArray>
#include <QString>

// Uma linha do canal bruto: itens escritos um após o outro, sem nada entre eles,
// e CR LF no fim. As colunas contam de 1; todo caractere conta, ESC e SI também.
class LinhaImpressao {
public:
    // Toda linha que o programa imprime começa com ESC SI (impressão condensada).
    static LinhaImpressao condensada();

    // Caracteres de controle do texto viram "?"; uma quebra de linha continua o texto
    // na linha seguinte, na coluna em que ele começou.
    LinhaImpressao &texto(const QString &t);
    // " 1 ", " 1,5 ", "-2 ": vírgula decimal, sem milhar, sem casas fixas.
    LinhaImpressao &numero(Moeda m);
    // Brancos até a coluna n; já passada, CR LF e n - 1 brancos na linha nova.
    LinhaImpressao &coluna(int n);

    int colunaAtual() const { return desdeQuebra_ + 1; }
    // Os bytes em Windows-1252, com o CR LF final.
    QByteArray bytes() const;

private:
    void escreve(const QByteArray &b);
    QByteArray bytes_;
    int desdeQuebra_ = 0;
};

// Texto em Windows-1252; o caractere que a página de código não tem vira "?".
QByteArray ParaWindows1252(const QString &texto);

// Um trabalho do canal bruto: as linhas de uma impressão, mandadas juntas à
// impressora (SaidaBrutaAtual) ao fechar.
class ImpressaoMatricial {
public:
    ImpressaoMatricial &escreve(const LinhaImpressao &linha);
    // Falso quando a impressora não aceitou o trabalho; quem chama decide o que fazer.
    bool fecha();
    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};
