#!/usr/bin/env bash
# Runs the Windows build's test suites under Wine (headless; the configurator's Qt suites offscreen), then
# checks that ro40210.exe makes of a workspace written by the Linux build the same bank.bin,
# objects map and GSDML file, byte for byte, as the Linux ro40210 does, runs Step 6 against the Windows
# simulator, opens the configurator's real windows on a virtual screen (Xvfb), and installs and removes the
# setup in a prefix of its own. Needs scripts/build.sh and scripts/build_windows.sh first.
# Every Wine prefix and the HOME Wine sees lie in a temporary folder, removed at the end, and Wine's menu
# builder is off: nothing is written into the user's home.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
export RO_WINE_ROOT="$work" WINEPREFIX="$work/wine" HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

# One Wine server and its services for the whole run, started apart from any test's output: services
# started by a test would keep its output open and ctest waiting. Stopped at the end.
# What the run started, stopped however it ends.
cleanup() {
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
  if [ -n "${feeder:-}" ]; then kill "$feeder" 2>/dev/null || true; fi
  if [ -n "${socat:-}" ]; then kill "$socat" 2>/dev/null || true; fi
  if [ -n "${pty_dir:-}" ]; then rm -rf "$pty_dir"; fi
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "${work:-}" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT
# A Wine server of its own for what follows (one may run already).
start_wineserver() { wineserver -p </dev/null >/dev/null 2>&1 || true; }
restart_wineserver() {
  wineserver -k 2>/dev/null || true
  start_wineserver
}
start_wineserver
wine cmd /c exit </dev/null >/dev/null 2>&1

# Wine hands no QT_* variables to Windows programs; the prefix's own environment does: offscreen, and the
# keyword of the Qt suites' known failures under Wine (tests/ui/BLACKLIST).
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Environment' /v QTEST_ENVIRONMENT /d wine /f </dev/null >/dev/null 2>&1

# Now and then a Wine process fails to start at all when many start at once (no output, a few ms); such a
# test is run once more. A test that fails twice fails the run. The Qt suites one at a time: started
# together under Wine they run out of time.
ctest --test-dir build-win --output-on-failure --parallel "$(nproc)" --repeat until-pass:2 -E '^ui\.'
if ! ctest --test-dir build-win --output-on-failure --repeat until-pass:2 -R '^ui\.'; then
  grep -h -A4 '^FAIL' build-win/tests/ui/tst_*.txt >&2 || true
  exit 1
fi

# The configurator's serial ports under Wine: a pty pair made by socat, one end mapped as COM1 (Wine's Ports key,
# which Wine turns into dosdevices/com1 when its server starts), read through Qt Serial Port while the other end
# is fed with lines.
pty_dir="$(mktemp -d)"
socat pty,raw,echo=0,link="$pty_dir/feeder" pty,raw,echo=0,link="$pty_dir/port" </dev/null >/dev/null 2>&1 &
socat=$!
for _ in $(seq 100); do [ -e "$pty_dir/feeder" ] && [ -e "$pty_dir/port" ] && break; sleep 0.1; done
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$(readlink -f "$pty_dir/port")" /f </dev/null >/dev/null 2>&1
restart_wineserver
wine cmd /c exit </dev/null >/dev/null 2>&1
(while :; do printf '$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n'; sleep 0.05; done \
  > "$pty_dir/feeder") &
feeder=$!
RO_TEST_SERIAL_PORT=COM1 wine build-win/bin/tst_serial_com.exe </dev/null || { echo "COM1 over a pty: not read" >&2; exit 1; }
kill "$feeder" "$socat" 2>/dev/null || true
feeder="" socat=""
wine reg delete 'HKLM\Software\Wine\Ports' /v COM1 /f </dev/null >/dev/null 2>&1
restart_wineserver
wine cmd /c exit </dev/null >/dev/null 2>&1
rm -rf "$pty_dir"
echo "The configurator's serial ports under Wine: lines written into a pty mapped as COM1 arrive"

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
# Ethernet_Update.exe, handing it its standard output, which sends bank.bin by TFTP over Winsock to
# RA40210_Simulator.exe, all under Wine. In a network namespace of its own, with a Wine server of its own
# there: Wine binds any loopback address but 127.0.0.1 as every address, and the simulator's fixed ports on
# 127.0.0.1 would meet those of other simulators on the machine.
step_6() {
  set -euo pipefail
  ip link set lo up
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine build-win/bin/RA40210_Simulator.exe --address 127.0.0.1 --memory "$(w "$work/memory")" \
    </dev/null >"$work/simulator.txt" 2>&1 &
  local simulator=$!
  for _ in $(seq 100); do grep -qs listening "$work/simulator.txt" && break; sleep 0.1; done
  local status=0
  wine "$windows" --workspace "$(w "$work/ws-win")" update --ip 127.0.0.1 --option 2 </dev/null >"$work/update.txt" 2>&1 || status=1
  kill "$simulator" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  return "$status"
}
cp build-win/bin/Ethernet_Update.exe "$work/ws-win/"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
namespace=(unshare -n)
[ "$(id -u)" -eq 0 ] || namespace=(unshare -rn)
export work windows
# The tool's report reaches ro40210.exe's own standard output, as on Linux, not only the tool's log.
if ! "${namespace[@]}" bash -c "$(declare -f w step_6); step_6" ||
   ! grep -qs "Result: the update succeeded" "$work/update.txt" ||
   ! grep -qs "Result: the update succeeded" "$work/ws-win/Ethernet_Update.log" ||
   ! cmp "$work/linux/bank.bin" "$work/memory/configuration.bin"; then
  cat "$work/update.txt" "$work/ws-win/Ethernet_Update.log" "$work/simulator.txt" >&2 || true
  ls -R "$work/memory" >&2 || true
  echo "Step 6 under Wine failed" >&2
  exit 1
fi
start_wineserver
echo "Step 6 under Wine: Ethernet_Update.exe put bank.bin into RA40210_Simulator.exe over Winsock, its report on ro40210.exe's output"

# The configurator's real windows, on the Windows platform plugin, on a virtual screen: the main window
# shows at the size the Linux build shows it, and the end-to-end suite drives the real windows through a
# configuration whose GSDML file, written through the windows, is the one ro40210.exe writes (and that, as
# above, is the Linux build's). The copy runs from a folder of its own, which then holds its workspace.
xvfb_log="$work/xvfb.txt"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$xvfb_log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# Wine's desktop, started headless above, would keep every window off the screen: a server of its own.
restart_wineserver
# The size of the main window, as the X server has it ("WIDTHxHEIGHT"), once it is shown.
window_size() {
  for _ in $(seq 600); do
    size="$(xwininfo -root -tree 2>/dev/null | grep -F "Configurator RO40210" | grep -oE '[0-9]+x[0-9]+\+' | head -1 | tr -d +)"
    [ -n "$size" ] && { echo "$size"; return 0; }
    sleep 0.1
  done
  return 1
}
cp -r build-win/bin "$work/portable"
mkdir "$work/linux-portable" && cp -r build/bin/. "$work/linux-portable/"
"$work/linux-portable/Tessel_NMEA0183" -platform xcb </dev/null >/dev/null 2>&1 &
linux_window=$!
linux_size="$(window_size)" || { echo "the Linux configurator showed no window" >&2; exit 1; }
kill "$linux_window"
wine "$work/portable/Tessel_NMEA0183.exe" -platform windows </dev/null >/dev/null 2>&1 &
windows_size="$(window_size)" || { echo "Tessel_NMEA0183.exe showed no window under Wine" >&2; exit 1; }
restart_wineserver
[ "$linux_size" = "$windows_size" ] ||
  { echo "main window: $windows_size under Wine, $linux_size on Linux" >&2; exit 1; }
echo "Tessel_NMEA0183.exe under Wine and Xvfb: the main window shows at $windows_size, as on Linux"
if ! wine build-win/bin/tst_end_to_end.exe -platform windows -o "$(w "$work/end_to_end.txt")",txt </dev/null >/dev/null 2>&1; then
  cat "$work/end_to_end.txt" >&2 || true
  echo "the end-to-end suite failed on the real windows under Wine" >&2
  exit 1
fi
echo "tst_end_to_end.exe under Wine and Xvfb: a configuration made and its GSDML file written through the real windows"
kill "$xvfb" 2>/dev/null || true
unset DISPLAY

# The setup, silent, in a prefix of its own: the installed programs answer, keep the workspace in the user's
# folder, the Start-menu entry starts the installed configurator, and the silent removal leaves only that
# workspace.
wineserver -k 2>/dev/null || true
export WINEPREFIX="$work/install-prefix"
start_wineserver
# A new prefix's first start and the setup are Wine processes too that may fail to start at all on a busy
# machine: each is tried once more after a fresh Wine server.
once_more() { "$@" || { restart_wineserver; "$@"; }; }
once_more wine cmd /c exit </dev/null >/dev/null 2>&1
setup="$(ls build-win/RO40210-*-setup.exe)"
once_more wine "$setup" /S </dev/null >/dev/null 2>&1
wineserver -w
program_files="$(winepath -u 'C:\Program Files\RO40210' 2>/dev/null)"
local_app_data="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)"
start_menu="$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\RO40210' 2>/dev/null)"
fail() { echo "setup under Wine: $*" >&2; exit 1; }
[ -f "$program_files/Tessel_NMEA0183.exe" ] || fail "nothing in $program_files"
wine "$program_files/Tessel_NMEA0183.exe" --version </dev/null 2>/dev/null | grep -q "^Tessel_NMEA0183 " ||
  fail "the installed configurator does not answer --version"
wine "$program_files/Tessel_NMEA0183.exe" -platform offscreen --exit-after-first-paint </dev/null >/dev/null 2>&1 ||
  fail "the installed configurator does not start"
where="$(wine "$program_files/ro40210.exe" where </dev/null 2>/dev/null | tr -d '\r')"
grep -qF "$(w "$local_app_data/RO40210")" <<<"$where" || fail "ro40210.exe where names no %LOCALAPPDATA%\\RO40210: $where"
shortcut="$start_menu/RO40210 configurator.lnk"
[ -f "$shortcut" ] || fail "no Start-menu entry"
grep -qaF 'Program Files\RO40210\Tessel_NMEA0183.exe' <(tr -d '\0' <"$shortcut") || fail "the Start-menu entry points elsewhere"
# The entry's working folder is the program's, not the last folder the setup filled.
! grep -qaF 'RO40210\translations' <(tr -d '\0' <"$shortcut") || fail "the Start-menu entry starts in the translations folder"
# The licence page's text reads as prose; the machine-readable copyright file lies beside it.
[ -f "$program_files/copyright.txt" ] || fail "no copyright.txt beside the licence text"
grep -q '^Copyright ' "$program_files/LICENSE.txt" && grep -q 'GNU Lesser General Public License' "$program_files/LICENSE.txt" &&
  ! grep -q '^Format:' "$program_files/LICENSE.txt" || fail "the licence text is not the readable one"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RO40210' /v DisplayVersion </dev/null 2>/dev/null |
  grep -q "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-win/CMakeCache.txt)" || fail "not in Add/Remove Programs"
wine "$program_files/ro40210.exe" new "Kept Plant" </dev/null >/dev/null 2>&1 || fail "ro40210.exe new failed"
[ -d "$local_app_data/RO40210/PROJECTS/Kept Plant" ] || fail "the configuration is not in %LOCALAPPDATA%\\RO40210"
wine "$program_files/Uninstall.exe" /S </dev/null >/dev/null 2>&1
wineserver -w
[ ! -e "$program_files" ] || fail "the removal left $(ls "$program_files")"
[ ! -e "$start_menu" ] || fail "the removal left the Start-menu entry"
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RO40210' </dev/null >/dev/null 2>&1 ||
  fail "the removal left the Add/Remove Programs entry"
[ -d "$local_app_data/RO40210/PROJECTS/Kept Plant" ] || fail "the removal took the user's workspace"
echo "the setup under Wine: installed silently, the programs answered, removed silently, the workspace kept"
