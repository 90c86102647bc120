#!/bin/sh
# Runs a Windows program of the build under Wine for ctest: headless, without the .NET and HTML engines a
# fresh prefix would offer, without Wine's menu builder, with the prefix and a HOME of their own, never the
# user's: those of scripts/test_windows.sh's temporary folder (RO_WINE_ROOT) or else of the folder given first.
# SPDX-License-Identifier: LicenseRef-RO40210
root="${RO_WINE_ROOT:-$1}"
shift
export WINEPREFIX="$root/wine" HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" \
  XDG_CONFIG_HOME="$root/home/.config" XDG_CACHE_HOME="$root/home/.cache" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
exec wine "$@"
