#!/usr/bin/env bash
# Checks the arrows between source folders: Qt only in src/ui (and in the update tool's own window module), and
# no include from a lower folder to a higher one; and that no program can end on a filesystem exception.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest first; cli and ui stand side by side at the top and must not include each other, as do dcp and
# formats (the files that the configurator writes and the tools read) just below outputs. device (talking to
# converters and the windows that do it) stands on the files it sends and reads back.
rank() {
  case "$1" in
    platform) echo 0 ;; common) echo 1 ;; language) echo 2 ;; comm) echo 3 ;; nmea) echo 4 ;;
    dcp | formats) echo 5 ;; outputs) echo 6 ;; device) echo 7 ;; app) echo 8 ;; cli | ui) echo 9 ;; *) echo -1 ;;
  esac
}

status=0
while IFS= read -r hit; do
  echo "Qt outside src/ui: $hit"
  status=1
done < <(grep -rnE '^\s*#\s*include\s*<Q' src tools --include='*.h' --include='*.cpp' | grep -vE '^(src/ui|tools/Ethernet_Update/window)/' || true)

while IFS=: read -r file line include; do
  from=${file#src/}
  from=${from%%/*}
  to=$(sed -E 's/.*#\s*include\s*"([a-z]+)\/.*/\1/' <<<"$include")
  [ "$from" = "$to" ] && continue
  from_rank=$(rank "$from")
  to_rank=$(rank "$to")
  [ "$to_rank" -lt 0 ] && continue
  if [ "$to_rank" -ge "$from_rank" ]; then
    echo "upward include: $file:$line includes $to/"
    status=1
  fi
done < <(grep -rnE '^\s*#\s*include\s*"[a-z]+/' src --include='*.h' --include='*.cpp' || true)

while IFS= read -r hit; do
  echo "a tool includes the windows: $hit"
  status=1
done < <(grep -rnE '^\s*#\s*include\s*"ui/' tools || true)

# A folder the user may not search is passed over like a missing one, never an abort.
find src tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 perl scripts/check_filesystem_calls.pl || status=1

[ $status -eq 0 ] && echo "layers ok"
exit $status
