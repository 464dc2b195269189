#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's own sources and headers, as the given builds
# compile them, and fails on any finding, printing each once. A source is checked in the first build that has it,
# so a cross build adds only what the others do not compile (the Windows backend).
#   scripts/check-tidy.sh [--fix] [BUILD_DIR...]      (default: build/default; a build needs compile_commands.json)
# With --fix, clang-tidy's fixes are applied and the sources reformatted; run it again to see what is left.
set -uo pipefail

fix=0
if [ "${1-}" = "--fix" ]; then
    fix=1
    shift
fi
case "${1-}" in
    -*) echo "usage: $0 [--fix] [BUILD_DIR...]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
builds=()
for dir in "${@:-$root/build/default}"; do
    if [ ! -f "$dir/compile_commands.json" ]; then
        echo "no compile_commands.json in $dir: configure that build first (cmake --preset default)" >&2
        exit 2
    fi
    builds+=("$(cd "$dir" && pwd)")
done

first() { for tool in "$@"; do command -v "$tool" && return; done; }
runner=$(first run-clang-tidy-14 run-clang-tidy)
tidy=$(first clang-tidy-14 clang-tidy)
replacer=$(first clang-apply-replacements-14 clang-apply-replacements)
if [ -z "$runner" ] || [ -z "$tidy" ] || [ -z "$replacer" ]; then
    echo "clang-tidy is not installed (scripts/install-deps.sh test installs it)" >&2
    exit 2
fi

# Escapes a path for the regular expressions of run-clang-tidy (Python) and of clang-tidy's header filter.
escape() { sed 's/[][\\.*+?^$(){}|]/\\&/g' <<<"$1"; }

# The project's folders: every top-level one but the build trees.
folders=()
for dir in "$root"/*/; do
    dir=${dir%/}
    name=${dir##*/}
    [ "$name" = build ] || [ -f "$dir/CMakeCache.txt" ] && continue
    folders+=("$(escape "$name")")
done
project="^$(escape "$root")/($(IFS='|'; echo "${folders[*]}"))/"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
declare -A seen
status=0
for build in "${builds[@]}"; do
    files=()
    while IFS= read -r file; do
        if [[ -z "${seen[$file]+set}" && "$file" =~ $project ]]; then
            seen[$file]=1
            files+=("^$(escape "$file")\$")
        fi
    done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json")
    [ ${#files[@]} -eq 0 ] && continue

    extra=()
    compiler=$(sed -n 's/^ *"command": "\([^ ]*\).*/\1/p' "$build/compile_commands.json" | head -n1)
    if [[ "$compiler" == *mingw32-g++* ]]; then
        # clang does not find MinGW's C++ headers under Debian's versioned folders: take them from the compiler.
        while IFS= read -r include; do
            extra+=("-extra-arg=-isystem$include")
        done < <("$compiler" -xc++ -E -v - </dev/null 2>&1 |
            sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list\./s,^ \(.*/c++.*\)$,\1,p')
    fi

    echo "clang-tidy: ${#files[@]} sources of $build"
    fixing=()
    # clang-tidy 14 misplaces the casts this check suggests ("static_cast<long>(4 *) i"): those are fixed by hand.
    [ $fix -eq 1 ] && fixing=(-fix -checks=-bugprone-implicit-widening-of-multiplication-result)
    "$runner" -quiet -p "$build" -j "$(nproc)" -clang-tidy-binary "$tidy" -clang-apply-replacements-binary "$replacer" \
        -header-filter "$project" "${extra[@]}" "${fixing[@]}" "${files[@]}" >>"$log" 2>&1 || status=1
done

# Each finding once, with its source line and notes, although a header's appears in every file that includes it.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | awk -v tidy="$tidy" '
    function flush() { if (key != "" && !(key in shown)) { shown[key] = 1; print block } key = "" }
    /^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { flush(); key = $0; block = $0; next }
    index($0, tidy " ") == 1 || /^[0-9]+ (warning|error)s? (and [0-9]+ errors? )?generated/ ||
        /^(Suppressed [0-9]+ warnings|Use -header-filter|Error while processing|Found compiler error)/ { flush(); next }
    key != "" { block = block "\n" $0 }
    END { flush() }')
count=$(grep -cE '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' <<<"$findings")

if [ $fix -eq 1 ]; then
    "$root/scripts/check-format.sh" --fix
    if [ $status -ne 0 ]; then
        sed 's/\x1b\[[0-9;]*m//g' "$log"
        echo "clang-tidy failed: files with compile errors were left alone"
        exit 1
    fi
    echo "clang-tidy: fixes applied for $count findings; run $0 again for what is left"
    exit 0
fi
if [ "$count" -gt 0 ]; then
    echo "$findings"
    echo "clang-tidy: $count findings"
    exit 1
fi
if [ $status -ne 0 ]; then
    # No finding, yet clang-tidy failed: show what it said.
    sed 's/\x1b\[[0-9;]*m//g' "$log"
    echo "clang-tidy failed"
    exit 1
fi
echo "clang-tidy: no findings"
