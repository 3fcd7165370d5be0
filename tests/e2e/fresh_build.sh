#!/usr/bin/env bash
# A new user's first start: from a clean build folder, the README's command (scripts/run, here
# with SORVANE_BUILD_DIR naming a new folder) builds the app and starts it, and, after the
# privacy choices that a first start asks for, a tap on play sounds the first note's clip:
# the sounds and the photos are built by the executable's own
# target, not by a separate one. With a compiler cache the build takes the objects that the
# suite's own build folder compiled.
#   fresh_build.sh <repository> <build folder, emptied first>
set -euo pipefail
root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$build"

printf '%s\n' '{"frames": 125}
{"expect": "scene", "equals": "MainScene"}
{"tap": "Dialogs/ConsentForm/Card/Choices/Reject"}
{"frames": 6}
{"tap": "InputController.btnPlay"}
{"frames": 6}
{"expect": "audio.sources[1].clip", "equals": "Recorder_C6"}
{"expect": "audio.sources[1].playing", "equals": true}
{"expect": "objects[Canvas/Safe/Controls/Toolbox/Play].components.Image.sprite", "equals": "Icon_Stop"}
{"dump": "'"$work/dump.json"'"}' > "$work/play.jsonl"

started=$SECONDS
if ! SORVANE_BUILD_DIR="$build" CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
    "$root/scripts/run" --headless --data-dir "$work/data" --language English --consent-region EEA --script "$work/play.jsonl" \
    > "$work/out.txt" 2>&1; then
  tail -n 40 "$work/out.txt" >&2
  exit 1
fi
echo "scripts/run from a clean build folder: $((SECONDS - started)) s"

# The clip is heard, not only started: the mixer's last block is well above silence.
level=$(sed -n 's/^ *"level": *\([0-9.e+-]*\),*$/\1/p' "$work/dump.json" | head -n 1)
if ! awk -v level="${level:-0}" 'BEGIN { exit !(level > 0.05) }'; then
  echo "a tap on play left the mixer at level ${level:-none}" >&2
  exit 1
fi
if grep -q "doesn't exist" "$work/dump.json"; then
  echo "the log names a missing clip:" >&2
  grep "doesn't exist" "$work/dump.json" >&2
  exit 1
fi
rm -rf "$build"
