# Shared by the main-scene session scripts (sourced, not a test of its own): the shipped
# assets seen through links, with the sounds replaced by two silent clips of 0.5 s
# ("Recorder_C6", the first note shown, and "Recorder_E5"), so that the timing does not depend
# on the generated sound pack; and a session runner that begins each session with a first
# start (a fresh data folder).
# Sourced with the script's own arguments: the executable and the shipped assets folder. Sets
# $sorvane, $assets and a scratch folder $work that goes when the script ends.

sorvane=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
silent_wav() {  # file, milliseconds: mono, 16 bit, 8000 Hz
  local bytes=$(($2 * 16))
  { printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt '; le32 16; le16 1; le16 1; le32 8000; le32 16000
    le16 2; le16 16; printf 'data'; le32 "$bytes"; head -c "$bytes" /dev/zero; } > "$1"
}

mkdir -p "$work/assets/Sounds"
for entry in "$assets"/*; do
  [ "$(basename "$entry")" = Sounds ] || ln -s "$(cd "$entry" && pwd)" "$work/assets/"
done
silent_wav "$work/assets/Sounds/Recorder_C6.wav" 500
silent_wav "$work/assets/Sounds/Recorder_E5.wav" 500

session() {  # name, mode, script lines, then extra options
  local name=$1 mode=$2 script=$3
  shift 3
  rm -rf "$work/data"
  if ! printf '%s\n' "$script" | "$sorvane" "--$mode" --assets "$work/assets" --data-dir "$work/data" \
      --language English --consent-region OTHER --script - "$@" > "$work/out.txt" 2>&1; then
    echo "main scene, $name ($mode):" >&2
    grep -v '^\[info\]' "$work/out.txt" >&2
    exit 1
  fi
}

M='objects[Main].components.MainSceneController'
O='objects[Main].components.OutputController'
PLAY='objects[Canvas/Safe/Controls/Toolbox/Play].components.Image.sprite'
SFX='audio.sources[1]'  # the first effect source (the music source comes first)
START='{"frames": 125}
{"expect": "scene", "equals": "MainScene"}'
