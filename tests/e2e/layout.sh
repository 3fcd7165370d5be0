#!/usr/bin/env bash
# The main scene of the real app laid out on the screens users have: tall phones, tablets,
# the desktop's landscape window and a phone held sideways, each with its aspect class and the
# places of what moves; a notch from the scene's flag and from the safe area; and one offscreen
# session resized live from portrait to landscape and back, as a window is.
set -euo pipefail
source "$(dirname "$0")/main_scene_assets.bash"

ALIGNER='objects[Main].components.ObjectsAligner'
CANVAS='objects[Canvas].components.RectTransform.sizeDelta'
TOOLBOX='objects[Canvas/Safe/Controls/Toolbox].components.RectTransform.anchoredPosition'
PICTURE='objects[Canvas/Safe/Content/BtnFlute].components.RectTransform.localScale[1]'
FLUTE='objects[Canvas/Safe/Content/BtnFlute/Pictures].components.RectTransform.localScale'
LOGO='objects[Canvas/Safe/Logo].components.RectTransform'
NOTE='objects[Canvas/Safe/Content/Info/Note].components.RectTransform.anchoredPosition'
BAR='objects[Canvas/TopBar].components.RectTransform.anchoredPosition'
PLAY='objects[Canvas/Safe/Controls/Toolbox/Play].components.RectTransform.anchoredPosition'
CONTENT='objects[Canvas/Safe/Content].components.RectTransform'
LEGEND='objects[Canvas/Safe/Content/Legend].components.RectTransform.anchoredPosition'

# size, aspect class, canvas, toolbox, picture scale (y), instrument holder scale, more lines
check_screen() {
  session "$1" headless "$START"'
{"expect": "'$ALIGNER'.aspectRatio", "equals": '"$2"'}
{"expect": "'$CANVAS'", "equals": '"$3"'}
{"expect": "'$TOOLBOX'", "equals": '"$4"'}
{"expect": "'$PICTURE'", "equals": '"$5"'}
{"expect": "'$FLUTE'", "equals": '"$6"'}'"${7:-}" --size "$1"
}
check_screen 1080x2160 3 '[1080, 2160]' '[202, 0]' 1 '[0.6, 0.6, 0]'
check_screen 1080x2340 0 '[1080, 2340]' '[202, 0]' 1 '[0.6, 0.6, 1]'
check_screen 1536x2048 2 '[1440, 1920]' '[202, 0]' 0.8948718 '[0.6, 0.6, 1]'
# A 4:3 tablet held sideways is narrower than landscape: the chart keeps its column.
check_screen 2048x1536 2 '[2560, 1920]' '[202, 0]' 0.8948718 '[0.6, 0.6, 1]' '
{"expect": "'$CONTENT'.localScale", "equals": [1, 1, 1]}
{"expect": "'$LEGEND'", "equals": [428, -954]}'
# 3:2 tablets: the logo smaller and lower (the third piano place is replaced where there is one).
check_screen 1280x1920 5 '[1280, 1920]' '[202, 0]' 0.8948718 '[0.6, 0.6, 1]' '
{"expect": "'$LOGO'.localScale", "equals": [0.5442744, 0.5442744, 0.5442744]}
{"expect": "'$LOGO'.anchoredPosition", "equals": [12, -1335]}'
# Landscape: the chart grows into a centred row with the legend in a side column, and the
# buttons' band follows the information column. With the piano on 16:9 the note's card stands
# beside the staff (where the legend was), and back below it with the piano hidden; the play
# button stands under the photo, which keeps to the picture's column.
check_screen 1920x1080 2 '[3413.3333, 1920]' '[202, 0]' 0.8948718 '[0.6, 0.6, 1]' '
{"expect": "'$CONTENT'.localScale", "equals": [1.15, 1.15, 1.15]}
{"expect": "'$CONTENT'.anchoredPosition", "equals": [-374.9, -276]}
{"expect": "'$LEGEND'", "equals": [1080, -24]}
{"expect": "objects[Canvas/Safe/Controls].components.RectTransform.anchoredPosition", "equals": [-344.6, 0]}
{"expect": "'$NOTE'", "equals": [0, -580]}
{"tap": "InputController.btnPiano[0]"}
{"expect": "'$NOTE'", "equals": [652, 0]}
{"expect": "objects[Canvas/Safe/Piano/BtnImgPhoto].components.RectTransform.anchoredPosition", "equals": [-749.8, -300]}
{"expect": "'$PLAY'", "equals": [-607.2, 495]}
{"tap": "InputController.btnPiano[0]"}
{"expect": "'$NOTE'", "equals": [0, -580]}
{"expect": "'$PLAY'", "equals": [0, 0]}'
# On a phone held sideways the toolbox stands in the side column below the legend, and with the
# piano shown the play button leaves it for its place under the photo.
check_screen 2400x1080 2 '[4266.6667, 1920]' '[951.8, 646.75]' 0.8948718 '[0.6, 0.6, 1]' '
{"tap": "InputController.btnPiano[0]"}
{"expect": "'$NOTE'", "equals": [0, -580]}
{"expect": "'$TOOLBOX'", "equals": [951.8, 646.75]}
{"expect": "'$PLAY'", "equals": [-1357, -151.75]}'

# A notch, from the scene's flag or from the platform's safe area: the bars move down, the
# class still decides; the chart follows the bar. The safe room is the canvas less the bottom
# inset (the top one is the notch's).
NOTCH='
{"expect": "'$ALIGNER'.isIphoneX", "equals": true}
{"expect": "'$ALIGNER'.aspectRatio", "equals": 0}
{"expect": "'$BAR'", "equals": [0, -109]}
{"expect": "objects[Canvas/TopBar3D].components.RectTransform.anchoredPosition", "equals": [0, -109]}
{"expect": "objects[Canvas/Safe/Content].components.RectTransform.anchoredPosition", "equals": [0, -385]}
{"expect": "'$FLUTE'", "equals": [0.6, 0.62, 0]}'
session "notch from the scene" headless "$START$NOTCH" --size 1125x2436 --set ObjectsAligner.isIphoneX=true
session "notch from the safe area" headless "$START$NOTCH"'
{"expect": "objects[Canvas/Safe].components.RectTransform.sizeDelta", "equals": [1080, 2240.64]}' \
  --size 1125x2436 --safe-area 0,132,0,102

# One offscreen session turned from portrait to landscape and back, with the piano shown on
# the way: every place follows at once, and the toolbox comes back from its wide place.
shots=${SORVANE_LAYOUT_SHOTS:-$work}
session "live resize" offscreen '{"frames": 300}
{"expect": "scene", "equals": "MainScene"}
{"expect": "'$TOOLBOX'", "equals": [202, 0]}
{"expect": "'$PICTURE'", "equals": 0.8948718}
{"screenshot": "'"$shots"'/resize_1_portrait.png"}
{"resize": [2400, 1080]}
{"frames": 1}
{"expect": "'$CANVAS'", "equals": [4266.6667, 1920]}
{"expect": "'$TOOLBOX'", "equals": [951.8, 646.75]}
{"screenshot": "'"$shots"'/resize_2_landscape.png"}
{"resize": [1920, 1080]}
{"frames": 1}
{"expect": "'$TOOLBOX'", "equals": [202, 0]}
{"tap": "InputController.btnPiano[0]"}
{"expect": "'$NOTE'", "equals": [652, 0]}
{"screenshot": "'"$shots"'/resize_3_landscape_piano.png"}
{"resize": [1080, 2340]}
{"frames": 1}
{"expect": "'$CANVAS'", "equals": [1080, 2340]}
{"expect": "'$NOTE'", "equals": [0, -580]}
{"tap": "InputController.btnPiano[0]"}
{"expect": "'$TOOLBOX'", "equals": [202, 0]}
{"expect": "'$PICTURE'", "equals": 1}
{"screenshot": "'"$shots"'/resize_4_portrait.png"}'
for shot in 1_portrait 2_landscape 3_landscape_piano 4_portrait; do test -s "$shots/resize_$shot.png"; done
echo "layout: all checks passed"
