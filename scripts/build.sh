#!/usr/bin/env bash
# Configures and builds into ./build. Extra arguments go to cmake's configure step.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DRO_WERROR=ON "$@"
cmake --build build --parallel
