#!/usr/bin/env bash
# The first showing of each dialog, from the click to its first paint, under Xvfb, against a floor dialog of the
# same size with the same numbers of the same kinds of Qt widgets (bench/floor_dialog.cpp). A showing's cost is
# in instructions that of the run that opens the dialog less that of the run that only paints the main window (the
# floor's the same over the bare dialog), in time what each program measures itself from the click to the end of
# the paint (median of BENCH_RUNS runs, default 30, with the failed runs beside it). Prints both with their
# ratios; exits 1 when any run failed. Goal: at most 2, and the settings window (TFParGen) within 8 ms.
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
# The median over RUNS runs of the time a program prints from the click to the end of the first paint
# ("shown in N us"), in milliseconds, and how many runs failed (exit code other than 0, or no such line).
Shown_Ms() {
  local i failed=0 out times=()
  for ((i = 0; i < RUNS; ++i)); do
    # shellcheck disable=SC2068
    if out=$($@ 2>/dev/null) && [[ $out =~ shown\ in\ ([0-9]+)\ us ]]; then times+=("${BASH_REMATCH[1]}")
    else failed=$((failed + 1)); fi
  done
  printf "%s\n" "${times[@]:-}" | sort -n | awk -v failed="$failed" '
    NF { t[n++] = $1 } END { printf "%s %d\n", n ? (n % 2 ? t[(n - 1) / 2] : (t[n / 2 - 1] + t[n / 2]) / 2) / 1000 : "nan", failed }'
}
# Instructions of a command, a failed run added to failures.
Count() {
  local i code
  read -r i code < <(Instructions "$@")
  [ "$code" = 0 ] || failures=$((failures + 1))
  echo "$i"
}
Diff() { awk -v a="$1" -v b="$2" 'BEGIN { print a - b }'; }

i_main=$(Count "$APP" --exit-after-first-paint)
i_bare=$(Count "$FLOOR")
printf "instructions to the first paint: main window %s, bare dialog %s\n" "$i_main" "$i_bare"
printf "%-24s %12s %12s %7s %9s %9s %7s %7s  %s\n" dialog instr "floor instr" instr× ms "floor ms" ms× failed widgets
for window in TFNew_Project TFOpenConf TFSoftOptions TFAbout TFParGen TFNMEA_0183_Set_Access TFProfinetFileName \
  TFBoot TFDevice_Search TFDevice_Assign; do
  census=$("$APP" --exit-after-first-showing "$window" 2>/dev/null | head -1) || census=""
  if [ -z "$census" ]; then
    printf "%-24s FAILED: no census\n" "$window"
    failures=$((failures + 1))
    continue
  fi
  # A showing's instructions: the run that opens the dialog less the run that only paints the main window.
  d_i=$(Diff "$(Count "$APP" --exit-after-first-showing "$window")" "$i_main")
  # shellcheck disable=SC2086
  d_fi=$(Diff "$(Count "$FLOOR" $census)" "$i_bare")
  read -r t_app f_app < <(Shown_Ms "$APP" --exit-after-first-showing "$window")
  # shellcheck disable=SC2086
  read -r t_floor f_floor < <(Shown_Ms "$FLOOR" $census)
  failures=$((failures + f_app + f_floor))
  printf "%-24s %12s %12s %7s %9.2f %9.2f %7s %7s  %s\n" "$window" "$d_i" "$d_fi" "$(Ratio "$d_i" "$d_fi")" "$t_app" "$t_floor" \
    "$(Ratio "$t_app" "$t_floor")" "$f_app+$f_floor/$RUNS" "$census"
done
echo "failed runs: $failures"
[ "$failures" = 0 ]
