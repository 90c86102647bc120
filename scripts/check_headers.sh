#!/usr/bin/env bash
# Checks that every source file starts with a comment saying what it holds, followed by the licence line of
# packaging/copyright.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r file; do
  first=$(head -n 1 "$file")
  case "$first" in
    //*) ;;
    *) echo "$file: no comment on its first line"; status=1; continue ;;
  esac
  head -n 12 "$file" | grep -q '^// SPDX-License-Identifier: LicenseRef-RO40210$' ||
    { echo "$file: no licence line after its first comment"; status=1; }
done < <(git ls-files -- 'src/*' 'tools/*' 'tests/*' 'fuzz/*' 'bench/*' 'packaging/*' 2>/dev/null | grep -E '\.(cpp|h|inc)$' ||
         find src tools tests fuzz bench packaging -name '*.cpp' -o -name '*.h' -o -name '*.inc')
[ $status -eq 0 ] && echo "headers ok"
exit $status
