#pragma once
#include <QByteArray>
#include <QString>

// O que abrir a gaveta deu.
enum class ResultadoGaveta {
    Nada,        // modelo sem gaveta, ou dispositivo da gaveta não configurado
    Aberta,      // o comando foi escrito no dispositivo
    FalhaPorta,  // o dispositivo não abriu ou não aceitou a escrita
};

// O comando de abrir a gaveta de cada modelo; vazio para um modelo sem gaveta.
// O modelo é comparado exatamente (maiúsculas e acentos contam).
QByteArray ComandoGaveta(const QString &modelo);

// Manda o comando do modelo ao dispositivo gaveta_porta da instalação. Sem
// dispositivo configurado nenhum modelo manda nada.
ResultadoGaveta AbreGaveta(const QString &modelo);
