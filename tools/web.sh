#!/usr/bin/env bash
# Builds Vyn for a web page: build-web/web/ then holds vyn.html with vyn.js,
# vyn.wasm and the font, to be served as they are (the page loads its files
# over HTTP, not from a file:// address). Run tools/setup.sh first on a
# fresh machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten runs its optimiser on Debian's node-acorn, found there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j "$(nproc)"
echo "web: the page is in $PWD/build-web/web/vyn.html"
