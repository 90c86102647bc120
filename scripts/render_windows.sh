#!/usr/bin/env bash
# Draws every window of the configurator into docs/windows/*.png, offscreen, from a throw-away workspace
# (never the user's): a copy of the program in a temporary folder with two configurations and three languages.
# BUILD_DIR names the build folder to take the program from (default build); it is built when missing.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
if [ ! -x "$build/bin/Tessel_NMEA0183" ]; then
  cmake -S . -B "$build" -G Ninja -DRO_BUILD_UI=ON
  cmake --build "$build" --target Tessel_NMEA0183
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build/bin/Tessel_NMEA0183" "$work/"
mkdir -p "$work/PROJECTS/Plant A/bin" "$work/PROJECTS/Harbour B/bin" "$work/LANGUAGE"
printf '%s' '<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj></Conf_Settings>' > "$work/Tessel.xml"
for lang in English Deutsch Italiano; do printf 'STR0 = Begin\n' > "$work/LANGUAGE/$lang.lng"; done

# A 24 x 16 picture of three horizontal bands, top to bottom, as 24-bit BMP; colours are "\xBB\xGG\xRR".
flag() {
  local file="$1" top="$2" middle="$3" bottom="$4" row y x colour
  {
    printf 'BM\xb6\x04\x00\x00\x00\x00\x00\x006\x00\x00\x00(\x00\x00\x00\x18\x00\x00\x00\x10\x00\x00\x00'
    printf '\x01\x00\x18\x00\x00\x00\x00\x00\x80\x04\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00'
    printf '\x00\x00\x00\x00\x00\x00\x00\x00'
    for ((y = 0; y < 16; y++)); do  # rows are stored bottom first
      if ((y < 5)); then colour="$bottom"; elif ((y < 11)); then colour="$middle"; else colour="$top"; fi
      row=""
      for ((x = 0; x < 24; x++)); do row+="$colour"; done
      printf "$row"
    done
  } > "$file"
}
flag "$work/LANGUAGE/DefaultFlag.bmp" '\xc0\xc0\xc0' '\xff\xff\xff' '\xc0\xc0\xc0'
flag "$work/LANGUAGE/English.bmp" '\x8b\x3a\x1e' '\xff\xff\xff' '\x8b\x3a\x1e'
flag "$work/LANGUAGE/Italiano.bmp" '\x50\xaf\x4c' '\xff\xff\xff' '\x36\x43\xf4'

mkdir -p docs/windows
QT_QPA_PLATFORM=offscreen "$work/Tessel_NMEA0183" --render-windows "$PWD/docs/windows"
ls docs/windows
