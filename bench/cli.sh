#!/usr/bin/env bash
# Each ro40210 command against its floor (bench/cli_floor.cpp: the same files loaded with pugixml, the same bytes
# written), at 100 rows of the sentence table and at 10,000. Prints the time ratio (median of BENCH_RUNS runs,
# default 30) and the instruction ratio for both sizes. Goal: at most 1.2 at 100 rows, and no more at 10,000.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
source "$(dirname "$0")/common.sh"
Build_Bench -DRO_BUILD_UI=OFF
RO="$BUILD/bin/ro40210"
FLOOR="$BUILD/bin/cli_floor"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A workspace whose configuration P lists rows sentences, the first ones all different; and a full language file.
Make_Workspace() {
  local ws=$1 rows=$2
  mkdir -p "$ws"
  "$RO" --workspace "$ws" new P >/dev/null
  "$RO" --workspace "$ws" settings RS232_ENABLE=1 >/dev/null
  local sentences
  sentences=$("$RO" --workspace "$ws" catalogue | awk -F';' 'NR > 1 && $4 == 1 && $2 != "XDR" && $2 !~ /PJELA$/ && !seen[$2]++ { printf "%s ", $2 }')
  awk -v rows="$rows" -v list="$sentences" 'BEGIN {
    n = split(list, s, " "); split("RS232|RS485 1|RS485 2", c, "|")
    printf "<NMEA_0183><NMEA_Listener>"
    for (k = 0; k < rows; ++k)
      printf "<row Enable=\"Y\" Sentence=\"%s\" Index=\"\" Serial_Channel=\"%s\" Mnemonic=\"row %d\"/>", s[k % n + 1], c[int(k / n) % 3 + 1], k + 1
    printf "</NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.008-->"
  }' >"$ws/PROJECTS/P/NMEA_0183_Set_Access.xml"
  awk 'BEGIN { for (i = 0; i < 1600; ++i) printf "STR%d = Testo numero %d /#/ nota\r\n", i, i }' >"$ws/LANGUAGE/Italiano.lng"
}

# name | ro40210 arguments | output (- for standard output) | inputs the command reads (every command starts with
# the workspace's settings and the language file shipped beside the program)
Commands() {
  local ws=$1 out=$2 p=$1/PROJECTS/P
  local start="$ws/Tessel.xml $(dirname "$RO")/LANGUAGE/English.lng"
  cat <<ROWS
bank|bank -o $out/bank.bin|$out/bank.bin|$start $p/ParGen.xml $p/NMEA_0183_Set_Access.xml
check|check|-|$start $p/ParGen.xml $p/NMEA_0183_Set_Access.xml
map|map -o $out/map.csv|$out/map.csv|$start $p/NMEA_0183_Set_Access.xml $p/ParGen.xml
gsdml|gsdml -o $out|$out/gsdml.xml|$start $p/ParGen.xml $p/NMEA_0183_Set_Access.xml
texts|texts --language Italiano|-|$start $ws/LANGUAGE/Italiano.lng
ROWS
}

printf "%-6s %6s %12s %12s %8s %14s %14s %8s\n" command rows "ro40210 ms" "floor ms" time× "ro40210 instr" "floor instr" instr×
for rows in 100 10000; do
  ws="$WORK/ws$rows" out="$WORK/out$rows"
  mkdir -p "$out"
  Make_Workspace "$ws" "$rows"
  while IFS='|' read -r name args output inputs; do
    # The reference bytes: what the command itself writes.
    cmd="$RO --workspace $ws $args"
    if [ "$output" = - ]; then
      $cmd >"$out/$name.ref" 2>/dev/null || true
    else
      $cmd >/dev/null 2>&1 || true
      [ "$name" = gsdml ] && mv "$out"/GSDML-*.xml "$output"
      cp "$output" "$out/$name.ref"
      [ "$name" = gsdml ] && output="$out/floor-gsdml.xml"
    fi
    floor="$FLOOR $output $out/$name.ref $inputs"
    t_ro=$(Median_Seconds "$cmd")
    t_floor=$(Median_Seconds "$floor")
    # shellcheck disable=SC2086
    i_ro=$(Instructions $cmd)
    # shellcheck disable=SC2086
    i_floor=$(Instructions $floor)
    printf "%-6s %6s %12.3f %12.3f %8s %14s %14s %8s\n" "$name" "$rows" "$(awk -v t="$t_ro" 'BEGIN{print t*1000}')" \
      "$(awk -v t="$t_floor" 'BEGIN{print t*1000}')" "$(Ratio "$t_ro" "$t_floor")" "$i_ro" "$i_floor" "$(Ratio "$i_ro" "$i_floor")"
  done < <(Commands "$ws" "$out")
done
