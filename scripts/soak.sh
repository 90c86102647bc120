#!/usr/bin/env bash
# Runs the built Linux suite RUNS times in a row at -j$(nproc) while stress-ng keeps every core busy, and
# names each run that failed: a test that fails only now and then shows up here, not in CI.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
scripts/setup.sh stress-ng >/dev/null
export QT_QPA_PLATFORM=offscreen
stress-ng --cpu 0 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true' EXIT
failed=0
for ((i = 1; i <= runs; i++)); do
  log=build/soak-$i.log
  if ctest --test-dir build --parallel "$(nproc)" --output-on-failure >"$log" 2>&1; then
    echo "run $i: $(grep -E 'tests passed' "$log")"
  else
    failed=$((failed + 1))
    echo "run $i failed: $(grep -E 'tests passed|\(Failed\)|\(Timeout\)' "$log" | tr '\n' ' ')"
  fi
done
echo "$((runs - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
