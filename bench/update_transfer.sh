#!/usr/bin/env bash
# Benchmark of the update transfer over loopback: Ethernet_Update against RA40210_Simulator beside
# tftp-hpa's client against tftpd-hpa, for the same files (a 3584-byte configuration image and a 1 MB
# firmware), each the mean of RUNS runs. Prints the ratio tool / tftp-hpa; the goal is at most 1.2.
# Needs root for tftpd-hpa's chroot. BUILD_DIR names the build folder (default build-bench, an optimised
# build of the three programs, made when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-bench}"
if [ ! -x "$build/bin/Ethernet_Update" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRO_BUILD_UI=OFF > /dev/null
  cmake --build "$build" --target Ethernet_Update RA40210_Simulator ro40210 > /dev/null
fi
runs="${RUNS:-20}"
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

now_ns() { date +%s%N; }
# Mean milliseconds of RUNS runs of the command.
mean_ms() {
  local start end
  start="$(now_ns)"
  for ((i = 0; i < runs; i++)); do "$@" > /dev/null; done
  end="$(now_ns)"
  echo "scale=3; ($end - $start) / 1000000 / $runs" | bc
}

report() {
  local what="$1" file="$2" option="$3" tool_ms tftp_ms ratio
  "$build/bin/ro40210" --workspace "$ws" job --ip "$address" --option "$option" --read-back 0 > /dev/null
  tool_ms="$(mean_ms "$ws/Ethernet_Update" --no-window)"
  tftp_ms="$(mean_ms /usr/bin/tftp -m octet 127.0.0.1 "$port" -c put "$file" "$(basename "$file")")"
  ratio="$(echo "scale=2; $tool_ms / $tftp_ms" | bc)"
  printf '%-28s tool %8.2f ms   tftp-hpa %8.2f ms   ratio %5.2f (goal <= %s)\n' "$what" "$tool_ms" "$tftp_ms" "$ratio" "$goal"
  cmp -s "$file" "$work/served/$(basename "$file")" || { echo "tftpd-hpa did not receive $file intact"; exit 1; }
}

report "configuration, 3584 bytes" "$ws/PROJECTS/P/bin/bank.bin" 2
report "firmware, 1 MB" "$ws/MASTER/Vez40210.sim" 1
cmp -s "$ws/MASTER/Vez40210.sim" "$work/memory/firmware.bin" || { echo "the simulator did not receive the firmware intact"; exit 1; }
