#!/usr/bin/env bash
# Fails when a C++ source or header is not as clang-format 14 writes it under .clang-format, naming each such file
# with its difference. With --fix it reformats those files in place instead.
#   scripts/check-format.sh [--fix]
# CLANG_FORMAT names another clang-format; other major versions may lay out some lines differently.
set -uo pipefail

cd "$(dirname "$0")/.."
fix=0
case "${1-}" in
    --fix) fix=1 ;;
    '') ;;
    *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

format=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format)}
if [ -z "$format" ]; then
    echo "clang-format is not installed (scripts/install-deps.sh test installs it)" >&2
    exit 1
fi
if [ ! -f .clang-format ]; then
    echo "no .clang-format at the top of the sources" >&2
    exit 1
fi

# Tracked files and new ones not yet added, so a file is checked before its first commit; a source tree without
# git is searched instead, leaving out the build folders.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
    list=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    list=$(find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
        sed 's,^\./,,' | sort)
fi
files=()
while IFS= read -r file; do
    # A file deleted but not yet committed is still listed by git.
    [ -f "$file" ] && files+=("$file")
done <<<"$list"
if [ ${#files[@]} -eq 0 ]; then
    echo "no C++ files found" >&2
    exit 1
fi

if [ $fix -eq 1 ]; then
    "$format" -i --style=file "${files[@]}"
    exit
fi

# One run over everything is quick; only when it fails is each file looked at alone, to name it.
if "$format" --dry-run -Werror --style=file "${files[@]}" >/dev/null 2>&1; then
    echo "${#files[@]} C++ files are formatted"
    exit 0
fi
bad=()
for file in "${files[@]}"; do
    if ! "$format" --dry-run -Werror --style=file "$file" >/dev/null 2>&1; then
        bad+=("$file")
        diff -u --label "$file" --label "$file (formatted)" "$file" <("$format" --style=file "$file")
    fi
done
if [ ${#bad[@]} -eq 0 ]; then
    # Not a formatting difference: show clang-format's own complaint.
    "$format" --dry-run -Werror --style=file "${files[@]}"
    exit 1
fi
echo "Not formatted ($("$format" --version | head -n1)):"
printf '  %s\n' "${bad[@]}"
echo "Reformat them with: scripts/check-format.sh --fix"
exit 1
