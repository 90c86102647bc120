# Shared by the benchmark scripts: an optimised build of the programs and the floors in build-bench/.
# SPDX-License-Identifier: LicenseRef-RO40210
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH_DIR")
BUILD=${BENCH_BUILD:-$ROOT/build-bench}
RUNS=${BENCH_RUNS:-30}

Build_Bench() {
  "$ROOT/scripts/setup.sh" hyperfine valgrind
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRO_BUILD_BENCH=ON "$@" >/dev/null
  cmake --build "$BUILD" --parallel >/dev/null
}

# Median wall time in seconds of a command (hyperfine, no shell in between).
Median_Seconds() {
  local csv
  csv=$(mktemp)
  hyperfine -N -i --warmup 3 --runs "$RUNS" --export-csv "$csv" -- "$1" >/dev/null 2>&1
  awk -F, 'NR == 2 { print $4 }' "$csv"
  rm -f "$csv"
}

# Instructions the command executes (callgrind's count, steady where timing is noisy). A process that forks reports
# twice, the child with the count it inherited: the larger figure is the whole run.
Instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } | awk '/Collected/ && $NF > max { max = $NF } END { print max }' || true
}

Ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
