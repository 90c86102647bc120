#!/usr/bin/env bash
# Builds the Qt kit the Windows configurator links: qtbase (Core, Gui, Widgets, Network, Test and the Windows
# platform plugin) from Debian's qt6-base source package, of the same version as the machine's Linux Qt, which
# serves as the host Qt (moc, rcc, uic), with Debian's MinGW-w64. Built once per machine into
#   ${XDG_CACHE_HOME:-~/.cache}/ro40210/qt-VERSION-mingw64-HASH
# where HASH is this script's own, so a changed script builds a new kit. Prints the kit's folder on standard
# output, the build's report on standard error. RO_QT_JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2
source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
version="${source_version%%+*}"
hash="$(sha256sum scripts/build_qt_windows.sh | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/ro40210"
kit="$cache/qt-$version-mingw64-$hash"
mkdir -p "$cache"
# Two runs at once (a test run beside a build) build the kit once.
exec 9>"$kit.lock"
flock 9
if [ ! -d "$kit" ]; then
  work="$(mktemp -d "$cache/qt-build.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  scripts/fetch_debian_source.sh "qt6-base=$source_version" "$work/qtbase"
  start=$SECONDS
  # Shared, Release, only the modules and features the configurator and its tests use, the third-party
  # libraries bundled. Debian's +dfsg tarball has no wintab, hence no tablet events; "-DINPUT_opengl=no"
  # because FEATURE_opengl=OFF leaves dynamic GL on, which does not compile.
  cmake -S "$work/qtbase" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX="$work/kit" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF -DFEATURE_openssl=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=no \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  cmake --build "$work/build" --parallel "${RO_QT_JOBS:-$(nproc)}"
  cmake --install "$work/build"
  # Qt is under the LGPL 3 and shipped as unmodified shared libraries: its licences and the source's origin
  # go with it.
  mkdir -p "$work/kit/licenses"
  find "$work/qtbase" -maxdepth 1 -name 'LICENSE*' -exec cp -r {} "$work/kit/licenses/" \;
  cp "$work/qtbase/debian/copyright" "$work/kit/licenses/copyright"
  echo "Debian source package qt6-base $source_version (https://sources.debian.org/src/qt6-base/$source_version/)" \
    > "$work/kit/licenses/SOURCE"
  mv "$work/kit" "$kit"
  echo "Qt $version for Windows built in $((SECONDS - start)) s into $kit"
fi
echo "$kit" >&3
