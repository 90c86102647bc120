#!/usr/bin/env bash
# Each ro40210 command against its floor (bench/cli_floor.cpp: the same files loaded with pugixml, the same bytes
# written), at 100 rows of the sentence table and at 10,000. Prints the time ratio (median of BENCH_RUNS runs,
# default 30) and the instruction ratio for both sizes, each time with the runs that failed beside it; exits 1
# when any run failed or wrote other bytes. Goal: at most 1.3 in instructions at 100 rows, 1.1 at 10,000.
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
gsdml|gsdml -o $out|$out/gsdml.xml|$start $p/ParGen.xml
texts|texts --language Italiano|-|$start $ws/LANGUAGE/Italiano.lng
ROWS
}

# A time as milliseconds with the failed runs beside it, "2.731 (0/30)".
Ms() { awk -v t="$1" -v f="$2" -v n="$RUNS" 'BEGIN { printf "%.3f (%s/%s)", t * 1000, f, n }'; }

failures=0
printf "%-6s %6s %18s %18s %6s %16s %16s %6s\n" command rows "ro40210 ms (fail)" "floor ms (fail)" time× "ro40210 instr" "floor instr" instr×
for rows in 100 10000; do
  ws="$WORK/ws$rows" out="$WORK/out$rows"
  mkdir -p "$out"
  Make_Workspace "$ws" "$rows"
  while IFS='|' read -r name args output inputs; do
    # The reference bytes: what the command itself writes. A command that fails here has no figure.
    cmd="$RO --workspace $ws $args"
    code=0
    if [ "$output" = - ]; then
      $cmd >"$out/$name.ref" 2>/dev/null || code=$?
    else
      $cmd >/dev/null 2>&1 || code=$?
      [ "$name" = gsdml ] && [ "$code" = 0 ] && mv "$out"/GSDML-*.xml "$output"
      [ "$code" = 0 ] && cp "$output" "$out/$name.ref"
      [ "$name" = gsdml ] && output="$out/floor-gsdml.xml"
    fi
    if [ "$code" != 0 ]; then
      printf "%-6s %6s FAILED: ro40210 %s exited %s\n" "$name" "$rows" "$args" "$code"
      failures=$((failures + 1))
      continue
    fi
    floor="$FLOOR $output $out/$name.ref $inputs"
    read -r t_ro f_ro < <(Median_Seconds "$cmd")
    read -r t_floor f_floor < <(Median_Seconds "$floor")
    # shellcheck disable=SC2086
    read -r i_ro c_ro < <(Instructions $cmd)
    # shellcheck disable=SC2086
    read -r i_floor c_floor < <(Instructions $floor)
    # The runs measured still wrote the reference bytes.
    same=yes
    if [ "$output" = - ]; then
      $cmd 2>/dev/null | cmp -s - "$out/$name.ref" || same=no
    elif [ "$name" != gsdml ]; then
      cmp -s "$output" "$out/$name.ref" || same=no
    fi
    failures=$((failures + f_ro + f_floor + (c_ro != 0) + (c_floor != 0)))
    [ "$same" = yes ] || failures=$((failures + 1))
    printf "%-6s %6s %18s %18s %6s %16s %16s %6s%s\n" "$name" "$rows" "$(Ms "$t_ro" "$f_ro")" "$(Ms "$t_floor" "$f_floor")" \
      "$(Ratio "$t_ro" "$t_floor")" "$i_ro$([ "$c_ro" = 0 ] || echo " exit $c_ro")" "$i_floor$([ "$c_floor" = 0 ] || echo " exit $c_floor")" \
      "$(Ratio "$i_ro" "$i_floor")" "$([ "$same" = yes ] || echo "  OUTPUT DIFFERS")"
  done < <(Commands "$ws" "$out")
done
echo "failed runs: $failures"
[ "$failures" = 0 ]
