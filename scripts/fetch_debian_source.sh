#!/usr/bin/env bash
# fetch_debian_source.sh PACKAGE[=VERSION] FOLDER: fetches and unpacks a Debian source package into FOLDER
# (once: an existing FOLDER is kept), for what the Windows build compiles itself.
# apt runs with a source list and state of its own under build-deps/apt, so the machine's apt
# configuration and package lists stay as they are. The archive is the one the machine's own list names.
# SPDX-License-Identifier: LicenseRef-RO40210
set -euo pipefail
package="$1"
folder="$2"
cd "$(dirname "$0")/.."
deps="$PWD/build-deps"
[ -d "$folder" ] && exit 0

# The first Debian archive of the machine's own sources (deb822 or one-line form) and its release.
archive=""
keyring=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  archive="$(awk '/^URIs:/ {print $2; exit}' "$f")"
  keyring="$(awk '/^Signed-By:/ {print $2; exit}' "$f")"
  [ -n "$archive" ] && break
done
if [ -z "$archive" ] && [ -f /etc/apt/sources.list ]; then
  archive="$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)"
fi
[ -n "$archive" ] || { echo "fetch_debian_source: no Debian archive in the apt sources" >&2; exit 1; }
release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
keyring="${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}"

apt_dir="$deps/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d" "$apt_dir/preferences.d"
echo "deb-src [signed-by=$keyring] $archive $release main" > "$apt_dir/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::Etc::Preferences=$apt_dir/preferences" -o "Dir::Etc::PreferencesParts=$apt_dir/preferences.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "Dir::Cache::archives=$apt_dir/archives"
             -o "APT::Sandbox::User=root" -q)
apt-get "${apt_options[@]}" update
mkdir -p "$(dirname "$folder")"
work="$(mktemp -d "$folder.XXXXXX")"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get "${apt_options[@]}" source "$package")
mv "$work"/"${package%%=*}"-*/ "$folder"
echo "${package%%=*} sources in $folder"
