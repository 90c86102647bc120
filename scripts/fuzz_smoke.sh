#!/usr/bin/env bash
# Builds the fuzz targets (clang, address and undefined-behaviour sanitizers) into ./build-fuzz and runs
# each for a few seconds from its seeds in fuzz/corpus/<name>/. FUZZ_SECONDS sets the time per target.
# A failing input is kept in build-fuzz/artifacts/; rerun it with build-fuzz/bin/fuzz_<name> <file>.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-4}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DRO_FUZZ=ON -DRO_BUILD_UI=OFF > /dev/null
cmake --build build-fuzz --target fuzz_targets
mkdir -p build-fuzz/artifacts
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
while read -r name; do
  [ -n "$name" ] || continue
  seeds="fuzz/corpus/$name"
  [ -d "$seeds" ] || { echo "fuzz_$name: no seed folder $seeds"; exit 1; }
  mkdir -p "$work/$name"
  if ! build-fuzz/bin/"fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix=build-fuzz/artifacts/"$name"- "$work/$name" "$seeds" > "$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log"
    echo "fuzz_$name: FAILED (input kept in build-fuzz/artifacts/)"
    exit 1
  fi
  echo "fuzz_$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/$name.log" || echo done)"
done < build-fuzz/fuzz_targets.txt
