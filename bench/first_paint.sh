#!/usr/bin/env bash
# Start-up of the configurator to the first paint of its main window, under Xvfb, against a bare Qt 6 dialog of the
# same size (bench/bare_dialog.cpp). Prints the time ratio (median of BENCH_RUNS runs, default 30) and the
# instruction ratio, with the failed runs; exits 1 when any run failed. Goal: at most 1.10.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
source "$(dirname "$0")/common.sh"
Build_Bench -DRO_BUILD_UI=ON
Configurator_On_Xvfb

app="$WORK/Tessel_NMEA0183 --exit-after-first-paint"
bare="$BUILD/bin/bare_dialog"
$app  # the first start lays out the folders
read -r t_app f_app < <(Median_Seconds "$app")
read -r t_bare f_bare < <(Median_Seconds "$bare")
# shellcheck disable=SC2086
read -r i_app c_app < <(Instructions $app)
read -r i_bare c_bare < <(Instructions "$bare")
printf "%-16s %14s %8s %16s %6s\n" program "first paint ms" failed instructions exit
printf "%-16s %14.1f %8s %16s %6s\n" Tessel_NMEA0183 "$(awk -v t="$t_app" 'BEGIN{print t*1000}')" "$f_app/$RUNS" "$i_app" "$c_app"
printf "%-16s %14.1f %8s %16s %6s\n" "bare dialog" "$(awk -v t="$t_bare" 'BEGIN{print t*1000}')" "$f_bare/$RUNS" "$i_bare" "$c_bare"
printf "ratio            %14s %8s %16s\n" "$(Ratio "$t_app" "$t_bare")" "" "$(Ratio "$i_app" "$i_bare")"
failures=$((f_app + f_bare + (c_app != 0) + (c_bare != 0)))
echo "failed runs: $failures"
[ "$failures" = 0 ]
