#!/usr/bin/env bash
# The start-up in the real binary with the shipped init scene: the init scene holds for 2 s of
# game time (120 frames), the main scene loads in the background from frame 121 and is active
# after frame 122; the long-lived objects come along, the init scene's own objects do not, and
# the overlay stays clear (the start-up switch has no fade). Without --size both modes run on
# the default screen of 1080 x 1920 pixels, one canvas unit per pixel. The executable links
# none of the libraries that a seldom-used feature loads when it is first used.
set -euo pipefail
sorvane=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for mode in headless offscreen; do
  printf '%s\n' '{"frames": 1}
{"expect": "scene", "equals": "InitScene"}
{"expect": "objects[SceneLoader/Overlay].components.Image.color", "equals": [0.960784, 0.937255, 0.894118, 0]}
{"expect": "objects[SceneLoader].components.Canvas.scaleFactor", "equals": 1}
{"frames": 120}
{"expect": "scene", "equals": "InitScene"}
{"frames": 1}
{"expect": "scene", "equals": "MainScene"}
{"expect": "objects[SceneLoader/Overlay].components.Image.color", "equals": [0.960784, 0.937255, 0.894118, 0]}
{"expect": "objects[AudioController].components.AudioController.otherSoundsSourcesCount", "equals": 3}
{"expect": "objects[MainCamera].components.Camera.pixelWidth", "equals": 1080}
{"expect": "objects[MainCamera].components.Camera.pixelHeight", "equals": 1920}
{"expect": "objects[Canvas].components.Canvas.scaleFactor", "equals": 1}
{"dump": "'"$work/$mode.json"'"}' |
    "$sorvane" "--$mode" --assets "$assets" --data-dir "$work/data" --script -
  for survivor in AudioController SceneLoader AdsManager AdsConsentController; do
    grep -q "\"path\": \"$survivor\"" "$work/$mode.json"
  done
  for gone in Initializer Splash; do
    if grep -q "\"path\": \"$gone\"" "$work/$mode.json"; then
      echo "$gone outlived the init scene in $mode mode" >&2
      exit 1
    fi
  done
done

# What only a seldom-used feature needs (printing, listening, sending analytics) is loaded at
# its first use, never linked: every start would map it and all it brings.
needed=$(readelf -d "$sorvane" | grep NEEDED)
for lazy in libcairo librsvg libaubio libcurl; do
  if grep -q "\[$lazy" <<<"$needed"; then
    echo "$lazy is linked into $sorvane: load it where it is used" >&2
    exit 1
  fi
done
