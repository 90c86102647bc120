#!/usr/bin/env bash
# Cross-builds for Windows, into ./build-win, everything that needs no Qt: the core, ro40210.exe,
# Ethernet_Update.exe, RA40210_Simulator.exe, the GoogleTest suites and the programs they start. Needs
# scripts/setup.sh first.
# Unoptimised and without debug information, which builds fastest (and GCC 12 reports false -Wrestrict
# warnings in the standard strings when optimising). Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DRO_WERROR=ON -DRO_BUILD_UI=OFF -DRO_PUGIXML_SOURCE_DIR="$PWD/build-deps/pugixml" "$@"
cmake --build build-win --parallel
