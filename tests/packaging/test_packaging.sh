#!/usr/bin/env bash
# What a user gets from an installation: run as
#   test_packaging.sh install BUILD_DIR      cmake --install into a temporary prefix, then check it
#   test_packaging.sh deb BUILD_DIR DEB_DIR  cpack builds the .deb once into DEB_DIR
#   test_packaging.sh deb-root DEB_DIR       the .deb unpacked into a temporary root, then checked
#   test_packaging.sh deb-lint DEB_DIR       lintian on the .deb: no error
#   test_packaging.sh portable BUILD_DIR     a copy of the build's programs in a folder nobody may write
# The checked programs run with their own folder unwritable, and with HOME and XDG_DATA_HOME in the
# test's folder, so nothing of the real user's is touched. Exit 77 means the test was skipped.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
mode="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
user_dir="$XDG_DATA_HOME/RO40210"

fail() { echo "FAIL: $*" >&2; exit 1; }
# True when the command succeeds and prints the line; its whole output is read first, so an early match
# cannot cut the command off.
prints_line() {
  local line="$1" out
  shift
  out="$("$@")" || return 1
  grep -qx -- "$line" <<<"$out"
}
need() { command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit 77; }; }

# Runs the command with folder read-only. Root ignores permission bits, so root gets a read-only bind
# mount in a mount namespace of its own; anyone else loses the write permission.
read_only() {
  local folder="$1"
  shift
  if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$folder"
    local rc=0
    "$@" || rc=$?
    chmod u+w "$folder"
    return $rc
  fi
  if ! unshare -m true 2>/dev/null; then
    echo "note: $folder stays writable (no mount namespace here); an installed copy does not ask" >&2
    "$@"
    return
  fi
  unshare -m sh -c 'mount --bind -o ro "$1" "$1" && ! touch "$1/.probe" 2>/dev/null && shift && exec "$@"' \
    sh "$folder" "$@"
}
can_make_read_only() { [ "$(id -u)" -ne 0 ] || unshare -m true 2>/dev/null; }

# The body of English.lng, after its byte-order mark and header, is what ro40210 texts prints.
check_english_file() {
  local lng="$1" ro40210="$2"
  [ "$(head -c 3 "$lng" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$lng has no UTF-8 byte-order mark"
  mkdir -p "$work/fresh"
  diff <(sed -n '/^STR/,$p' "$lng") <("$ro40210" --workspace "$work/fresh" texts) >/dev/null ||
    fail "$lng differs from ro40210 texts"
}

# The completion offers the commands and a command's options as ro40210 --help lists them. The two
# helpers of the bash-completion package are stood in for, so the test needs only bash.
check_completion() {
  local script="$1" ro40210="$2"
  bash -c '
    _init_completion() { words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; cur=${words[cword]}; prev=${words[cword-1]}; }
    _filedir() { :; }
    complete() { :; }
    source "$1"
    COMP_WORDS=(ro40210 --project P te); COMP_CWORD=3; _ro40210 "$2"; echo "${COMPREPLY[*]}"
    COMP_WORDS=(ro40210 gsdml -); COMP_CWORD=2; _ro40210 "$2"; echo "${COMPREPLY[*]}"
  ' sh "$script" "$ro40210" | tr '\n' '|' | grep -qx "texts|--user-part -o --help|" || fail "bash completion"
}

# An installation under prefix: files in place, valid, and the programs keep their files in the user's folder.
check_installed() {
  local prefix="$1"
  for f in bin/Tessel_NMEA0183 bin/ro40210 libexec/ro40210/Ethernet_Update libexec/ro40210/RA40210_Simulator \
           libexec/ro40210/libEthernet_Update_Window.so libexec/ro40210/libro40210_http.so \
           share/ro40210/LANGUAGE/English.lng share/ro40210/LANGUAGE/English.bmp \
           share/applications/com.korvane.RO40210.desktop share/metainfo/com.korvane.RO40210.metainfo.xml \
           share/icons/hicolor/scalable/apps/com.korvane.RO40210.svg \
           share/icons/hicolor/48x48/apps/com.korvane.RO40210.png \
           share/man/man1/ro40210.1.gz share/man/man1/Tessel_NMEA0183.1.gz \
           share/bash-completion/completions/ro40210; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
  done
  desktop-file-validate "$prefix/share/applications/com.korvane.RO40210.desktop" || fail "desktop entry"
  appstreamcli validate --no-net "$prefix/share/metainfo/com.korvane.RO40210.metainfo.xml" >/dev/null ||
    fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/com.korvane.RO40210.metainfo.xml")"
  check_english_file "$prefix/share/ro40210/LANGUAGE/English.lng" "$prefix/bin/ro40210"
  check_completion "$prefix/share/bash-completion/completions/ro40210" "$prefix/bin/ro40210"
  rm -rf "$user_dir"

  local bin="$prefix/bin"
  prints_line 'ro40210 1\.008.*' read_only "$bin" "$bin/ro40210" --version || fail "ro40210 --version"
  prints_line 'Tessel_NMEA0183 1\.008.*' read_only "$bin" "$bin/Tessel_NMEA0183" --version || fail "Tessel_NMEA0183 --version"
  read_only "$bin" "$bin/Tessel_NMEA0183" --render-windows "$work/pictures" || fail "the configurator did not start"
  [ -s "$work/pictures/TFSoftOptions.png" ] || fail "the configurator drew no options window"
  # The version check's HTTP module, from the helper folder, as the check loads it.
  read_only "$bin" "$bin/Tessel_NMEA0183" --load-http-module || fail "the configurator does not load its HTTP module"
  for folder in MASTER PROJECTS LANGUAGE; do [ -d "$user_dir/$folder" ] || fail "no $folder in $user_dir"; done
  [ ! -e "$bin/PROJECTS" ] || fail "the workspace went beside the programs"
  prints_line "English	$prefix/share/ro40210/LANGUAGE/English.lng" read_only "$bin" "$bin/ro40210" languages ||
    fail "English is not offered: $("$bin/ro40210" languages)"
  prints_line "update tool	$prefix/libexec/ro40210/Ethernet_Update" "$bin/ro40210" where || fail "update tool not found"
  # The tool, in its helper folder, looks for the job where the configurator writes it and logs there.
  local tool_out
  tool_out="$(read_only "$bin" "$prefix/libexec/ro40210/Ethernet_Update" --no-window || true)"
  grep -q "job $user_dir/Ethernet_Update.xml" <<<"$tool_out" || fail "the update tool looks elsewhere: $tool_out"
  [ -f "$user_dir/Ethernet_Update.log" ] || fail "the update tool's log is not in the workspace"
}

case "$mode" in
install)
  need desktop-file-validate
  need appstreamcli
  cmake --install "$1" --prefix "$work/prefix" >/dev/null
  check_installed "$work/prefix"
  ;;
deb)
  need dpkg-shlibdeps
  need file
  rm -rf "$2"
  cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >/dev/null
  ls "$2"/ro40210_*.deb >/dev/null
  ;;
deb-root)
  need desktop-file-validate
  need appstreamcli
  deb="$(ls "$1"/ro40210_*.deb)"
  depends="$(dpkg-deb -f "$deb" Depends)"
  grep -q 'libqt6widgets6' <<<"$depends" || fail "the package does not depend on Qt 6: $depends"
  grep -q 'libpugixml' <<<"$depends" || fail "the package does not depend on pugixml: $depends"
  grep -q 'libserialport' <<<"$depends" || fail "the package does not depend on libserialport: $depends"
  dpkg-deb -x "$deb" "$work/root"
  check_installed "$work/root/usr"
  ;;
deb-lint)
  need lintian
  lintian --fail-on error "$(ls "$1"/ro40210_*.deb)"
  ;;
portable)
  can_make_read_only || { echo "SKIP: no way to make a folder read-only for root here"; exit 77; }
  mkdir -p "$work/portable"
  cp -r "$1/bin/ro40210" "$1/bin/LANGUAGE" "$work/portable/"
  prints_line "workspace	$user_dir" read_only "$work/portable" "$work/portable/ro40210" where ||
    fail "an unwritable portable copy keeps its workspace beside itself"
  prints_line "English	$work/portable/LANGUAGE/English.lng" read_only "$work/portable" "$work/portable/ro40210" languages ||
    fail "the portable copy's English is not offered"
  prints_line "workspace	$work/portable" "$work/portable/ro40210" where || fail "a writable portable copy moved its workspace"
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "ok: $mode"
