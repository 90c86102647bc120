#!/usr/bin/env bash
# build_installer.sh BUILD KIT: makes BUILD/RO40210-VERSION-setup.exe from the Windows build's programs in
# BUILD/bin and the Qt kit's licences, with Debian's makensis.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
build="$(cd "$1" && pwd)"
kit="$2"
here="$(cd "$(dirname "$0")" && pwd)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
bin="$build/bin"
stage="$build/installer/RO40210"
rm -rf "$build/installer"
mkdir -p "$stage"

# The programs, their modules, Qt and the C++ runtime as build_windows.sh put them beside the programs (not
# the test suites and the DLL only they use), the language folder.
for f in Tessel_NMEA0183.exe ro40210.exe Ethernet_Update.exe Ethernet_Update_Window.dll RA40210_Simulator.exe \
         ro40210_http.dll Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll \
         libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll qt.conf; do
  cp "$bin/$f" "$stage/"
done
cp -r "$bin/plugins" "$bin/translations" "$bin/LANGUAGE" "$stage/"
# Without their symbols, our programs and the runtime DLLs are a fraction of the size; Qt's DLLs ship as built.
for f in Tessel_NMEA0183.exe ro40210.exe Ethernet_Update.exe Ethernet_Update_Window.dll RA40210_Simulator.exe \
         ro40210_http.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  x86_64-w64-mingw32-strip --strip-unneeded "$stage/$f"
done
cp -r "$kit/licenses" "$stage/licenses"
# The licence page shows a text to read: the copyright file's own licence paragraph and the Qt notice, each
# paragraph on one line for the page to wrap; the machine-readable copyright file is installed beside it.
cp "$here/../copyright" "$stage/copyright.txt"
{
  echo "RO40210 configurator"
  echo
  echo "Copyright $(sed -n 's/^Copyright: *//p' "$here/../copyright" | head -1)"
  echo
  sed -n '/^License: LicenseRef-RO40210/,/^$/{/^ /{s/^ //;p}}' "$here/../copyright" | paste -sd ' '
  echo
  echo "Qt"
  echo
  echo "This setup also installs Qt $(basename "$kit" | cut -d- -f2) (Qt Core, Gui, Widgets, Network and their" \
       "plugins) of The Qt Company Ltd. and other contributors, under the GNU Lesser General Public License" \
       "version 3, as unmodified shared libraries, which may be replaced by other builds of the same version." \
       "They were built from the $(cat "$kit/licenses/SOURCE"), where their source code can be had."
  echo
  echo "The licence texts are in the licenses folder of the installation, with Debian's copyright file of Qt;" \
       "the full copyright file of the configurator is copyright.txt beside this text."
} > "$stage/LICENSE.txt"

# What to install and, deepest first, what to remove again.
files="$build/installer/files.nsh"
unfiles="$build/installer/unfiles.nsh"
(cd "$stage" && find . -type d | sort) | while read -r d; do
  d="${d#.}"
  echo "SetOutPath \"\$INSTDIR${d//\//\\}\""
  (cd "$stage/$d" && find . -maxdepth 1 -type f | sort) | while read -r f; do echo "File \"$stage$d/${f#./}\""; done
done > "$files"
{
  (cd "$stage" && find . -type f | sort) | while read -r f; do f="${f#.}"; echo "Delete \"\$INSTDIR${f//\//\\}\""; done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r d; do d="${d#.}"; echo "RMDir \"\$INSTDIR${d//\//\\}\""; done
} > "$unfiles"

out="$build/RO40210-$version-setup.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUT="$out" -DICON="$build/generated/program.ico" \
  -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DFILES="$files" -DUNFILES="$unfiles" "$here/RO40210.nsi"
echo "$out"
