#!/usr/bin/env bash
# Instala o que falta, compila em Release e abre o programa na pasta do programa.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVIK_TESTES=OFF >/dev/null
cmake --build build-release
pasta="${ORVIK_PASTA:-$HOME/.local/share/orvik}"
mkdir -p "$pasta" && chmod 700 "$pasta"
exec ./build-release/orvik "$@"
