#!/usr/bin/env bash
# Builds libserialport for the Windows build from Debian's source package with Debian's MinGW-w64, once per
# machine, into the cache beside the Qt kit:
#   ${XDG_CACHE_HOME:-~/.cache}/ro40210/libserialport-VERSION-mingw64-HASH
# where HASH is this script's own, so a changed script builds anew. A DLL (the library is under the LGPL 3 and
# ships unmodified and replaceable), its import library, header and pkg-config file. Prints the folder on
# standard output, the build's report on standard error.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2
source_version="$(dpkg-query -W -f='${source:Version}' libserialport-dev)"
version="${source_version%%-*}"
hash="$(sha256sum scripts/build_libserialport_windows.sh | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/ro40210"
kit="$cache/libserialport-$version-mingw64-$hash"
mkdir -p "$cache"
# Two runs at once build it once.
exec 9>"$kit.lock"
flock 9
if [ ! -d "$kit" ]; then
  work="$(mktemp -d "$cache/libserialport-build.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  scripts/fetch_debian_source.sh "libserialport=$source_version" "$work/source"
  # The release's own configure script: no autotools needed. Debian's one patch of configure.ac concerns Linux
  # only; the generated files are made newer than it, so make does not ask for autotools to redo them.
  (cd "$work/source" && touch aclocal.m4 && touch configure Makefile.in config.h.in && ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
    --prefix="$work/kit" --enable-shared --disable-static && make -j"$(nproc)" && make install)
  mkdir -p "$work/kit/licenses"
  cp "$work/source/COPYING" "$work/source/debian/copyright" "$work/kit/licenses/"
  echo "Debian source package libserialport $source_version (https://sources.debian.org/src/libserialport/$source_version/)" \
    > "$work/kit/licenses/SOURCE"
  mv "$work/kit" "$kit"
  echo "libserialport $version for Windows built into $kit"
fi
echo "$kit" >&3
