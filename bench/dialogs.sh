#!/usr/bin/env bash
# The first showing of each dialog, from the click to the end of its first paint, under Xvfb, against a floor
# dialog of the same size with the same numbers of the same kinds of Qt widgets (bench/floor_dialog.cpp), made at
# the click. Each program clicks half a second after its main window is painted, as a user would; the configurator
# makes its dialogs meanwhile. Instructions are counted inside the click alone (callgrind), time is what each
# program measures itself (median of BENCH_RUNS runs, default 30, with the failed runs beside it). Prints both with their
# ratios; exits 1 when any run failed. Goal: at most 2, and the settings window (TFParGen) within 8 ms.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
source "$(dirname "$0")/common.sh"
Build_Bench -DRO_BUILD_UI=ON
Configurator_On_Xvfb
# A configuration whose settings and sentence table the windows read.
"$BUILD/bin/ro40210" --workspace "$WORK" new P >/dev/null
"$BUILD/bin/ro40210" --workspace "$WORK" settings RS232_ENABLE=1 >/dev/null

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
# Instructions from the click to the end, "COUNT CODE": callgrind counts only inside the function named Click
# (the dialog's event loop runs inside it, and the process ends there).
Click_Instructions() {
  local log code=0
  log=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='*Click(*' --log-file="$log" "$@" >/dev/null 2>&1 || code=$?
  awk -v code="$code" '/Collected/ && $NF > max { max = $NF } END { print max + 0, code }' "$log"
  rm -f "$log"
}

printf "%-24s %12s %12s %7s %9s %9s %7s %7s  %s\n" dialog instr "floor instr" instr× ms "floor ms" ms× failed widgets
for window in TFNew_Project TFOpenConf TFSoftOptions TFAbout TFParGen TFNMEA_0183_Set_Access TFProfinetFileName \
  TFBoot TFDevice_Search TFDevice_Assign; do
  census=$("$APP" --exit-after-first-showing "$window" 2>/dev/null | head -1) || census=""
  if [ -z "$census" ]; then
    printf "%-24s FAILED: no census\n" "$window"
    failures=$((failures + 1))
    continue
  fi
  read -r i_app c_app < <(Click_Instructions "$APP" --exit-after-first-showing "$window")
  # shellcheck disable=SC2086
  read -r i_floor c_floor < <(Click_Instructions "$FLOOR" $census)
  read -r t_app f_app < <(Shown_Ms "$APP" --exit-after-first-showing "$window")
  # shellcheck disable=SC2086
  read -r t_floor f_floor < <(Shown_Ms "$FLOOR" $census)
  failures=$((failures + f_app + f_floor + (c_app != 0) + (c_floor != 0)))
  printf "%-24s %12s %12s %7s %9.2f %9.2f %7s %7s  %s\n" "$window" "$i_app" "$i_floor" "$(Ratio "$i_app" "$i_floor")" "$t_app" \
    "$t_floor" "$(Ratio "$t_app" "$t_floor")" "$((f_app + (c_app != 0)))+$((f_floor + (c_floor != 0)))/$RUNS" "$census"
done
echo "failed runs: $failures"
[ "$failures" = 0 ]
