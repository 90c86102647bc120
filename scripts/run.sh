#!/usr/bin/env bash
# Installs what is missing, builds, and starts the configurator.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -x build/bin/Tessel_NMEA0183 ]; then
  exec build/bin/Tessel_NMEA0183 "$@"
fi
exec build/bin/ro40210 --help
