#!/usr/bin/env bash
# Benchmark of the update transfer: Ethernet_Update's whole job against RA40210_Simulator beside plain puts of
# the same file to a windowed RFC 7440 peer (Debian's atftp client and atftpd server, windowsize 16 and 64,
# 1428-byte blocks) and to tftpd-hpa by curl (lock-step, the same block size). Each line is the median, the 90th
# percentile and the maximum over the runs, with the runs that failed beside (a run fails on a non-zero exit
# code, and the tool's also when the device's memory does not hold the file); the commands take turns, so a
# change in the machine's load meets all of them.
# The tool's time is its whole job, the one the configurator starts: besides the TFTP write it asks the device
# who it is, sends it into its boot loader, waits for the boot loader, sends it back to its application and
# writes its log (exchanges that a plain put does not make). "tool" chooses each transfer's window from what the
# job has measured; "tool/16" asks for 16 (--window 16).
#   1. loopback, no loss: 3584 bytes, 1 MiB and 2 MiB, the files and the peers' folders on /dev/shm and on the
#      disk (build-bench/); then 100 configuration jobs back to back against one simulator.
#   2. 10% loss each way (nftables on the loopback of a namespace): 1 MiB firmware + bank.bin in one job.
#   3. 30% loss each way: 1 MiB firmware + bank.bin, read back, default settings; BENCH_HEAVY_RUNS (10).
#   4. a link delayed 1, 10 and 50 ms one way (wirefilter between two namespaces joined by taps; the kernel
#      has no netem): 1 MiB.
# Every peer runs in a network namespace of the bench's own, so nothing here meets another program's address.
# Needs root (the namespaces, tftpd-hpa's chroot). Builds the optimised build of bench/common.sh first; unpacks
# atftp and atftpd into build-bench/atftp (atftpd conflicts with tftpd-hpa, so it is never installed).
# BENCH_RUNS (default 20) runs each; BENCH_SECTIONS (default "1 2 3 4") chooses the sections.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
. "$(dirname "$0")/common.sh"
cd "$ROOT"
"$ROOT/scripts/setup.sh" vde-switch vde-wirefilter >/dev/null
Build_Bench
build="$BUILD"
runs="${BENCH_RUNS:-20}"
heavy_runs="${BENCH_HEAVY_RUNS:-10}"
sections="${BENCH_SECTIONS:-1 2 3 4}"
for p in "$build/bin/Ethernet_Update" "$build/bin/RA40210_Simulator" "$build/bin/ro40210" /usr/sbin/in.tftpd /usr/bin/curl /usr/sbin/nft; do
  [ -x "$p" ] || { echo "missing $p (build first; Debian packages tftpd-hpa, curl, nftables)"; exit 1; }
done

atftp_dir="$build/atftp"
if [ ! -x "$atftp_dir/usr/sbin/atftpd" ] || [ ! -x "$atftp_dir/usr/bin/atftp" ]; then
  debs="$(mktemp -d)"
  (cd "$debs" && apt-get download atftp atftpd >/dev/null 2>&1)
  mkdir -p "$atftp_dir"
  for d in "$debs"/*.deb; do dpkg-deb -x "$d" "$atftp_dir"; done
  rm -rf "$debs"
fi
atftp="$atftp_dir/usr/bin/atftp"
atftpd="$atftp_dir/usr/sbin/atftpd"

tag="n20b$$"
namespaces=()
pids=()
shm_work="$(mktemp -d -p /dev/shm)"
disk_work="$(mktemp -d -p "$build")"
# Defined before the trap, which may fire before the peers start.
stop_peers() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; pids=(); }
drop_namespaces() {
  for ns in "${namespaces[@]}"; do ip netns pids "$ns" 2>/dev/null | xargs -r kill 2>/dev/null || true; ip netns del "$ns" 2>/dev/null || true; done
  namespaces=()
}
cleanup() { stop_peers; drop_namespaces; rm -rf "$shm_work" "$disk_work"; }
trap cleanup EXIT

# A namespace with its loopback up, and an address beyond it: without one getaddrinfo's AI_ADDRCONFIG finds no
# IPv4 and tftpd-hpa does not start.
new_namespace() {
  ip netns add "$1"
  namespaces+=("$1")
  ip -n "$1" link set lo up
  ip -n "$1" link add v0 type veth peer name v1
  ip -n "$1" addr add 10.78.0.1/24 dev v0
  ip -n "$1" link set v0 up
  ip -n "$1" link set v1 up
}

# A workspace in folder $1 with the tool beside its job, a configuration, and firmware files of 1 and 2 MiB.
make_workspace() {
  local w="$1"
  mkdir -p "$w/ws" "$w/served"
  chmod 777 "$w/served"
  cp "$build/bin/Ethernet_Update" "$w/ws/"
  "$build/bin/ro40210" --workspace "$w/ws" new P >/dev/null
  "$build/bin/ro40210" --workspace "$w/ws" bank >/dev/null
  head -c 2097152 /dev/urandom > "$w/firmware-2M"
  head -c 1048576 /dev/urandom > "$w/firmware-1M"
}
make_workspace "$shm_work"
make_workspace "$disk_work"
bank_of() { echo "$1/ws/PROJECTS/P/bin/bank.bin"; }

# Starts the simulator, atftpd and tftpd-hpa in namespace $1 on address $2, their folders in $3.
start_peers() {
  local ns="$1" address="$2" w="$3" extra="${4:-}"
  rm -rf "$w/memory"
  ip netns exec "$ns" "$build/bin/RA40210_Simulator" --address "$address" --memory "$w/memory" --boot-delay-ms 0 $extra > "$w/simulator.txt" 2>&1 &
  pids+=($!)
  ip netns exec "$ns" "$atftpd" --daemon --no-fork --port 6970 --bind-address "$address" --user root --group root --logfile "$w/atftpd.txt" "$w/served" &
  pids+=($!)
  ip netns exec "$ns" /usr/sbin/in.tftpd --foreground --address "$address:6969" --secure --create --permissive --user root "$w/served" > "$w/tftpd.txt" 2>&1 &
  pids+=($!)
  sleep 0.5
}

# The job for firmware $2 with option $3 and read-back $4, the device at $5, in the workspace of folder $1.
make_job() {
  cp "$2" "$1/ws/MASTER/Vez40210.sim"
  "$build/bin/ro40210" --workspace "$1/ws" job --ip "$5" --option "$3" --read-back "$4" > /dev/null
}

# Appends "microseconds exit-code" of one run of the command to file $1.
timed() {
  local out="$1" start end rc=0
  shift
  start="$EPOCHREALTIME"
  timeout 300 "$@" > /dev/null 2>&1 || rc=$?
  end="$EPOCHREALTIME"
  echo "$(( ${end/./} - ${start/./} )) $rc" >> "$out"
}

# A run of the tool that ended 0 fails all the same when the memory of the simulator (folder $1/memory) does
# not hold what the job wrote: firmware file $2 when given, and bank.bin for option 0 or 2.
check_landed() {
  local w="$1" firmware="$2" option="$3" out="$4"
  local ok=1
  [ -z "$firmware" ] || cmp -s "$firmware" "$w/memory/firmware.bin" || ok=0
  [ "$option" = 1 ] || cmp -s "$(bank_of "$w")" "$w/memory/configuration.bin" || ok=0
  [ "$ok" = 1 ] || sed -i '$ s/ 0$/ 99/' "$out"
}

# One line from a file of "microseconds exit-code": median, 90th percentile and maximum in ms, failures.
summary() {
  sort -n "$1" | awk '{ v[NR] = $1; if ($2 != 0) f++ }
    END { if (NR == 0) { print "no runs"; exit }
          m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; p = v[int((NR * 9 + 9) / 10)]
          printf "%9.1f %9.1f %9.1f ms   %2d of %2d failed", m / 1000, p / 1000, v[NR] / 1000, f, NR }'
}
line() { printf '   %-30s %s\n' "$1" "$(summary "$2")"; }

# The contenders for one file: the tool, atftp at windows 16 and 64, and on loopback ($5 "loopback") curl to
# tftpd-hpa (lock-step: 70 s a run over 50 ms), else the tool at 16. $1 folder, $2 namespace, $3 the device's
# address, $4 firmware file for option 1 or "" for the configuration (option 2), $6 runs.
compare() {
  local w="$1" ns="$2" address="$3" firmware="$4" which="$5" n="$6" option file
  if [ -n "$firmware" ]; then option=1; file="$firmware"; else option=2; file="$(bank_of "$w")"; fi
  make_job "$w" "${firmware:-$w/firmware-1M}" "$option" 0 "$address"
  local names=(tool)
  [ "$which" = loopback ] || names+=(tool16)
  names+=(atftp16 atftp64)
  [ "$which" = loopback ] && names+=(curl)
  for c in "${names[@]}"; do : > "$w/$c.runs"; done
  for ((i = 0; i < n; i++)); do
    timed "$w/tool.runs" ip netns exec "$ns" "$w/ws/Ethernet_Update" --no-window
    check_landed "$w" "$firmware" "$option" "$w/tool.runs"
    if [ "$which" != loopback ]; then
      timed "$w/tool16.runs" ip netns exec "$ns" "$w/ws/Ethernet_Update" --no-window --window 16
      check_landed "$w" "$firmware" "$option" "$w/tool16.runs"
    fi
    for win in 16 64; do
      rm -f "$w/served/$(basename "$file")"
      timed "$w/atftp$win.runs" ip netns exec "$ns" "$atftp" --option "blksize 1428" --option "windowsize $win" -p -l "$file" -r "$(basename "$file")" "$address" 6970
      cmp -s "$file" "$w/served/$(basename "$file")" || sed -i '$ s/ 0$/ 99/' "$w/atftp$win.runs"
    done
    if [ "$which" = loopback ]; then
      rm -f "$w/served/$(basename "$file")"
      timed "$w/curl.runs" ip netns exec "$ns" /usr/bin/curl --silent --tftp-blksize 1428 -T "$file" "tftp://$address:6969/$(basename "$file")"
      cmp -s "$file" "$w/served/$(basename "$file")" || sed -i '$ s/ 0$/ 99/' "$w/curl.runs"
    fi
  done
  for c in "${names[@]}"; do
    local label="$c"
    case "$c" in tool) label="tool";; tool16) label="tool/16";; atftp16) label="atftp window 16";; atftp64) label="atftp window 64";; curl) label="curl (lock-step)";; esac
    line "$label" "$w/$c.runs"
  done
}

printf '   %-30s %9s %9s %9s\n' "" median p90 max

if [[ " $sections " == *" 1 "* ]]; then
  new_namespace "$tag-lo"
  for place in shm disk; do
    w="$shm_work"; [ "$place" = disk ] && w="$disk_work"
    start_peers "$tag-lo" 127.0.0.30 "$w"
    echo "1. loopback, no loss, on $([ "$place" = shm ] && echo /dev/shm || echo "the disk ($build)")"
    echo "  configuration, 3584 bytes"; compare "$w" "$tag-lo" 127.0.0.30 "" loopback "$runs"
    echo "  firmware, 1 MiB"; compare "$w" "$tag-lo" 127.0.0.30 "$w/firmware-1M" loopback "$runs"
    echo "  firmware, 2 MiB"; compare "$w" "$tag-lo" 127.0.0.30 "$w/firmware-2M" loopback "$runs"
    stop_peers
  done
  start_peers "$tag-lo" 127.0.0.30 "$shm_work"
  make_job "$shm_work" "$shm_work/firmware-1M" 2 0 127.0.0.30
  : > "$shm_work/back-to-back.runs"
  for ((i = 0; i < 100; i++)); do timed "$shm_work/back-to-back.runs" ip netns exec "$tag-lo" "$shm_work/ws/Ethernet_Update" --no-window; done
  echo "  100 configuration jobs back to back"
  line "tool" "$shm_work/back-to-back.runs"
  grep -q "busy" "$shm_work/simulator.txt" && echo "   (the simulator refused some as busy: $(grep -c busy "$shm_work/simulator.txt"))"
  stop_peers
  drop_namespaces
fi

# Drops $2 percent of the UDP datagrams each way on the loopback of namespace $1: every datagram passes the
# input hook once.
lossy_namespace() {
  new_namespace "$1"
  ip netns exec "$1" nft -f - <<EOF
table inet loss {
  chain input {
    type filter hook input priority 0;
    meta l4proto udp numgen random mod 100 < $2 drop
  }
}
EOF
}

# $1 runs of the job in folder $2 (already written) with tool arguments $4.., into file $3.
job_runs() {
  local n="$1" w="$2" out="$3" option="$4" firmware="$5" ns="$6"
  shift 6
  : > "$out"
  for ((i = 0; i < n; i++)); do
    timed "$out" ip netns exec "$ns" "$w/ws/Ethernet_Update" --no-window "$@"
    check_landed "$w" "$firmware" "$option" "$out"
  done
}

if [[ " $sections " == *" 2 "* ]]; then
  echo "2. 10% loss each way (nftables), 1 MiB firmware + bank.bin, on /dev/shm"
  lossy_namespace "$tag-loss" 10
  start_peers "$tag-loss" 127.0.0.30 "$shm_work"
  make_job "$shm_work" "$shm_work/firmware-1M" 0 0 127.0.0.30
  : > "$shm_work/tool.runs"; : > "$shm_work/tool16.runs"
  for ((i = 0; i < runs; i++)); do
    timed "$shm_work/tool.runs" ip netns exec "$tag-loss" "$shm_work/ws/Ethernet_Update" --no-window
    check_landed "$shm_work" "$shm_work/firmware-1M" 0 "$shm_work/tool.runs"
    timed "$shm_work/tool16.runs" ip netns exec "$tag-loss" "$shm_work/ws/Ethernet_Update" --no-window --window 16
    check_landed "$shm_work" "$shm_work/firmware-1M" 0 "$shm_work/tool16.runs"
  done
  line "tool" "$shm_work/tool.runs"
  line "tool/16" "$shm_work/tool16.runs"
  stop_peers
  drop_namespaces
fi

if [[ " $sections " == *" 3 "* ]]; then
  echo "3. 30% loss each way (nftables), 1 MiB firmware + bank.bin, read back, default settings, on /dev/shm"
  lossy_namespace "$tag-heavy" 30
  start_peers "$tag-heavy" 127.0.0.30 "$shm_work"
  make_job "$shm_work" "$shm_work/firmware-1M" 0 1 127.0.0.30
  : > "$shm_work/heavy.runs"
  for ((i = 0; i < heavy_runs; i++)); do
    timed "$shm_work/heavy.runs" ip netns exec "$tag-heavy" "$shm_work/ws/Ethernet_Update" --no-window
    check_landed "$shm_work" "$shm_work/firmware-1M" 0 "$shm_work/heavy.runs"
    if ! grep -q "Result: the update succeeded" "$shm_work/ws/Ethernet_Update.log"; then grep "Result" "$shm_work/ws/Ethernet_Update.log" | sed 's/^/     /' || true; fi
  done
  line "tool" "$shm_work/heavy.runs"
  bound="$(grep -o "may take up to [0-9]* s" "$shm_work/ws/Ethernet_Update.log" || true)"
  [ -n "$bound" ] && echo "   (the job's bound: $bound)"
  stop_peers
  drop_namespaces
fi

if [[ " $sections " == *" 4 "* ]]; then
  if ! command -v wirefilter >/dev/null || ! command -v vde_switch >/dev/null; then
    echo "4. no wirefilter / vde_switch here: skipped"
    exit 0
  fi
  for delay in 1 10 50; do
    echo "4. delayed link, $delay ms each way, 1 MiB firmware, on /dev/shm"
    # Two taps in a namespace of their own, the switch on one, the wire filter between its socket and the
    # other; then each tap moves to the namespace of its side.
    for ns in wire tool dev; do new_namespace "$tag-$delay-$ns"; done
    ip -n "$tag-$delay-wire" tuntap add dev tapT mode tap
    ip -n "$tag-$delay-wire" tuntap add dev tapD mode tap
    ip netns exec "$tag-$delay-wire" vde_switch --daemon --hub --tap tapT --sock "$shm_work/vde$delay" </dev/null >"$shm_work/vde.txt" 2>&1
    sleep 0.3
    ip netns exec "$tag-$delay-wire" setsid -f sh -c "sleep infinity | wirefilter -v $shm_work/vde$delay:tap://tapD -d $delay" </dev/null >"$shm_work/wire.txt" 2>&1
    sleep 0.5
    ip -n "$tag-$delay-wire" link set tapT netns "$tag-$delay-tool"
    ip -n "$tag-$delay-wire" link set tapD netns "$tag-$delay-dev"
    ip -n "$tag-$delay-tool" addr add 10.77.0.1/24 dev tapT
    ip -n "$tag-$delay-dev" addr add 10.77.0.2/24 dev tapD
    ip -n "$tag-$delay-tool" link set tapT up
    ip -n "$tag-$delay-dev" link set tapD up
    sleep 0.5
    start_peers "$tag-$delay-dev" 10.77.0.2 "$shm_work" "--dcp-interface tapD"
    compare "$shm_work" "$tag-$delay-tool" 10.77.0.2 "$shm_work/firmware-1M" link "$runs"
    stop_peers
    drop_namespaces
  done
fi
