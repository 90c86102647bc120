#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing (arguments name further packages:
# the benchmarks ask for theirs), and fetches the sources that the Windows build compiles itself (pugixml's
# Debian source package) into build-deps/.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(build-essential cmake ninja-build pkg-config libpugixml-dev libgtest-dev libgmock-dev googletest
          qt6-base-dev qt6-svg-dev xvfb xauth clang libclang-rt-14-dev strace
          tftpd-hpa tftp-hpa curl bc iproute2 tshark util-linux nftables
          desktop-file-utils appstream lintian dpkg-dev file qt6-translations-l10n
          g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis x11-utils
          libserialport-dev socat gpsd gpsd-clients qt6-serialport-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
scripts/fetch_debian_source.sh pugixml "$PWD/build-deps/pugixml"
