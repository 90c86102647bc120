#!/usr/bin/env bash
# The first showing of each dialog, from the click to its first paint, under Xvfb, against a floor dialog of the
# same size with the same numbers of the same kinds of Qt widgets (bench/floor_dialog.cpp). A showing's cost is
# that of the run that opens the dialog less that of the run that only paints the main window (and the floor's
# the same over the bare dialog). Prints both in instructions and in milliseconds (median of BENCH_RUNS runs,
# default 30, with the failed runs beside it) and their ratios; exits 1 when any run failed. Goal: at most 2,
# and the settings window (TFParGen) within 8 ms.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
source "$(dirname "$0")/common.sh"
Build_Bench -DRO_BUILD_UI=ON
WORK=$(mktemp -d)
# The configurator keeps its folders beside the executable: a copy runs in a folder of its own, with a
# configuration whose settings and sentence table the windows read.
cp "$BUILD/bin/Tessel_NMEA0183" "$BUILD"/bin/*ro40210_http.* "$WORK/"
"$BUILD/bin/ro40210" --workspace "$WORK" new P >/dev/null
"$BUILD/bin/ro40210" --workspace "$WORK" settings RS232_ENABLE=1 >/dev/null
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB; rm -rf "$WORK"' EXIT
read -r -u "$fd" display
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

APP="$WORK/Tessel_NMEA0183"
FLOOR="$BUILD/bin/floor_dialog"
failures=0
# "INSTRUCTIONS MILLISECONDS" of a command, the failed runs added to failures.
Measure() {
  local t f i code
  read -r t f < <(Median_Seconds "$*")
  read -r i code < <(Instructions "$@")
  failures=$((failures + f + (code != 0)))
  echo "$i $(awk -v t="$t" 'BEGIN { print t * 1000 }') $f"
}
Diff() { awk -v a="$1" -v b="$2" 'BEGIN { print a - b }'; }

read -r i_main t_main f_main < <(Measure "$APP" --exit-after-first-paint)
read -r i_bare t_bare f_bare < <(Measure "$FLOOR")
printf "main window %s instr %.1f ms (%s/%s failed); bare dialog %s instr %.1f ms (%s/%s failed)\n" \
  "$i_main" "$t_main" "$f_main" "$RUNS" "$i_bare" "$t_bare" "$f_bare" "$RUNS"
printf "%-24s %14s %14s %7s %10s %10s %7s  %s\n" dialog "instr" "floor instr" instr× ms "floor ms" ms× widgets
for window in TFNew_Project TFOpenConf TFSoftOptions TFAbout TFParGen TFNMEA_0183_Set_Access TFProfinetFileName \
  TFBoot TFDevice_Search TFDevice_Assign; do
  census=$("$APP" --exit-after-first-showing "$window" 2>/dev/null) || census=""
  if [ -z "$census" ]; then
    printf "%-24s FAILED: no census\n" "$window"
    failures=$((failures + 1))
    continue
  fi
  # shellcheck disable=SC2086
  read -r i_app t_app f_app < <(Measure "$APP" --exit-after-first-showing "$window")
  # shellcheck disable=SC2086
  read -r i_floor t_floor f_floor < <(Measure "$FLOOR" $census)
  d_i=$(Diff "$i_app" "$i_main") d_fi=$(Diff "$i_floor" "$i_bare")
  d_t=$(Diff "$t_app" "$t_main") d_ft=$(Diff "$t_floor" "$t_bare")
  printf "%-24s %14s %14s %7s %10.2f %10.2f %7s  %s%s\n" "$window" "$d_i" "$d_fi" "$(Ratio "$d_i" "$d_fi")" "$d_t" "$d_ft" \
    "$(Ratio "$d_t" "$d_ft")" "$census" "$([ "$f_app$f_floor" = 00 ] || echo "  failed runs: $f_app/$f_floor")"
done
echo "failed runs: $failures"
[ "$failures" = 0 ]
