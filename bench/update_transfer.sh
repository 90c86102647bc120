#!/usr/bin/env bash
# Benchmark of the update transfer: Ethernet_Update's whole job against RA40210_Simulator beside plain puts of
# the same file to tftpd-hpa, by curl asking the same block size (--tftp-blksize 1428) and by tftp-hpa (512-byte
# blocks, lock-step: no fair floor alone). The commands take turns, BENCH_RUNS times each (default 30), so a
# change in the machine's load meets all of them; medians are reported with the ratios tool / curl.
# The tool's time is its whole job, the one the configurator starts: besides the TFTP write it asks the device
# who it is, sends it into its boot loader, waits for the boot loader, sends it back to its application and
# writes its log (exchanges that a plain put does not make).
#   1. loopback, no loss: a 3584-byte configuration and a 2 MiB firmware; goal at 2 MiB: tool <= 0.6 x curl.
#   2. 10% loss each way (nftables on the loopback of a network namespace of its own): 1 MiB firmware + bank.bin
#      in one job; goal <= 20 s. tftp-hpa's put of the same 1 MiB takes minutes there: BENCH_LOSS_FLOOR=1 runs it
#      once beside.
#   3. a 20 ms round trip (wirefilter between two namespaces joined by taps, the kernel has no netem): 1 MiB;
#      goal tool <= 0.2 x curl.
# Needs root (tftpd-hpa's chroot, the namespaces). Builds the optimised build of bench/common.sh first.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
. "$(dirname "$0")/common.sh"
cd "$ROOT"
"$ROOT/scripts/setup.sh" vde-switch vde-wirefilter >/dev/null
Build_Bench
build="$BUILD"
runs="$RUNS"
address="127.0.0.30"
for p in "$build/bin/Ethernet_Update" "$build/bin/RA40210_Simulator" "$build/bin/ro40210" /usr/sbin/in.tftpd /usr/bin/tftp /usr/bin/curl /usr/sbin/nft; do
  [ -x "$p" ] || { echo "missing $p (build first; Debian packages tftpd-hpa, tftp-hpa, curl, nftables)"; exit 1; }
done

# In memory where it can be, so both sides measure the transfer rather than the disk.
work="$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
tag="n20b$$"
pids=()
# Defined before the trap, which may fire before the peers start.
stop_peers() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; pids=(); }
cleanup() {
  stop_peers
  for ns in "$tag-loss" "$tag-tool" "$tag-dev" "$tag-wire"; do ip netns pids "$ns" 2>/dev/null | xargs -r kill 2>/dev/null || true; ip netns del "$ns" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

ws="$work/ws"
mkdir -p "$ws" "$work/served"
chmod 777 "$work/served"
cp "$build/bin/Ethernet_Update" "$ws/"
"$build/bin/ro40210" --workspace "$ws" new P >/dev/null
"$build/bin/ro40210" --workspace "$ws" bank >/dev/null
bank="$ws/PROJECTS/P/bin/bank.bin"
head -c 2097152 /dev/urandom > "$work/firmware-2M"
head -c 1048576 /dev/urandom > "$work/firmware-1M"

free_port() { python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Microseconds of one run of the command, from the shell's own clock (no process of its own to start).
run_us() {
  local start="$EPOCHREALTIME"
  "$@" > /dev/null 2>&1 || true
  local end="$EPOCHREALTIME"
  echo $(( (${end/./} - ${start/./}) ))
}
# The middle of the numbers on standard input, in milliseconds.
median_ms() { sort -n | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f", m / 1000 }'; }

# Starts the simulator and tftpd-hpa (in namespace $1, or here) on addresses $2 (simulator) and $3 (tftpd).
start_peers() {
  local ns="$1" sim_address="$2" tftpd_address="$3" run=()
  [ -n "$ns" ] && run=(ip netns exec "$ns")
  rm -rf "$work/memory"
  "${run[@]}" "$build/bin/RA40210_Simulator" --address "$sim_address" --memory "$work/memory" --boot-delay-ms 0 ${4:-} > "$work/simulator.txt" 2>&1 &
  pids+=($!)
  "${run[@]}" /usr/sbin/in.tftpd --foreground --address "$tftpd_address" --secure --create --permissive --user root "$work/served" > "$work/tftpd.txt" 2>&1 &
  pids+=($!)
  sleep 0.5
}

# The job for the firmware file $1 with option $2, the device at $3.
make_job() {
  cp "$1" "$ws/MASTER/Vez40210.sim"
  "$build/bin/ro40210" --workspace "$ws" job --ip "$3" --option "$2" --read-back 0 > /dev/null
}

# One line: what, the tool's median, curl's and tftp-hpa's, and tool / curl against the goal.
# $1 what, $2 file put by the clients, $3 tftpd "host:port", $4 runs, $5 goal, $6.. the prefix that runs a command there.
compare() {
  local what="$1" file="$2" server="$3" n="$4" goal="$5"; shift 5
  local run=("$@") tool_ms curl_ms tftp_ms
  : > "$work/tool.us"; : > "$work/curl.us"; : > "$work/tftp.us"
  for ((i = 0; i < n; i++)); do
    run_us "${run[@]}" "$ws/Ethernet_Update" --no-window >> "$work/tool.us"
    run_us "${run[@]}" /usr/bin/curl --silent --tftp-blksize 1428 -T "$file" "tftp://$server/$(basename "$file")" >> "$work/curl.us"
    run_us "${run[@]}" /usr/bin/tftp -m octet "${server%:*}" "${server#*:}" -c put "$file" "$(basename "$file")" >> "$work/tftp.us"
  done
  tool_ms="$(median_ms < "$work/tool.us")"; curl_ms="$(median_ms < "$work/curl.us")"; tftp_ms="$(median_ms < "$work/tftp.us")"
  printf '%-34s tool %9.1f ms   curl %9.1f ms   tftp-hpa %9.1f ms   tool/curl %5.2f (goal <= %s)\n' \
    "$what" "$tool_ms" "$curl_ms" "$tftp_ms" "$(Ratio "$tool_ms" "$curl_ms")" "$goal"
  cmp -s "$file" "$work/served/$(basename "$file")" || { echo "tftpd-hpa did not receive $file intact"; exit 1; }
}

echo "1. loopback, no loss"
port="$(free_port)"
start_peers "" "$address" "127.0.0.1:$port"
make_job "$work/firmware-2M" 2 "$address"
compare "configuration, 3584 bytes" "$bank" "127.0.0.1:$port" "$runs" "-"
make_job "$work/firmware-2M" 1 "$address"
compare "firmware, 2 MiB" "$work/firmware-2M" "127.0.0.1:$port" "$runs" "0.6"
cmp -s "$work/firmware-2M" "$work/memory/firmware.bin" || { echo "the simulator did not receive the firmware intact"; exit 1; }
stop_peers

echo "2. 10% loss each way (nftables, namespace $tag-loss)"
ip netns add "$tag-loss"
ip -n "$tag-loss" link set lo up
# Every datagram on that loopback passes the input hook once: one in ten of each way is dropped.
ip netns exec "$tag-loss" nft -f - <<'EOF'
table inet loss {
  chain input {
    type filter hook input priority 0;
    meta l4proto udp numgen random mod 100 < 10 drop
  }
}
EOF
start_peers "$tag-loss" "$address" "127.0.0.1:6969"
make_job "$work/firmware-1M" 0 "$address"
: > "$work/loss.us"
failed=0
for ((i = 0; i < (runs < 5 ? runs : 5); i++)); do
  run_us ip netns exec "$tag-loss" "$ws/Ethernet_Update" --no-window >> "$work/loss.us"
  grep -q "Result: the update succeeded" "$ws/Ethernet_Update.log" && cmp -s "$work/firmware-1M" "$work/memory/firmware.bin" &&
    cmp -s "$bank" "$work/memory/configuration.bin" || { failed=$((failed + 1)); grep "Result" "$ws/Ethernet_Update.log" || true; }
done
loss_ms="$(median_ms < "$work/loss.us")"
printf '%-34s tool %9.1f ms   goal <= 20000 ms   %d of %d runs arrived intact\n' "1 MiB + bank.bin, whole job" "$loss_ms" \
  $(( $(wc -l < "$work/loss.us") - failed )) "$(wc -l < "$work/loss.us")"
if [ "${BENCH_LOSS_FLOOR:-0}" = 1 ]; then
  printf '%-34s tftp-hpa %9.1f ms (one run)\n' "1 MiB put" \
    "$(( $(run_us ip netns exec "$tag-loss" /usr/bin/tftp -m octet 127.0.0.1 6969 -c put "$work/firmware-1M" firmware-1M) / 1000 ))"
fi
stop_peers
ip netns del "$tag-loss"

echo "3. 20 ms round trip (wirefilter between namespaces)"
if ! command -v wirefilter >/dev/null || ! command -v vde_switch >/dev/null; then
  echo "   no wirefilter / vde_switch here: skipped"
  exit 0
fi
# Two taps in a namespace of their own, the switch on one, the wire filter between its socket and the other;
# then each tap moves to the namespace of its side.
for ns in wire tool dev; do ip netns add "$tag-$ns"; ip -n "$tag-$ns" link set lo up; done
ip -n "$tag-wire" tuntap add dev tapT mode tap
ip -n "$tag-wire" tuntap add dev tapD mode tap
ip netns exec "$tag-wire" vde_switch --daemon --hub --tap tapT --sock "$work/vde" </dev/null >"$work/vde.txt" 2>&1
sleep 0.3
ip netns exec "$tag-wire" setsid -f sh -c "sleep infinity | wirefilter -v $work/vde:tap://tapD -d 10" </dev/null >"$work/wire.txt" 2>&1
sleep 0.5
ip -n "$tag-wire" link set tapT netns "$tag-tool"
ip -n "$tag-wire" link set tapD netns "$tag-dev"
ip -n "$tag-tool" addr add 10.77.0.1/24 dev tapT
ip -n "$tag-dev" addr add 10.77.0.2/24 dev tapD
ip -n "$tag-tool" link set tapT up
ip -n "$tag-dev" link set tapD up
sleep 0.5
start_peers "$tag-dev" 10.77.0.2 "10.77.0.2:6969" "--dcp-interface tapD"
make_job "$work/firmware-1M" 1 10.77.0.2
compare "firmware, 1 MiB, 20 ms round trip" "$work/firmware-1M" "10.77.0.2:6969" "$(( runs < 3 ? runs : 3 ))" "0.2" ip netns exec "$tag-tool"
stop_peers
