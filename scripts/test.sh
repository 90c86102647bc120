#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (no display needed), then each fuzz
# target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
scripts/fuzz_smoke.sh
