#!/usr/bin/env bash
# The main scene of the real app on the shipped assets, through scripted sessions that each
# begin with a first start (a fresh data folder): the defaults and the stored choice, play and
# stop, note steps with wrap-around, tap versus hold, variant wrap, the page flags, a change of
# convention and of instrument with their one event, the display modes and the piano panel.
set -euo pipefail
source "$(dirname "$0")/main_scene_assets.bash"

session "first start" headless "$START"'
{"expect": "'$M'.currentFlute", "equals": "SopranoBaroque"}
{"expect": "'$M'.currentNote.name", "equals": "C6"}
{"expect": "'$M'.currentVariantIndex", "equals": 0}
{"expect": "'$M'.currentNamingConventionIndex", "equals": 0}
{"expect": "objects[Canvas/Safe/Content/Info/Note/Label].components.Text.text", "equals": "C"}
{"expect": "objects[Canvas/TopBar/Inner/Title/Label].components.Text.text", "equals": "Soprano (baroque)"}
{"expect": "objects[Canvas/Safe/FingeringPage].active", "equals": false}
{"expect": "objects[Canvas/Safe/NamingPage].active", "equals": false}
{"expect": "objects[Canvas/Safe/DataError].active", "equals": false}
{"expect": "objects[Canvas/Safe/Piano/Panel/Viewport/Keys/WhiteKey].components.KeyProperty.midiKey", "equals": 72}
{"expect": "preferences", "equals": {"CURRENT_INSTRUMENT": 2, "CURRENT_NAMING_PROPERTY": 0}}
{"expect": "analytics", "equals": []}'
grep -q '"CURRENT_INSTRUMENT": 2' "$work/data/preferences.json"
grep -q '"CURRENT_NAMING_PROPERTY": 0' "$work/data/preferences.json"

# The click comes with the release, in the tap's second frame; the reset 30 frames later.
session "play and stop" headless "$START"'
{"tap": "InputController.btnPlay"}
{"expect": "'$PLAY'", "equals": "Icon_Stop"}
{"expect": "'$SFX'.clip", "equals": "Recorder_C6"}
{"expect": "'$SFX'.playing", "equals": true}
{"frames": 29}
{"expect": "'$PLAY'", "equals": "Icon_Stop"}
{"frames": 2}
{"expect": "'$PLAY'", "equals": "Icon_Play"}
{"expect": "'$SFX'.playing", "equals": false}
{"tap": "InputController.btnPlay"}
{"frames": 5}
{"tap": "InputController.btnPlay"}
{"expect": "'$PLAY'", "equals": "Icon_Play"}
{"expect": "'$SFX'.playing", "equals": false}
{"expect": "'$M'.tempCoroutineRunning", "equals": false}
{"tap": "InputController.btnPlayStaff"}
{"expect": "'$PLAY'", "equals": "Icon_Stop"}
{"expect": "analytics[2].event", "equals": "play_button_click"}
{"expect": "analytics[3].event", "equals": "staff_click"}'

# From C6 (position 12 of 27): two steps up to D6 with its three fingerings (forward through
# all three and round to the first, back round to the last), fifteen down through the first
# note to the last (D7), one up to the first (C5); a hold of 1 s then steps three times without
# sound and the release clicks once more, with sound.
down15=$(for _ in $(seq 15); do echo '{"tap": "InputController.btnDown"}'; done)
session "note steps" headless "$START"'
{"tap": "InputController.btnUp"}
{"tap": "InputController.btnUp"}
{"expect": "'$M'.currentNote.name", "equals": "D6"}
{"expect": "objects[Canvas/Safe/Content/Info/Variants].active", "equals": true}
{"tap": "InputController.btnNextVariant"}
{"expect": "'$M'.currentVariantIndex", "equals": 1}
{"expect": "objects[Canvas/Safe/Content/Info/Variants/Label].components.Text.text", "equals": "Variant 2 of 3"}
{"tap": "InputController.btnNextVariant"}
{"expect": "'$M'.currentVariantIndex", "equals": 2}
{"tap": "InputController.btnNextVariant"}
{"expect": "'$M'.currentVariantIndex", "equals": 0}
{"tap": "InputController.btnPrevVariant"}
{"expect": "'$M'.currentVariantIndex", "equals": 2}
{"expect": "objects[Canvas/Safe/Content/Info/Variants/Label].components.Text.text", "equals": "Variant 3 of 3"}
'"$down15"'
{"expect": "'$M'.currentNote.name", "equals": "D7"}
{"expect": "'$M'.currentVariantIndex", "equals": 0}
{"tap": "InputController.btnUp"}
{"expect": "'$M'.currentNote.name", "equals": "C5"}
{"down": "InputController.btnUp"}
{"frames": 59}
{"expect": "'$M'.currentNote.name", "equals": "D#5"}
{"expect": "'$PLAY'", "equals": "Icon_Play"}
{"up": null}
{"expect": "'$M'.currentNote.name", "equals": "E5"}
{"expect": "'$PLAY'", "equals": "Icon_Stop"}
{"expect": "'$SFX'.clip", "equals": "Recorder_E5"}
{"expect": "analytics[0].event", "equals": "next_note_button_click"}
{"expect": "analytics[2].event", "equals": "next_variant_button_click"}
{"expect": "analytics[4].event", "equals": "next_variant_button_click"}
{"expect": "analytics[5].event", "equals": "previous_variant_button_click"}
{"expect": "analytics[6].event", "equals": "previous_note_button_click"}
{"expect": "analytics[20].event", "equals": "previous_note_button_click"}
{"expect": "analytics[21].event", "equals": "next_note_button_click"}
{"expect": "analytics[22].event", "equals": "next_note_button_hold"}
{"expect": "analytics[24].event", "equals": "next_note_button_hold"}
{"expect": "analytics[25].event", "equals": "next_note_button_click"}'

F='objects[Canvas/Safe/FingeringPage].active'
N='objects[Canvas/Safe/NamingPage].active'
session "page flags" headless "$START"'
{"tap": "InputController.btnNotesType"}
{"expect": "'$F'", "equals": true}
{"expect": "'$O'.isFingeringPageActive", "equals": false}
{"tap": "InputController.btnFingering[0]"}
{"expect": "'$F'", "equals": true}
{"expect": "'$O'.isFingeringPageActive", "equals": true}
{"tap": "InputController.btnFingering[0]"}
{"expect": "'$F'", "equals": false}
{"expect": "'$O'.isFingeringPageActive", "equals": false}
{"tap": "InputController.btnCurrentNote"}
{"expect": "'$N'", "equals": true}
{"expect": "'$O'.isNamingPageActive", "equals": false}
{"tap": "InputController.btnHideNamingPage"}
{"expect": "'$N'", "equals": true}
{"expect": "'$O'.isNamingPageActive", "equals": true}
{"tap": "InputController.btnFingering[0]"}
{"expect": "'$F'", "equals": true}
{"expect": "'$N'", "equals": false}
{"expect": "'$O'.isNamingPageActive", "equals": false}
{"tap": "InputController.btnHideFingeringPage"}
{"expect": "'$F'", "equals": false}
{"expect": "'$O'.isFingeringPageActive", "equals": false}
{"expect": "analytics[0].event", "equals": "instrument_type_click"}
{"expect": "analytics[0].properties.instrument_type", "equals": "SopranoBaroque"}
{"expect": "analytics[3].event", "equals": "note_name_click"}
{"expect": "analytics[4].event", "equals": "fingering_button_click"}'

# The first entry that is off is the first of its list. A tap on the piano button right
# after a choice shows that exactly one event came with it.
session "convention change" headless "$START"'
{"tap": "InputController.btnNaming[0]"}
{"tap": "Toggle[isOn=false]"}
{"tap": "InputController.btnPiano[0]"}
{"expect": "analytics[1].event", "equals": "naming_changed"}
{"expect": "analytics[1].properties.naming_type", "equals": "European"}
{"expect": "analytics[2].event", "equals": "piano_button_click"}
{"expect": "'$M'.currentNamingConventionIndex", "equals": 1}
{"expect": "'$M'.currentNote.name", "equals": "C6"}
{"expect": "objects[Canvas/Safe/Content/Info/Note/Label].components.Text.text", "equals": "Do"}
{"expect": "objects[Canvas/Safe/Piano/Panel/Viewport/Keys/WhiteKey/Label].components.Text.text", "equals": "Do"}
{"expect": "'$N'", "equals": false}
{"expect": "'$O'.isNamingPageActive", "equals": false}
{"expect": "preferences.CURRENT_NAMING_PROPERTY", "equals": 1}'
grep -q '"CURRENT_NAMING_PROPERTY": 1' "$work/data/preferences.json"

session "instrument change" headless "$START"'
{"tap": "InputController.btnFingering[0]"}
{"tap": "Toggle[isOn=false]"}
{"tap": "InputController.btnPiano[0]"}
{"expect": "analytics[1].event", "equals": "fingering_changed"}
{"expect": "analytics[1].properties.fingering_type", "equals": "AltoBaroque"}
{"expect": "analytics[2].event", "equals": "piano_button_click"}
{"expect": "'$M'.currentFlute", "equals": "AltoBaroque"}
{"expect": "'$M'.currentNote.name", "equals": "F5"}
{"expect": "objects[Canvas/Safe/Piano/Panel/Viewport/Keys/WhiteKey].components.KeyProperty.midiKey", "equals": 65}
{"expect": "'$F'", "equals": false}
{"expect": "'$O'.isFingeringPageActive", "equals": false}
{"expect": "preferences.CURRENT_INSTRUMENT", "equals": 0}
{"tap": "InputController.btnPiano[0]"}
{"tap": "InputController.btnUp"}
{"tap": "InputController.btnFingering[0]"}
{"tap": "Toggle[isOn=true]"}
{"tap": "InputController.btnPiano[0]"}
{"expect": "'$M'.currentNote.name", "equals": "F5"}
{"expect": "'$F'", "equals": false}
{"expect": "analytics[5].event", "equals": "fingering_button_click"}
{"expect": "analytics[6].event", "equals": "piano_button_click"}'
grep -q '"CURRENT_INSTRUMENT": 0' "$work/data/preferences.json"

# Angles and pivots of the picture (on an unturned parent) and of the photo button, which
# is on the piano panel; the picture is hidden while the panel is shown.
PIC='objects[Canvas/Safe/Content/BtnFlute/Pictures/Soprano].components.RectTransform'
PHOTO='objects[Canvas/Safe/Piano/BtnImgPhoto].components.RectTransform'
session "display modes" headless "$START"'
{"tap": "InputController.btnFlute"}
{"expect": "'$O'._displayMode", "equals": 1}
{"expect": "'$PIC'.localEulerAngles[2]", "equals": 0}
{"expect": "'$PIC'.pivot[1]", "equals": 1}
{"expect": "'$PHOTO'.localEulerAngles[2]", "equals": 0}
{"expect": "'$PHOTO'.pivot[1]", "equals": 1}
{"tap": "InputController.btnPiano[0]"}
{"tap": "InputController.btnImgPhoto"}
{"expect": "'$O'._displayMode", "equals": 0}
{"expect": "'$PIC'.localEulerAngles[2]", "equals": 183}
{"expect": "'$PIC'.pivot[1]", "equals": 0}
{"expect": "'$PHOTO'.localEulerAngles[2]", "equals": 180}
{"expect": "'$PHOTO'.pivot[1]", "equals": 0}
{"expect": "analytics[0].event", "equals": "instrument_image_click"}
{"expect": "analytics[2].event", "equals": "instrument_image_click"}'

# The two arrangements are forced to known positions, so that the check does not follow
# the layout's numbers; the play button's rule that keeps it under the photo waits for an
# object that never shows, so that the controller's own places are seen.
session "piano panel" headless "$START"'
{"tap": "InputController.btnPiano[0]"}
{"expect": "objects[Canvas/Safe/Piano].active", "equals": true}
{"expect": "objects[Canvas/Safe/Content/BtnFlute].active", "equals": false}
{"expect": "objects[Canvas/Safe/Controls/Toolbox/Previous].active", "equals": false}
{"expect": "objects[Canvas/Safe/Controls/Toolbox/Next].active", "equals": false}
{"expect": "objects[Canvas/Safe/Controls/Toolbox/Play].components.RectTransform.anchoredPosition", "equals": [100, 500]}
{"tap": "InputController.btnPiano[0]"}
{"expect": "objects[Canvas/Safe/Piano].active", "equals": false}
{"expect": "objects[Canvas/Safe/Content/BtnFlute].active", "equals": true}
{"expect": "objects[Canvas/Safe/Controls/Toolbox/Next].active", "equals": true}
{"expect": "objects[Canvas/Safe/Controls/Toolbox/Play].components.RectTransform.anchoredPosition", "equals": [600, 40]}
{"expect": "analytics[1].event", "equals": "piano_button_click"}' \
  --set 'OutputController.objectsPianoPositions=[[600, 40]]' \
  --set 'OutputController.newObjectsPianoPositions=[[100, 500]]' --set 'HangUnder._while="Canvas/Safe/DataError"'

# Rendered offscreen, where the scene loads in the background at its own pace: the first
# start, a convention change and the "S" key's screenshot in the data folder.
session "offscreen" offscreen '{"frames": 300}
{"expect": "scene", "equals": "MainScene"}
{"expect": "'$M'.currentNote.name", "equals": "C6"}
{"tap": "InputController.btnNaming[0]"}
{"tap": "Toggle[isOn=false]"}
{"expect": "objects[Canvas/Safe/Content/Info/Note/Label].components.Text.text", "equals": "Do"}
{"key": "S"}'
test -s "$work/data/test.png"
echo "main scene sessions: all checks passed"
