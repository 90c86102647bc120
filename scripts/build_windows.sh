#!/usr/bin/env bash
# Cross-builds for Windows, into ./build-win, with Debian's MinGW-w64: the core (serial ports through the
# libserialport DLL that scripts/build_libserialport_windows.sh builds once per machine; the configurator's
# through Qt Serial Port, from scripts/build_qtserialport_windows.sh), ro40210.exe,
# Ethernet_Update.exe with its window module, RA40210_Simulator.exe, the configurator Tessel_NMEA0183.exe with
# its HTTP module, and the test suites with the programs they start. Qt comes from the kit that
# scripts/build_qt_windows.sh builds once per machine; its DLLs, plugins and translations are put beside the
# programs (the list below), so build-win/bin runs as it is. Needs scripts/setup.sh first.
# Unoptimised and without debug information, which builds fastest (and GCC 12 reports false -Wrestrict
# warnings in the standard strings when optimising). Extra arguments go to cmake's configure step.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
kit="$(scripts/build_qt_windows.sh)"
serial="$(scripts/build_libserialport_windows.sh)"
serial_qt="$(scripts/build_qtserialport_windows.sh)"

# The programs the build runs, built for this machine: Render_Icon draws the pictures and the icon.
cmake -S packaging/host -B build-win/host -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win/host

# Qt's toolchain file finds the kit and the host Qt (moc, rcc, uic) and hands on to the project's own.
toolchain="$kit/lib/cmake/Qt6/qt.toolchain.cmake"
if ! grep -qsx "CMAKE_TOOLCHAIN_FILE:[A-Z]*=$toolchain" build-win/CMakeCache.txt; then
  rm -rf build-win/CMakeCache.txt build-win/CMakeFiles
fi
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DRO_WERROR=ON \
  -DRO_PUGIXML_SOURCE_DIR="$PWD/build-deps/pugixml" -DRO_HOST_RENDER_ICON="$PWD/build-win/host/Render_Icon" \
  -DRO_SERIALPORT_DIR="$serial" -DQt6SerialPort_DIR="$serial_qt/lib/cmake/Qt6SerialPort" "$@"
cmake --build build-win

# What the Qt programs load, as windeployqt would put it: the Qt DLLs, the platform plugins (the Windows one;
# offscreen for the tests and headless runs), the native style, the TLS backend of the version check, the C++
# runtime DLLs the Qt DLLs import, and Qt's own translations. qt.conf makes the program's folder Qt's prefix.
bin="build-win/bin"
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
deploy=(
  "$kit/bin/Qt6Core.dll:." "$kit/bin/Qt6Gui.dll:." "$kit/bin/Qt6Widgets.dll:." "$kit/bin/Qt6Network.dll:."
  "$kit/bin/Qt6Test.dll:."
  "$kit/plugins/platforms/qwindows.dll:plugins/platforms" "$kit/plugins/platforms/qoffscreen.dll:plugins/platforms"
  "$kit/plugins/styles/qwindowsvistastyle.dll:plugins/styles"
  "$kit/plugins/tls/qschannelbackend.dll:plugins/tls"
  "$runtime/libstdc++-6.dll:." "$runtime/libgcc_s_seh-1.dll:."
  "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll):."
  "$serial/bin/libserialport-0.dll:." "$serial_qt/bin/Qt6SerialPort.dll:."
)
for entry in "${deploy[@]}"; do
  file="${entry%:*}"
  folder="$bin/${entry##*:}"
  [ -f "$file" ] || { echo "build_windows: $file is missing" >&2; exit 1; }
  mkdir -p "$folder"
  cp -u "$file" "$folder/"
done
mkdir -p "$bin/translations"
cp -u /usr/share/qt6/translations/qtbase_*.qm "$bin/translations/"
printf '[Paths]\nPrefix = .\n' > "$bin/qt.conf"

# Checked: every DLL that a program, module or plugin imports is the system's or lies in the program's folder.
missing=""
while IFS= read -r pe; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$pe" | awk '/DLL Name:/ {print $3}'); do
    case "$dll" in Qt6*|lib*|ro40210*|Ethernet_Update*) [ -f "$bin/$dll" ] || missing+=" $(basename "$pe"):$dll" ;; esac
  done
done < <(find "$bin" -name '*.exe' -o -name '*.dll')
[ -z "$missing" ] || { echo "build_windows: not beside the programs:$missing" >&2; exit 1; }

# The setup: build-win/RO40210-VERSION-setup.exe.
setup="$(packaging/windows/build_installer.sh build-win "$kit" "$serial" "$serial_qt")"
echo "Windows build in $bin, with Qt from $kit; the setup: $setup"
