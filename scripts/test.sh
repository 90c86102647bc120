#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (no display needed): the Linux build's
# suites, then the Windows build's under Wine with the check that both systems write the same files, then
# each fuzz target for a few seconds.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
scripts/build_windows.sh
scripts/test_windows.sh
scripts/fuzz_smoke.sh
