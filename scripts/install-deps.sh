#!/usr/bin/env bash
# Installs the Debian packages of the named groups in scripts/packages.txt that are not installed yet.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
groups=" $* "

missing=()
while read -r group package; do
    case "$group" in ''|'#'*) continue ;; esac
    [[ "$groups" == *" $group "* ]] || continue
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done < "$here/packages.txt"

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
