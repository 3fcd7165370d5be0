#!/usr/bin/env bash
# The piano keyboard of the real app on the shipped assets: the keys of the first instrument
# shown, a key press that selects and sounds its note and a release that lets it ring out, the enlarge
# and reduce sequences of the size buttons (single-precision values), and a rebuilt keyboard
# that keeps the size.
set -euo pipefail
source "$(dirname "$0")/main_scene_assets.bash"

KB='objects[Main].components.KeyboardController'
# The first white key and the first black key in the row (black keys sit on white ones).
WHITE='objects[Canvas/Safe/Piano/Panel/Viewport/Keys/WhiteKey].components'
BLACK='objects[Canvas/Safe/Piano/Panel/Viewport/Keys/WhiteKey/BlackKey].components'
PIANO='{"tap": "InputController.btnPiano[0]"}'

sizes() {  # white width, black width, black x
  echo '{"expect": "'$WHITE'.RectTransform.rect.width", "equals": '$1'}
{"expect": "'$WHITE'.BoxCollider2D.size[0]", "equals": '$1'}
{"expect": "'$BLACK'.RectTransform.rect.width", "equals": '$2'}
{"expect": "'$BLACK'.BoxCollider2D.size[0]", "equals": '$2'}
{"expect": "'$BLACK'.RectTransform.anchoredPosition[0]", "equals": '$3'}'
}
plus() { echo '{"tap": "KeyboardController.btnPlus"}'; sizes "$@"; }
minus() { echo '{"tap": "KeyboardController.btnMinus"}'; sizes "$@"; }

# SopranoBaroque, C5..D7 (MIDI 72..98): C5 is the first white key, C#5 the first black one.
# A key pressed selects and sounds its note; a release elsewhere lets it ring out (these
# clips of 0.5 s have no sustain loop: a held key plays them once).
session "keys" headless "$START"'
{"expect": "'$WHITE'.KeyProperty.midiKey", "equals": 72}
{"expect": "'$WHITE'.KeyProperty.keyType", "equals": 0}
{"expect": "'$BLACK'.KeyProperty.midiKey", "equals": 73}
{"expect": "'$BLACK'.KeyProperty.keyType", "equals": 1}
{"expect": "'$BLACK'.RectTransform.anchoredPosition", "equals": [13, 100.3]}
{"expect": "objects[Canvas/Safe/Piano/Panel/Viewport/Keys/WhiteKey/Label].components.Text.text", "equals": "C"}
'"$PIANO"'
{"down": "KeyProperty[noteName=C6]"}
{"expect": "'$M'.currentNote.name", "equals": "C6"}
{"expect": "'$SFX'.playing", "equals": true}
{"expect": "'$PLAY'", "equals": "Icon_Stop"}
{"expect": "'$SFX'.held", "equals": true}
{"up": "InputController.btnNotesType"}
{"expect": "'$SFX'.held", "equals": false}
{"expect": "'$SFX'.playing", "equals": true}
{"wait": 0.6}
{"expect": "'$SFX'.playing", "equals": false}
{"expect": "'$PLAY'", "equals": "Icon_Play"}
{"down": "KeyProperty[noteName=E6]"}
{"up": null}
{"expect": "'$M'.currentNote.name", "equals": "E6"}
{"expect": "'$M'.currentVariantIndex", "equals": 0}'

session "enlarge" headless "$START
$PIANO
$(plus 192.65 133.901 14.428572)
$(plus 212.65 147.802 15.857143)
$(plus 232.65 161.703 17.285715)
$(plus 252.65 175.604 18.714287)
$(plus 272.65 189.505 20.142859)
$(plus 280 194.614 21.57143)
$(plus 280 194.614 23)
$(plus 280 194.614 23)"'
{"expect": "analytics[1].event", "equals": "scale_up_piano_button_click"}
{"expect": "analytics[8].event", "equals": "scale_up_piano_button_click"}'

session "reduce" headless "$START
$PIANO
$(minus 152.65 106.099 13)
$(minus 138.34 92.198 13)
$(minus 138.34 89.23621 13)
$(minus 138.34 89.23621 13)"'
{"expect": "analytics[4].event", "equals": "scale_down_piano_button_click"}'

# Three steps up, then AltoBaroque (F4..G6) from the instrument page while the panel is
# hidden: its keys are built at the chosen size.
session "rebuild" headless "$START
$PIANO
$(plus 192.65 133.901 14.428572)
$(plus 212.65 147.802 15.857143)
$(plus 232.65 161.703 17.285715)
$PIANO"'
{"tap": "InputController.btnFingering[0]"}
{"tap": "Toggle[isOn=false]"}
{"expect": "'$M'.currentFlute", "equals": "AltoBaroque"}
{"expect": "'$WHITE'.KeyProperty.midiKey", "equals": 65}
'"$PIANO
$(sizes 232.65 161.703 17.285715)
$(plus 252.65 175.604 18.714287)"
echo "main scene keyboard sessions: all checks passed"
