#pragma once
#include <QString>

// Uma só cópia do programa por pasta: um flock no arquivo da trava, que fica na pasta e
// que nenhuma partida apaga. Quem o prende roda; o flock sai com o processo, também com o
// que caiu. Que o arquivo exista e o que ele contém não contam.
class TravaUnica {
public:
    explicit TravaUnica(const QString &caminho);
    ~TravaUnica();
    TravaUnica(const TravaUnica &) = delete;
    TravaUnica &operator=(const TravaUnica &) = delete;

    // Prende sem esperar; falso só quando outra cópia viva a segura. Um arquivo que não
    // se abre (pasta sem gravação) não impede a partida.
    bool prende();

private:
    QString caminho_;
    int descritor_ = -1;
};

// Para os testes: roda entre abrir (ou criar) o arquivo e prendê-lo.
void DefineAntesDePrenderTrava(void (*antes)());
