#!/usr/bin/env bash
# Builds Qt Serial Port for the Windows configurator from Debian's qt6-serialport source package, against the Qt
# kit of scripts/build_qt_windows.sh, once per machine, into the cache beside that kit:
#   ${XDG_CACHE_HOME:-~/.cache}/ro40210/qtserialport-VERSION-mingw64-HASH
# where HASH is this script's and the kit's own, so either changed builds anew (the kit's script stays as it is).
# Prints the folder on standard output, the build's report on standard error.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
kit="$(scripts/build_qt_windows.sh)"
exec 3>&1 1>&2
source_version="$(dpkg-query -W -f='${source:Version}' qt6-serialport-dev)"
version="${source_version%%-*}"
hash="$( (cat scripts/build_qtserialport_windows.sh; echo "$kit") | sha256sum | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/ro40210"
module="$cache/qtserialport-$version-mingw64-$hash"
mkdir -p "$cache"
# Two runs at once build it once.
exec 9>"$module.lock"
flock 9
if [ ! -d "$module" ]; then
  work="$(mktemp -d "$cache/qtserialport-build.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  scripts/fetch_debian_source.sh "qt6-serialport=$source_version" "$work/source"
  cmake -S "$work/source" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/module" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  cmake --build "$work/build" --parallel "${RO_QT_JOBS:-$(nproc)}"
  cmake --install "$work/build"
  # Under the LGPL 3 like Qt, shipped as an unmodified shared library.
  mkdir -p "$work/module/licenses"
  find "$work/source" -maxdepth 1 -name 'LICENSE*' -exec cp -r {} "$work/module/licenses/" \;
  cp "$work/source/debian/copyright" "$work/module/licenses/copyright"
  echo "Debian source package qt6-serialport $source_version (https://sources.debian.org/src/qt6-serialport/$source_version/)" \
    > "$work/module/licenses/SOURCE"
  mv "$work/module" "$module"
  echo "Qt Serial Port $version for Windows built into $module"
fi
echo "$module" >&3
