#!/usr/bin/env bash
# Benchmark of the commissioning run: `ro40210 commission` of 1, 8, 20 and 50 simulated converters, each in a
# network namespace of its own on a Linux bridge (itself in a namespace), the configurator's side in another;
# each count with --parallel 8 and with --parallel 1 (one at a time). Every run starts from converters out of
# their box (fresh memory), so each is assigned, updated (the configuration, read back) and verified.
# Reports the median of COMMISSION_RUNS runs (default 3) per case and the goal: 20 converters in parallel in at
# most 1.5 x (20 / 8) x the time of one. Needs root (the namespaces). Not part of the test suite.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
. "$(dirname "$0")/common.sh"
cd "$ROOT"
Build_Bench
build="$BUILD"
runs=${COMMISSION_RUNS:-3}
counts=${COMMISSION_COUNTS:-"1 8 20 50"}
for p in "$build/bin/Ethernet_Update" "$build/bin/RA40210_Simulator" "$build/bin/ro40210"; do
  [ -x "$p" ] || { echo "missing $p"; exit 1; }
done

work="$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
tag="cb$$"
max=0
for n in $counts; do [ "$n" -gt "$max" ] && max=$n; done
sims=()
stop_sims() { for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done; sims=(); }
cleanup() {
  stop_sims
  for ns in $(ip netns list | awk '{print $1}' | grep "^$tag-" || true); do ip netns del "$ns" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

in_ns() { local ns=$1; shift; ip netns exec "$tag-$ns" "$@"; }
mac_of() { printf '02:52:4f:00:%02x:%02x' $(( $1 / 256 )) $(( $1 % 256 + 1 )); }
ip_of() { echo "10.213.$(( ($1 + 10) / 250 )).$(( ($1 + 10) % 250 + 1 ))"; }

# The bridge, the configurator's side and one namespace per converter.
ip netns add "$tag-b"
in_ns b ip link add br0 type bridge
in_ns b ip link set br0 up
join() {  # namespace, interface, address/prefix, mac
  ip netns add "$tag-$1"
  ip link add "$2" netns "$tag-$1" address "$4" type veth peer name "${tag}p$1" netns "$tag-b"
  in_ns b ip link set "${tag}p$1" master br0
  in_ns b ip link set "${tag}p$1" up
  in_ns "$1" ip addr add "$3" dev "$2"
  in_ns "$1" ip link set "$2" up
  in_ns "$1" ip link set lo up
}
join s "${tag}s" 10.213.255.1/16 02:52:4f:ff:ff:01
for ((i = 0; i < max; i++)); do join "d$i" "${tag}d$i" "$(ip_of "$i")/16" "$(mac_of "$i")"; done

ws="$work/ws"
mkdir -p "$ws"
cp "$build/bin/Ethernet_Update" "$ws/"
"$build/bin/ro40210" --workspace "$ws" new P >/dev/null
"$build/bin/ro40210" --workspace "$ws" settings RS232_ENABLE=1 >/dev/null  # writes its ParGen.xml

# Fresh converters: each simulator on its own loopback address until the Set gives it its address.
start_sims() {
  stop_sims
  for ((i = 0; i < $1; i++)); do
    rm -rf "$work/mem$i"
    # exec, not the function, so $! is the simulator itself
    ip netns exec "$tag-d$i" "$build/bin/RA40210_Simulator" --address 127.0.0.2 --memory "$work/mem$i" --dcp-interface "${tag}d$i" >"$work/sim$i.log" 2>&1 &
    sims+=($!)
  done
  for ((i = 0; i < $1; i++)); do
    for ((t = 0; t < 500; t++)); do grep -q listening "$work/sim$i.log" 2>/dev/null && break; sleep 0.01; done
  done
}
plan_of() {
  echo "mac;name_of_station;ip;mask;gateway;configuration"
  for ((i = 0; i < $1; i++)); do echo "$(mac_of "$i");conv-$i;$(ip_of "$i");255.255.0.0;;P"; done
}

# Seconds of one commission run of n converters, parallel p, into last_seconds (no subshell: the simulators
# started stay known to stop_sims); a run that does not succeed is said.
run_once() {
  local n=$1 p=$2
  plan_of "$n" >"$work/plan.csv"
  start_sims "$n"
  local start="$EPOCHREALTIME"
  if ! in_ns s "$build/bin/ro40210" --workspace "$ws" commission --interface "${tag}s" "$work/plan.csv" --parallel "$p" >"$work/run.txt" 2>&1; then
    echo "  (a run of $n at --parallel $p did not succeed: $(tail -n 3 "$work/run.txt" | tr '\n' ' '))" >&2
  fi
  local end="$EPOCHREALTIME"
  last_seconds=$(awk -v a="${start/./}" -v b="${end/./}" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A seconds
printf '%-6s %14s %14s %8s\n' converters "parallel 8 (s)" "one at a time" ratio
for n in $counts; do
  for parallel in 8 1; do
    times=()
    for ((r = 0; r < runs; r++)); do
      run_once "$n" "$parallel"
      times+=("$last_seconds")
    done
    seconds[$n,$parallel]=$(median "${times[@]}")
  done
  printf '%-6s %14s %14s %8s\n' "$n" "${seconds[$n,8]}" "${seconds[$n,1]}" "$(Ratio "${seconds[$n,8]}" "${seconds[$n,1]}")"
done
if [[ -n ${seconds[1,8]:-} && -n ${seconds[20,8]:-} ]]; then
  goal=$(awk -v one="${seconds[1,8]}" 'BEGIN { printf "%.2f", 1.5 * (20 / 8) * one }')
  verdict=$(awk -v t="${seconds[20,8]}" -v g="$goal" 'BEGIN { print (t <= g ? "met" : "missed") }')
  echo "goal: 20 converters in parallel within 1.5 x (20 / 8) x one = $goal s: ${seconds[20,8]} s, $verdict"
fi
