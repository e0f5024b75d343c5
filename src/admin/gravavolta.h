#pragma once
#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QPushButton>

// O alto das janelas de configuração: o menu "Grava"/"Volta" e os dois botões de
// figura sem legenda (gravar e voltar); o resto da janela vai no corpo.
struct GravaVolta {
    QMenuBar *menu;
    QAction *grava;
    QAction *volta;
    QPushButton *botaoGrava;
    QPushButton *botaoVolta;
    QWidget *corpo;
};
// Monta numa janela de tamanho fixo cujo corpo mede largura por altura (twips).
GravaVolta MontaGravaVolta(QDialog *janela, const QString &nomeGrava, const QString &nomeVolta, double largura,
                           double altura);
