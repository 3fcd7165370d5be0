#!/usr/bin/env bash
# The chart views through the real binary: --export-chart writes a chart without a window (and
# names what is wrong with a bad request), and --mic-file opens the listening mode at start and
# puts what it hears in the state dump, as the data names notes.
set -euo pipefail
sorvane=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sorvane" --export-chart AltoBaroque --out "$work/alto.pdf" --assets "$assets" --data-dir "$work/data" \
  --language Russian >"$work/out.txt"
grep -q "3 pages" "$work/out.txt"
pdfinfo "$work/alto.pdf" | grep -Eq '^Pages: +3$'
# The Russian phrases print with their Cyrillic letters.
pdftotext "$work/alto.pdf" - | grep -q "Страница 1 из 3"
"$sorvane" --export-chart TinWhistleD --format png --out "$work/whistle.png" --assets "$assets" --data-dir "$work/data"
head -c 8 "$work/whistle.png" | od -An -c | grep -q 'P   N   G'

if "$sorvane" --export-chart Bagpipe --out "$work/none.pdf" --assets "$assets" --data-dir "$work/data" 2>"$work/err.txt"; then
  echo "an unknown instrument was exported" >&2
  exit 1
fi
grep -q "no instrument named 'Bagpipe'; the chart has: AltoBaroque" "$work/err.txt"
test ! -e "$work/none.pdf"

# cairo is loaded only to print: where the loader finds a broken one, the export says so and
# writes nothing, and the app still starts (nothing else needs it).
mkdir "$work/broken"
printf 'not a library' >"$work/broken/libcairo.so.2"
if LD_LIBRARY_PATH="$work/broken" "$sorvane" --export-chart AltoBaroque --out "$work/none.pdf" --assets "$assets" \
  --data-dir "$work/data" 2>"$work/err.txt"; then
  echo "a chart was exported without cairo" >&2
  exit 1
fi
grep -q "printing needs cairo (libcairo.so.2) and librsvg" "$work/err.txt"
test ! -e "$work/none.pdf"
printf '%s\n' '{"frames": 1}' '{"expect": "scene", "equals": "InitScene"}' |
  LD_LIBRARY_PATH="$work/broken" "$sorvane" --headless --assets "$assets" --data-dir "$work/data" --script -

# The main scene starts after 2 s; the file plays from then on: A5 steady after another 0.6 s,
# silence once its 1.5 s are over.
printf '%s\n' '{"wait": 2.7}' \
  '{"expect": "listener.listening", "equals": true}' \
  '{"expect": "listener.note", "equals": "A5"}' \
  '{"expect": "listener.shownNote", "equals": "A5"}' \
  '{"expect": "objects[Canvas/Safe/ListenerView].active", "equals": true}' \
  '{"dump": "'"$work/heard.json"'"}' \
  '{"wait": 1.5}' \
  '{"expect": "listener.note", "equals": null}' |
  "$sorvane" --headless --assets "$assets" --data-dir "$work/data" --mic-file "$assets/Sounds/Recorder_A5.wav" --script -
grep -q '"frequency": 880' "$work/heard.json"
