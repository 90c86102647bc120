#!/usr/bin/env bash
# Start-up of the configurator to the first paint of its main window, under Xvfb, against a bare Qt 6 dialog of the
# same size (bench/bare_dialog.cpp). Prints the time ratio (median of BENCH_RUNS runs, default 30) and the
# instruction ratio. Goal: at most 1.15.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
source "$(dirname "$0")/common.sh"
Build_Bench -DRO_BUILD_UI=ON
WORK=$(mktemp -d)
# The configurator keeps its folders beside the executable: a copy runs in a folder of its own.
cp "$BUILD/bin/Tessel_NMEA0183" "$BUILD"/bin/*ro40210_http.* "$WORK/"
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB; rm -rf "$WORK"' EXIT
read -r -u "$fd" display
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

app="$WORK/Tessel_NMEA0183 --exit-after-first-paint"
bare="$BUILD/bin/bare_dialog"
$app  # the first start lays out the folders
t_app=$(Median_Seconds "$app")
t_bare=$(Median_Seconds "$bare")
# shellcheck disable=SC2086
i_app=$(Instructions $app)
i_bare=$(Instructions "$bare")
printf "%-16s %12s %16s\n" program "first paint ms" instructions
printf "%-16s %12.1f %16s\n" Tessel_NMEA0183 "$(awk -v t="$t_app" 'BEGIN{print t*1000}')" "$i_app"
printf "%-16s %12.1f %16s\n" "bare dialog" "$(awk -v t="$t_bare" 'BEGIN{print t*1000}')" "$i_bare"
printf "ratio            %12s %16s\n" "$(Ratio "$t_app" "$t_bare")" "$(Ratio "$i_app" "$i_bare")"
