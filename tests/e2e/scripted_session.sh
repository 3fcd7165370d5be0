#!/usr/bin/env bash
# The scripted-session contract on a small fixture scene: taps reach the topmost target,
# expectations pass and fail as they should, --set overrides a field before creation, dumps
# and screenshots are written, for both the headless and the offscreen backend.
set -euo pipefail
sorvane=$1
fixtures=$3
assets=$fixtures/e2e/assets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # mode, script text, extra options...
  local mode=$1 script=$2
  shift 2
  printf '%s\n' "$script" | "$sorvane" "--$mode" --assets "$assets" --data-dir "$work/data" --scene Toggles --script - "$@"
}

for mode in headless offscreen; do
  run "$mode" '{"frames": 2}
{"expect": "scene", "equals": "Toggles"}
{"expect": "objects[Canvas/Options/Left].components.Toggle.isOn", "equals": true}
{"tap": "Canvas/Options/Right"}
{"expect": "objects[Canvas/Options/Right].components.Toggle.isOn", "equals": true}
{"expect": "objects[Canvas/Options/Left].components.Toggle.isOn", "equals": false}
{"tap": "Toggle[isOn=false]"}
{"expect": "objects[Canvas/Options/Left].components.Toggle.isOn", "equals": true}
{"dump": "'"$work/$mode.json"'"}'
  grep -q '"path": "Canvas/Options/Left"' "$work/$mode.json"

  # A failing expectation exits 1 and names the line.
  if run "$mode" '{"expect": "objects[Canvas/Caption].components.Text.text", "equals": "wrong"}' 2> "$work/err.txt"; then
    echo "a failing expectation passed in $mode mode" >&2
    exit 1
  fi
  grep -q '<stdin>:1: expect' "$work/err.txt"

  # A resize reaches the screen and the canvas from the next frame on; a bad size is named.
  run "$mode" '{"frames": 1}
{"expect": "objects[Canvas].components.RectTransform.sizeDelta", "equals": [1080, 1920]}
{"resize": [2400, 1080]}
{"frames": 1}
{"expect": "objects[Canvas].components.RectTransform.sizeDelta", "equals": [4266.6667, 1920]}
{"resize": [1080, 2340]}
{"frames": 1}
{"expect": "objects[Canvas].components.RectTransform.sizeDelta", "equals": [1080, 2340]}'
  if run "$mode" '{"resize": [10, 1080]}' 2> "$work/err.txt"; then
    echo "a resize to 10 pixels passed in $mode mode" >&2
    exit 1
  fi
  grep -q '<stdin>:1: resize needs \[width, height\] in pixels, each 16 to 16384' "$work/err.txt"

  # --set changes a field of every component of the type as the scene loads.
  run "$mode" '{"expect": "objects[Canvas/Caption].components.Text.fontSize", "equals": 20}' --set 'Text.fontSize=20'
done

# A script that names a folder is refused, never run as an empty session that passes.
if "$sorvane" --headless --assets "$assets" --data-dir "$work/data" --script "$work" 2>"$work/err.txt"; then
  echo "a folder given as the script passed" >&2
  exit 1
fi
grep -q -- "--script names a folder" "$work/err.txt"

run offscreen '{"frames": 1}
{"screenshot": "'"$work/shot.png"'"}
{"expect": "screenshots[0]", "equals": "'"$work/shot.png"'"}'
test -s "$work/shot.png"
echo "scripted sessions: all checks passed"
