#!/usr/bin/env bash
# The line monitor against its goals: the framer frames at least 1 million sentences a second on one core, and
# reading three ports at 38400 baud (socat's ptys, each fed at the line rate) with the rows refreshed every 200 ms
# takes under 2% of one core. Prints both figures and whether each goal is met.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
source "$(dirname "$0")/common.sh"
Build_Bench -DRO_BUILD_UI=OFF
BENCH="$BUILD/bin/monitor_bench"
SECONDS_RUN=${BENCH_MONITOR_SECONDS:-20}
WORK=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

framer=$(taskset -c 0 "$BENCH" framer 5000000)
echo "$framer"
rate=$(sed -E 's/framer: ([0-9]+) .*/\1/' <<<"$framer")
[ "$rate" -ge 1000000 ] && echo "framer goal (>= 1000000/s): met" || echo "framer goal (>= 1000000/s): NOT met"

# Three pty pairs; a feeder writes a GNSS receiver's mix to each at 38400 baud (3840 characters a second).
ports=()
for k in 1 2 3; do
  socat pty,raw,echo=0,link="$WORK/feed$k" pty,raw,echo=0,link="$WORK/port$k" &
  pids+=($!)
  ports+=("$WORK/port$k")
done
for k in 1 2 3; do
  for _ in $(seq 100); do [ -e "$WORK/feed$k" ] && [ -e "$WORK/port$k" ] && break; sleep 0.05; done
  /usr/bin/python3 - "$WORK/feed$k" "$SECONDS_RUN" <<'PY' &
import functools, operator, sys, time
def sentence(body):
    return "$%s*%02X\r\n" % (body, functools.reduce(operator.xor, body.encode(), 0))
mix = "".join(sentence(b) for b in (
    "GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
    "GPRMC,123519.00,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A",
    "GPVTG,084.4,T,081.3,M,022.4,N,041.5,K,A", "HEHDT,274.07,T")).encode()
out = open(sys.argv[1], "wb", buffering=0)
end = time.monotonic() + float(sys.argv[2]) + 2
at = 0
while time.monotonic() < end:
    chunk = bytes(mix[(at + i) % len(mix)] for i in range(384))
    at += 384
    out.write(chunk)
    time.sleep(0.1)
PY
  pids+=($!)
done
monitor=$(taskset -c 1 "$BENCH" ports "$SECONDS_RUN" "${ports[@]}")
echo "$monitor"
share=$(sed -E 's/monitor: ([0-9.]+)% .*/\1/' <<<"$monitor")
awk -v s="$share" 'BEGIN { exit !(s < 2) }' && echo "monitor goal (< 2% of one core): met" || echo "monitor goal (< 2% of one core): NOT met"
