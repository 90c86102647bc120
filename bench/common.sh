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

# Median wall time in seconds of a command, and how many of its measured runs exited other than 0 (hyperfine,
# no shell in between): "SECONDS FAILED"; "nan RUNS" when hyperfine measured nothing.
Median_Seconds() {
  local json
  json=$(mktemp)
  hyperfine -N -i --warmup 3 --runs "$RUNS" --export-json "$json" -- "$1" >/dev/null 2>&1 || true
  awk -v runs="$RUNS" '
    /"median"/ { gsub(/[",]/, ""); median = $2 }
    /"exit_codes"/ { codes = 1; next }
    codes && /\]/ { codes = 0 }
    codes { gsub(/[ ,]/, ""); seen++; if ($0 != "0") failed++ }
    END { if (!seen) print "nan", runs; else print median, failed + 0 }' "$json"
  rm -f "$json"
}

# Instructions the command executes (callgrind's count, steady where timing is noisy) and its exit code:
# "COUNT CODE". A process that forks reports twice, the child with the count it inherited: the larger figure is
# the whole run.
Instructions() {
  local log code=0
  log=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$log" "$@" >/dev/null 2>&1 || code=$?
  awk -v code="$code" '/Collected/ && $NF > max { max = $NF } END { print max + 0, code }' "$log"
  rm -f "$log"
}

Ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# A copy of the configurator in a folder of its own (it keeps its folders beside the executable) and an Xvfb of
# the bench's own as its screen, both gone when the script ends: sets WORK and DISPLAY.
Configurator_On_Xvfb() {
  WORK=$(mktemp -d)
  cp "$BUILD/bin/Tessel_NMEA0183" "$BUILD"/bin/*ro40210_http.* "$WORK/"
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  trap 'kill $XVFB; rm -rf "$WORK"' EXIT
  read -r -u "$fd" display
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}
