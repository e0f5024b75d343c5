#!/usr/bin/env bash
# Compila em Release, gera as amostras (um décimo e a inteira) numa pasta temporária,
# roda as medidas sobre as duas e imprime a tabela. Argumentos seguem para o
# Google Benchmark (por exemplo --benchmark_filter=fechamento).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVIK_TESTES=OFF -DORVIK_BENCH=ON >/dev/null
cmake --build build-bench

tmp="$(mktemp -d "${TMPDIR:-/tmp}/orvik-bench.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$tmp/run}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

build-bench/bench/gera_amostra "$tmp/decimo" 0.1
build-bench/bench/gera_amostra "$tmp/inteira" 1
# As amostras recém-escritas vão ao disco antes das medidas: sem isso as primeiras voltas
# que gravam (o fechamento) pagam a escrita delas. Cada medida ainda aquece o seu caminho
# antes de contar (orvik_bench), como numa loja que já está rodando.
sync
QT_QPA_PLATFORM=offscreen build-bench/bench/orvik_bench build-bench/orvik build-bench/bench/piso_partida \
  0.1="$tmp/decimo" 1="$tmp/inteira" "$@"
