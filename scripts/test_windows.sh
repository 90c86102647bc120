#!/usr/bin/env bash
# Runs the Windows build's test suites under Wine (headless, in build-win/wine), then checks that
# ro40210.exe makes of a workspace written by the Linux build the same bank.bin, objects map and GSDML
# file, byte for byte, as the Linux ro40210 does, and runs Step 6 against the Windows simulator. Needs
# scripts/build.sh and scripts/build_windows.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX="$PWD/build-win/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# One Wine server and its services for the whole run, started apart from any test's output: services
# started by a test would keep its output open and ctest waiting. Stopped at the end.
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1

# Now and then a Wine process fails to start at all when many start at once (no output, a few ms); such a
# test is run once more. A test that fails twice fails the run.
ctest --test-dir build-win --output-on-failure --parallel "$(nproc)" --repeat until-pass:2

work="$(mktemp -d)"
trap 'rm -rf "$work"; wineserver -k 2>/dev/null || true' EXIT
linux="build/bin/ro40210"
windows="build-win/bin/ro40210.exe"
name="Überseehafen A"
mkdir "$work/ws"
"$linux" --workspace "$work/ws" new "$name" >/dev/null
"$linux" --workspace "$work/ws" settings PROFINET_NAME_STATION=hafen-a PROFINET_NUM_BYTES=512 RS485_2_ENABLE=0 \
  RS232_BAUDRATE=38400 RS485_1_PARITY=EVEN >/dev/null
printf '%s' '<NMEA_0183><NMEA_Listener>'\
'<row Enable="Y" Sentence="GGA" Index="" Serial_Channel="RS232" Mnemonic="Position ä"/>'\
'<row Enable="Y" Sentence="DBT" Index="2" Serial_Channel="RS485 1" Mnemonic="Tiefe €"/>'\
'<row Enable="N" Sentence="HDT" Index="" Serial_Channel="RS232" Mnemonic=""/>'\
'<row Enable="Y" Sentence="VTG" Index="" Serial_Channel="RS232" Mnemonic="Kurs"/>'\
'</NMEA_Listener></NMEA_0183>' > "$work/ws/PROJECTS/$name/NMEA_0183_Set_Access.xml"
cp -r "$work/ws" "$work/ws-win"

mkdir -p "$work/linux" "$work/windows"
"$linux" --workspace "$work/ws" bank -o "$work/linux/bank.bin" >/dev/null
"$linux" --workspace "$work/ws" map -o "$work/linux/map.csv" >/dev/null
"$linux" --workspace "$work/ws" gsdml -o "$work/linux" >/dev/null
w() { winepath -w "$1" 2>/dev/null; }
wine "$windows" --workspace "$(w "$work/ws-win")" bank -o "$(w "$work/windows/bank.bin")" >/dev/null
wine "$windows" --workspace "$(w "$work/ws-win")" map -o "$(w "$work/windows/map.csv")" >/dev/null
wine "$windows" --workspace "$(w "$work/ws-win")" gsdml -o "$(w "$work/windows")" >/dev/null

# The GSDML file's name carries the date; both runs are compared by the one such file each wrote.
cmp "$work/linux/bank.bin" "$work/windows/bank.bin"
cmp "$work/linux/map.csv" "$work/windows/map.csv"
cmp "$work/linux"/GSDML-*.xml "$work/windows"/GSDML-*.xml
echo "ro40210.exe under Wine: bank.bin, objects map and GSDML file are byte-identical to the Linux build's"

# Step 6 on Windows: ro40210.exe echoes the simulator through the ICMP API, writes the job and starts
# Ethernet_Update.exe through the shell, which sends bank.bin by TFTP over Winsock to RA40210_Simulator.exe,
# all under Wine. On 127.0.0.1: Wine binds any other loopback address as every address (0.0.0.0), so the
# simulator would take its ports from the other simulators on the machine and listen beyond loopback.
address="127.0.0.1"
cp build-win/bin/Ethernet_Update.exe "$work/ws-win/"
wine build-win/bin/RA40210_Simulator.exe --address "$address" --memory "$(w "$work/memory")" \
  </dev/null >"$work/simulator.txt" 2>&1 &
simulator=$!
trap 'kill "$simulator" 2>/dev/null || true; rm -rf "$work"; wineserver -k 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -qs listening "$work/simulator.txt" && break; sleep 0.1; done
# The shell starts the tool without handing it ro40210.exe's output, so its report is read from its log.
if ! wine "$windows" --workspace "$(w "$work/ws-win")" update --ip "$address" --option 2 </dev/null >"$work/update.txt" 2>&1 ||
   ! grep -qs "Result: the update succeeded" "$work/ws-win/Ethernet_Update.log" ||
   ! cmp "$work/linux/bank.bin" "$work/memory/configuration.bin"; then
  cat "$work/update.txt" "$work/ws-win/Ethernet_Update.log" "$work/simulator.txt" >&2 || true
  ls -R "$work/memory" >&2 || true
  echo "Step 6 under Wine failed" >&2
  exit 1
fi
echo "Step 6 under Wine: Ethernet_Update.exe put bank.bin into RA40210_Simulator.exe over Winsock"
