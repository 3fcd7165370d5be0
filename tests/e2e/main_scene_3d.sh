#!/usr/bin/env bash
# The main scene's 3D variant in the real app on the shipped assets and the built models:
# forced by `--set Manager3dVersion.Is3D=true`, the first note's state, a note change and a
# variant change playing their states, the empty fingering playing "None", the hands hidden
# and shown, seven panorama presses back to "I", the free camera and both ways back; then the
# user's way in: the 2D/3D tab and the settings panel's view choice reload the scene in the
# other variant with the note kept, and the choice is remembered by the next start. And the
# full-screen photo viewer's pinch.
set -euo pipefail
source "$(dirname "$0")/main_scene_assets.bash"

HANDS='objects[3DInstrument/Soprano/Hands].components'
CAMERA='objects[3DInstrument/Rig/Camera3D].components'
LABEL='objects[Canvas/Safe/TextPositionCamera3D].components.Text.text'
ALT='objects[Canvas/Safe/ViewpointCaption/TextPositionCamera3DAlt].components.Text.text'
IS3D='Manager3dVersion.Is3D=true'

# C6 "0 2"; up: C#6 "1 2"; up: D6 "2"; its second and third fingerings.
session "states of notes and fingerings" headless "$START"'
{"expect": "objects[3DInstrument].activeInHierarchy", "equals": true}
{"expect": "objects[Canvas/TopBar/Inner/TopBar 2D].active", "equals": false}
{"expect": "objects[Canvas/ButtonPanorama].active", "equals": true}
{"expect": "'$HANDS'.Animator.state", "equals": "0 2"}
{"tap": "InputController.btnUp"}
{"expect": "'$HANDS'.Animator.state", "equals": "1 2"}
{"tap": "InputController.btnUp"}
{"expect": "'$HANDS'.Animator.state", "equals": "2"}
{"tap": "InputController.btnNextVariant"}
{"expect": "'$HANDS'.Animator.state", "equals": "1 2 3 4 5 6 7"}
{"tap": "InputController.btnNextVariant"}
{"expect": "'$HANDS'.Animator.state", "equals": "3 4"}
{"expect": "objects[3DInstrument/Soprano/Holes/Hole3/Cover].active", "equals": true}
{"expect": "objects[3DInstrument/Soprano/Holes/Hole2/Cover].active", "equals": false}' --set "$IS3D"

# The whistle's note 12 is D6; one down is C#6, every hole open.
session "the empty fingering" headless "$START"'
{"tap": "InputController.btnFingering[0]"}
{"tap": "Canvas/Safe/FingeringPage/Card/List/TinWhistleD"}
{"tap": "InputController.btnDown"}
{"expect": "'$M'.currentNote.name", "equals": "C#6"}
{"expect": "objects[3DInstrument/TinWhistle].active", "equals": true}
{"expect": "objects[3DInstrument/Soprano].active", "equals": false}
{"expect": "objects[3DInstrument/TinWhistle/Hands].components.Animator.state", "equals": "None"}
{"expect": "objects[3DInstrument/TinWhistle/Holes/Hole0/Cover].active", "equals": false}' --set "$IS3D"

session "hands hidden and shown" headless "$START"'
{"expect": "'$HANDS'.SkinnedMeshRenderer.enabled", "equals": true}
{"tap": "Canvas/View3D/Btn3Dmode"}
{"expect": "'$HANDS'.SkinnedMeshRenderer.enabled", "equals": false}
{"tap": "Canvas/View3D/Btn3Dmode"}
{"expect": "'$HANDS'.SkinnedMeshRenderer.enabled", "equals": true}
{"tap": "Canvas/View3D/Btn3Dmode"}
{"expect": "'$HANDS'.SkinnedMeshRenderer.enabled", "equals": false}' --set "$IS3D"

presses=$(for _ in $(seq 7); do echo '{"tap": "Canvas/ButtonPanorama"}'; done)
session "seven panorama presses" headless "$START"'
{"expect": "'$LABEL'", "equals": "I"}
{"expect": "'$CAMERA'.Camera.fieldOfView", "equals": 33}
{"tap": "Canvas/ButtonPanorama"}
{"expect": "'$LABEL'", "equals": "II"}
{"expect": "'$ALT'", "equals": "II"}
{"expect": "'$CAMERA'.Camera.fieldOfView", "equals": 17}
{"expect": "objects[3DInstrument/Rig].components.Transform.localEulerAngles", "equals": [3, 0, 0]}
'"$presses"'
{"expect": "'$LABEL'", "equals": "II"}
{"expect": "'$CAMERA'.ControlCamera.currentPosition", "equals": 1}' --set "$IS3D"

# The free camera: its button, a finger that turns the rig, the panorama button that does
# nothing meanwhile, a double tap in the lower left that returns; then the button again.
session "free camera" headless "$START"'
{"tap": "Canvas/View3D/BtnFreeCamera"}
{"expect": "'$CAMERA'.ControlCamera.isCameraFree", "equals": true}
{"expect": "'$LABEL'", "equals": "Free"}
{"expect": "objects[Canvas/View3D/FreeHint].active", "equals": true}
{"frames": 30}
{"touches": [[200, 900]]}
{"frames": 1}
{"touches": [[260, 960]]}
{"frames": 1}
{"touches": []}
{"frames": 30}
{"tap": "Canvas/ButtonPanorama"}
{"expect": "'$LABEL'", "equals": "Free"}
{"frames": 30}
{"touches": [[200, 500]]}
{"frames": 1}
{"touches": []}
{"frames": 2}
{"touches": [[200, 500]]}
{"frames": 1}
{"touches": []}
{"frames": 1}
{"expect": "'$CAMERA'.ControlCamera.isCameraFree", "equals": false}
{"expect": "'$LABEL'", "equals": "I"}
{"expect": "objects[3DInstrument/Rig].components.Transform.localEulerAngles", "equals": [0, 180, 0]}
{"expect": "objects[Canvas/View3D/FreeHint].active", "equals": false}
{"frames": 30}
{"tap": "Canvas/View3D/BtnFreeCamera"}
{"expect": "'$CAMERA'.ControlCamera.isCameraFree", "equals": true}
{"frames": 30}
{"tap": "Canvas/View3D/BtnFreeCamera"}
{"expect": "'$CAMERA'.ControlCamera.isCameraFree", "equals": false}' --set "$IS3D"

# The photo viewer, opened from the magnifier beside the photo on the piano panel: two fingers
# spreading from 200 to 400 pixels apart about a still midpoint halve the orthographic size.
VIEWER='objects[PhotoViewer/Stage]'
session "photo viewer" headless "$START"'
{"tap": "InputController.btnPiano[0]"}
{"tap": "Canvas/Safe/Piano/Panel/BtnPhotoZoom"}
{"expect": "'$VIEWER'.active", "equals": true}
{"expect": "objects[PhotoViewer/Stage/PhotoCamera].components.Camera.orthographicSize", "equals": 4.32}
{"touches": [[400, 900], [600, 900]]}
{"frames": 1}
{"touches": [[300, 900], [700, 900]]}
{"frames": 1}
{"touches": []}
{"frames": 1}
{"expect": "objects[PhotoViewer/Stage/PhotoCamera].components.Camera.orthographicSize", "equals": 2.16}
{"expect": "objects[PhotoViewer/Stage/PhotoCamera].components.Transform.localEulerAngles", "equals": [0, 0, 0]}
{"tap": "PhotoViewer/Stage/ViewerCanvas/Close"}
{"expect": "'$VIEWER'.active", "equals": false}
{"expect": "objects[Canvas/Safe/Piano].active", "equals": true}'

# The user's way in, from a first start in 2D: D6's third fingering, the tab to 3D, the note
# kept through the reload; the settings panel's view choice to 2D and back to 3D, the note kept
# again; the next start opens in 3D; the tab back to 2D.
VIEW='objects[Canvas/Safe/SettingsPanel/Card/Rows/View/Choice'
session "the switch to 3D" headless "$START"'
{"tap": "InputController.btnUp"}
{"tap": "InputController.btnUp"}
{"tap": "InputController.btnNextVariant"}
{"tap": "InputController.btnNextVariant"}
{"tap": "Canvas/TopBar/Inner/TopBar 2D/To3D"}
{"frames": 90}
{"expect": "scene", "equals": "MainScene"}
{"expect": "objects[3DInstrument].activeInHierarchy", "equals": true}
{"expect": "'$M'.currentNote.name", "equals": "D6"}
{"expect": "'$M'.currentVariantIndex", "equals": 2}
{"expect": "'$HANDS'.Animator.state", "equals": "3 4"}
{"expect": "preferences.VARIANT_3D", "equals": 1}
{"tap": "Canvas/TopBar/Inner/Settings"}
{"expect": "'$VIEW'/3D].components.Toggle.isOn", "equals": true}
{"tap": "Canvas/Safe/SettingsPanel/Card/Rows/View/Choice/2D"}
{"frames": 90}
{"expect": "objects[Canvas/TopBar/Inner/TopBar 2D].active", "equals": true}
{"expect": "objects[Canvas/Safe/Content/BtnFlute].active", "equals": true}
{"expect": "'$M'.currentNote.name", "equals": "D6"}
{"expect": "'$M'.currentVariantIndex", "equals": 2}
{"expect": "preferences.VARIANT_3D", "equals": 0}
{"tap": "Canvas/TopBar/Inner/Settings"}
{"expect": "'$VIEW'/2D].components.Toggle.isOn", "equals": true}
{"tap": "Canvas/Safe/SettingsPanel/Card/Rows/View/Choice/3D"}
{"frames": 90}
{"expect": "objects[3DInstrument].activeInHierarchy", "equals": true}
{"expect": "'$M'.currentNote.name", "equals": "D6"}
{"expect": "'$M'.currentVariantIndex", "equals": 2}
{"expect": "preferences.VARIANT_3D", "equals": 1}'
printf '%s\n' '{"frames": 125}' \
  '{"expect": "objects[3DInstrument].activeInHierarchy", "equals": true}' \
  '{"expect": "objects[Canvas/TopBar3D].active", "equals": true}' \
  '{"tap": "Canvas/TopBar3D/Inner/To2D"}' '{"frames": 90}' \
  '{"expect": "objects[Canvas/TopBar/Inner/TopBar 2D].active", "equals": true}' \
  '{"expect": "objects[Canvas/Safe/Content/BtnFlute].active", "equals": true}' \
  '{"expect": "preferences.VARIANT_3D", "equals": 0}' |
  "$sorvane" --headless --assets "$work/assets" --data-dir "$work/data" --language English --consent-region OTHER --script - \
    > "$work/out.txt" 2>&1 || { echo "main scene 3D, the next start:" >&2; grep -v '^\[info\]' "$work/out.txt" >&2; exit 1; }
if grep -q '"path": *"3DInstrument"' <(printf '%s\n' '{"frames": 125}' '{"dump": "-"}' |
    "$sorvane" --headless --assets "$work/assets" --data-dir "$work/data" --language English --script - 2>/dev/null); then
  echo "main scene 3D: the start after the switch back to 2D still builds the 3D variant" >&2
  exit 1
fi
echo "main scene 3D sessions: all checks passed"
