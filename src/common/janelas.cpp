#include "common/janelas.h"

namespace Janelas {

namespace {
Interceptador interceptador;
}

void instala(Interceptador i) { interceptador = std::move(i); }

int abre(QDialog &janela)
{
    if (interceptador) {
        if (auto r = interceptador(janela))
            return *r;
    }
    return janela.exec();
}

}
