#!/bin/sh
# Regenerates the fuzzers' seed corpus in tests/fuzz/corpus from the test skin, using the default build's tools.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/default/bin
corpus=$root/tests/fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build --preset default --target make_skin_sources tavrik-skin-maker >/dev/null
# The seeds are rewritten by name; the inputs long runs merged in beside them stay.
mkdir -p "$corpus/skin" "$corpus/dib"

"$bin/make_skin_sources" "$work" --plain
(cd "$work" && "$bin/tavrik-skin-maker" --background background.bmp --controls controls.bmp \
    --dead-screen dead-screen.bmp --font font.bmp --items items.bmp --colors colors.txt --output skin.dll)
cp "$work/skin.dll" "$corpus/skin/valid.dll"
# Broken skins: cut inside the headers, the resource directory and the pictures.
for size in 64 300 700 2000; do
    head -c "$size" "$work/skin.dll" >"$corpus/skin/truncated-$size.dll"
done

"$bin/make_skin_sources" "$corpus/dib" --dibs
for picture in background font; do
    tail -c +15 "$work/$picture.bmp" >"$corpus/dib/$picture.dib"
done
head -c 60 "$corpus/dib/sample2.dib" >"$corpus/dib/truncated.dib"
du -sh "$corpus"
