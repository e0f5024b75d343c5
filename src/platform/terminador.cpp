#include "platform/terminador.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::function<void()> substituto;
}

namespace Terminador {

void encerra()
{
    if (substituto) {
        substituto();
        return;
    }
    // Tudo o que importa já foi confirmado no banco; nada mais deve rodar.
    std::fflush(nullptr);
    std::_Exit(0);
}

void instala(std::function<void()> s) { substituto = std::move(s); }

}
