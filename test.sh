#!/usr/bin/env bash
# Instala o que falta, compila e roda todos os testes.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build
cd build
QT_QPA_PLATFORM=offscreen ctest -LE xcb --output-on-failure -j "$(nproc)"
cd ..
# Os caminhos do teclado, num servidor X próprio com gerenciador de janelas.
scripts/testa-teclado build
