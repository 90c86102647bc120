#!/usr/bin/env bash
# Benchmark of the update transfer over loopback: Ethernet_Update against RA40210_Simulator beside
# tftp-hpa's client against tftpd-hpa, for the same files (a 3584-byte configuration image and a 1 MB
# firmware). The two commands take turns, BENCH_RUNS times each (default 30), so a change in the machine's
# load meets both; the median of each is reported with the ratio tool / tftp-hpa; the goal is at most 1.2.
# The tool's time is its whole job, the one the configurator starts: besides the TFTP write it asks the
# device who it is, sends it into its boot loader, waits for the boot loader and sends the device back to
# its application (four exchanges that plain TFTP does not make), and writes its log.
# Needs root for tftpd-hpa's chroot. Builds the optimised build of bench/common.sh first.
set -euo pipefail
. "$(dirname "$0")/common.sh"
cd "$ROOT"
Build_Bench
build="$BUILD"
runs="$RUNS"
goal="1.2"
address="127.0.0.30"
for p in "$build/bin/Ethernet_Update" "$build/bin/RA40210_Simulator" "$build/bin/ro40210" /usr/sbin/in.tftpd /usr/bin/tftp; do
  [ -x "$p" ] || { echo "missing $p (build first; Debian packages tftpd-hpa and tftp-hpa)"; exit 1; }
done

# In memory where it can be, so both sides measure the transfer rather than the disk.
work="$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

ws="$work/ws"
mkdir -p "$ws" "$work/served"
chmod 777 "$work/served"
cp "$build/bin/Ethernet_Update" "$ws/"
"$build/bin/ro40210" --workspace "$ws" new P >/dev/null
"$build/bin/ro40210" --workspace "$ws" bank >/dev/null
head -c 1048576 /dev/urandom > "$ws/MASTER/Vez40210.sim"

"$build/bin/RA40210_Simulator" --address "$address" --memory "$work/memory" --boot-delay-ms 0 > "$work/simulator.txt" 2>&1 &
pids+=($!)
port="$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
/usr/sbin/in.tftpd --foreground --address "127.0.0.1:$port" --secure --create --permissive --user root "$work/served" > "$work/tftpd.txt" 2>&1 &
pids+=($!)
sleep 0.5

# Microseconds of one run of the command, from the shell's own clock (no process of its own to start).
run_us() {
  local start="$EPOCHREALTIME"
  "$@" > /dev/null
  local end="$EPOCHREALTIME"
  echo $(( (${end/./} - ${start/./}) ))
}
# The middle of the numbers on standard input, in milliseconds.
median_ms() { sort -n | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f", m / 1000 }'; }

report() {
  local what="$1" file="$2" option="$3" tool_ms tftp_ms ratio
  "$build/bin/ro40210" --workspace "$ws" job --ip "$address" --option "$option" --read-back 0 > /dev/null
  : > "$work/tool.us"; : > "$work/tftp.us"
  for ((i = 0; i < runs; i++)); do
    run_us "$ws/Ethernet_Update" --no-window >> "$work/tool.us"
    run_us /usr/bin/tftp -m octet 127.0.0.1 "$port" -c put "$file" "$(basename "$file")" >> "$work/tftp.us"
  done
  tool_ms="$(median_ms < "$work/tool.us")"
  tftp_ms="$(median_ms < "$work/tftp.us")"
  ratio="$(Ratio "$tool_ms" "$tftp_ms")"
  printf '%-28s tool (whole job) %8.2f ms   tftp-hpa put %8.2f ms   ratio %5.2f (goal <= %s)\n' "$what" "$tool_ms" "$tftp_ms" "$ratio" "$goal"
  cmp -s "$file" "$work/served/$(basename "$file")" || { echo "tftpd-hpa did not receive $file intact"; exit 1; }
}

report "configuration, 3584 bytes" "$ws/PROJECTS/P/bin/bank.bin" 2
report "firmware, 1 MB" "$ws/MASTER/Vez40210.sim" 1
cmp -s "$ws/MASTER/Vez40210.sim" "$work/memory/firmware.bin" || { echo "the simulator did not receive the firmware intact"; exit 1; }
