#!/usr/bin/env bash
# The services in the real binary on the shipped assets: a first start in the EEA (the consent
# form before anything else, no ad request before the choice, the banner after it, statistics
# queued only when allowed), a later start with the stored consent (the ads SDK initialized
# before consent gathering, no form), a start outside the EEA, the settings panel (two events,
# the help page with its language, the privacy options), the rating prompt over simulated days
# (--now), and the pause that sends the queue once to a local server on 127.0.0.1.
set -euo pipefail
sorvane=$1
assets=$2
http_server=$4
work=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT

# run NAME DATA SCRIPT OPTIONS...: a headless session on a data folder (kept between runs of
# the same folder: a later start), its dump in $work/NAME.json and its output in $work/NAME.out.
run() {
  local name=$1 data=$2 script=$3
  shift 3
  if ! printf '%s\n' "$script" '{"dump": "'"$work/$name.json"'"}' |
      "$sorvane" --headless --assets "$assets" --data-dir "$work/$data" --language English \
        --script - "$@" > "$work/$name.out" 2>&1; then
    echo "services, $name:" >&2
    grep -v '^\[info\]' "$work/$name.out" >&2
    exit 1
  fi
}
# The line of a log text in a dump (0 when absent), to compare the order of two.
log_line() { grep -n "\"text\": \"$2\"" "$work/$1.json" | head -1 | cut -d: -f1 || true; }
count() { grep -c "$2" "$work/$1.json" || true; }
fail() { echo "services: $*" >&2; exit 1; }

ADS='objects[AdsManager].components.AdsManager'
FORM='Dialogs/ConsentForm/Card'
START='{"wait": 2.5}
{"expect": "scene", "equals": "MainScene"}'

# A first start in the EEA: the form comes first and nothing about ads happens before the choice.
run first eea "$START"'
{"expect": "consent.formShown", "equals": "consent"}
{"expect": "consent.status", "equals": "Required"}
{"expect": "ads.requests", "equals": 0}
{"expect": "ads.banner", "equals": null}
{"expect": "'$ADS'._isInitialized", "equals": "absent"}
{"tap": "'$FORM'/Choices/Reject"}
{"frames": 6}
{"expect": "consent.status", "equals": "Obtained"}
{"expect": "consent.usageStatisticsAllowed", "equals": false}
{"expect": "'$ADS'._isInitialized", "equals": "true"}
{"expect": "'$ADS'.bannerShown", "equals": true}
{"expect": "ads.requests", "equals": 1}
{"expect": "ads.banner.personalized", "equals": false}
{"tap": "InputController.btnUp"}
{"expect": "analytics[0].event", "equals": "next_note_button_click"}
{"expect": "analyticsQueue", "equals": []}' --consent-region EEA
[ "$(log_line first 'Sorvane House Ads Initializing.')" -gt "$(log_line first 'Sorvane House Ads consent updated: Obtained')" ] ||
  fail "the ads SDK was initialized before the consent answer"
[ -s "$work/eea/consent.json" ] || fail "the choice was not kept"
[ ! -s "$work/eea/analytics-queue.jsonl" ] || fail "events were queued without consent"

# Accepting queues the events the user makes from then on.
run accept accepting "$START"'
{"tap": "'$FORM'/Choices/Accept"}
{"frames": 6}
{"tap": "InputController.btnUp"}
{"expect": "analyticsQueue[0].event", "equals": "next_note_button_click"}
{"expect": "analyticsQueue[0].properties.app_name", "equals": "Sorvane_Android"}' --consent-region EEA
grep -q '"event":"next_note_button_click"' "$work/accepting/analytics-queue.jsonl" || fail "the event is not on disk"

# A later start with the stored consent: the SDK starts before gathering, and no form.
run later eea '{"frames": 10}
{"expect": "consent.formShown", "equals": null}
{"expect": "consent.status", "equals": "Obtained"}
{"expect": "'$ADS'._isInitialized", "equals": "true"}' --consent-region EEA
initializing=$(log_line later 'Sorvane House Ads Initializing.')
gathering=$(log_line later 'Sorvane House Ads gathering consent.')
[ -n "$initializing" ] && [ "$initializing" -lt "$gathering" ] || fail "no initialization before consent gathering"
[ "$(count later 'Sorvane House Ads Initializing.')" -eq 1 ] || fail "the ads SDK was initialized twice"

# Outside the EEA: no form, ads and statistics from the start.
run other other "$START"'
{"expect": "consent.status", "equals": "NotRequired"}
{"expect": "consent.formShown", "equals": null}
{"expect": "consent.privacyOptionsRequirement", "equals": "NotRequired"}
{"expect": "'$ADS'.bannerShown", "equals": true}
{"tap": "InputController.btnUp"}
{"expect": "analyticsQueue[0].event", "equals": "next_note_button_click"}' --consent-region OTHER

# The settings panel: open and close (two events), the help page, then the privacy options.
S='SettingsMenu._settingsButton'
ROWS='Canvas/Safe/SettingsPanel/Card/Rows'
run settings eea '{"frames": 130}
{"tap": "'$S'"}
{"expect": "objects[Canvas/Safe/SettingsPanel].active", "equals": true}
{"expect": "objects[Canvas/TopBar/Inner/Settings/Pointer].active", "equals": true}
{"tap": "'$S'"}
{"expect": "objects[Canvas/Safe/SettingsPanel].active", "equals": false}
{"expect": "analytics[0].event", "equals": "settings_button_click"}
{"expect": "analytics[1].event", "equals": "settings_button_click"}
{"tap": "'$S'"}
{"tap": "'$ROWS'/Help"}
{"expect": "objects[Canvas/Safe/SettingsPanel].active", "equals": false}
{"expect": "analytics[3].event", "equals": "survey_button_click"}
{"expect": "analytics[3].properties.language", "equals": "English"}
{"expect": "openedUrls", "equals": ["https://sorvane.app/help/en"]}
{"tap": "'$S'"}
{"expect": "objects['$ROWS'/Privacy].active", "equals": true}
{"tap": "'$ROWS'/Privacy"}
{"frames": 1}
{"expect": "analytics[5].event", "equals": "gdpr_button_click"}
{"expect": "consent.formShown", "equals": "privacyOptions"}
{"tap": "Dialogs/PrivacyOptionsForm/Card/Purposes/UsageStatistics/Switch"}
{"tap": "Dialogs/PrivacyOptionsForm/Card/Purposes/Save"}
{"expect": "consent.choices.usageStatistics", "equals": true}
{"expect": "consent.formShown", "equals": null}' --consent-region EEA
grep -q '"text": "Privacy form opened successfully."' "$work/settings.json" || fail "the privacy form's callback did not log"

# The rating prompt over simulated days: shown at the third start two days after the first,
# "later" holds it back for five days, "never" for good.
PROMPT='{"frames": 130}
{"wait": 10.5}'
RB='objects[Main].components.RateBox'
run day0 rating "$PROMPT"'
{"expect": "rating.sessions", "equals": 1}
{"expect": "'$RB'.shown", "equals": false}' --consent-region OTHER --now 2025-03-01T09:00:00Z
run day1 rating "$PROMPT"'
{"expect": "'$RB'.shown", "equals": false}' --consent-region OTHER --now 2025-03-02T09:00:00Z
run day2 rating "$PROMPT"'
{"expect": "rating.sessions", "equals": 3}
{"expect": "rating.daysSinceFirstStart", "equals": 2}
{"expect": "'$RB'.shown", "equals": true}
{"expect": "objects[Dialogs/RateBoxDialog/Card/Rate/Label].components.Text.text", "equals": "Rate now"}
{"tap": "Dialogs/RateBoxDialog/Card/Later"}
{"expect": "'$RB'.shown", "equals": false}' --consent-region OTHER --now 2025-03-03T09:00:00Z
run day4 rating "$PROMPT"'
{"expect": "'$RB'.shown", "equals": false}' --consent-region OTHER --now 2025-03-05T09:00:00Z
run day8 rating "$PROMPT"'
{"expect": "'$RB'.shown", "equals": true}
{"tap": "Dialogs/RateBoxDialog/Card/Never"}
{"expect": "rating.decision", "equals": "never"}' --consent-region OTHER --now 2025-03-09T09:00:00Z
run day30 rating "$PROMPT"'
{"expect": "'$RB'.shown", "equals": false}
{"expect": "rating.sessions", "equals": 6}' --consent-region OTHER --now 2025-03-31T09:00:00Z

# A pause sends the queue once to a local server; resuming sends nothing more. The key never
# reaches the log.
"$http_server" "$work/port" "$work/bodies" &
server_pid=$!
for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.01; done
port=$(cat "$work/port")
KEY=phc_e2e_secret_key
run pause pausing "$START"'
{"tap": "InputController.btnUp"}
{"tap": "InputController.btnDown"}
{"app": "pause"}
{"wait": 1}
{"app": "resume"}
{"wait": 1}' --consent-region OTHER --analytics-endpoint "http://127.0.0.1:$port" --analytics-key "$KEY"
# The server writes what it received within a few milliseconds; the session's end waited for
# the send (up to 2 s).
for _ in $(seq 200); do [ -s "$work/bodies" ] && break; sleep 0.01; done
sleep 0.05
[ -s "$work/bodies" ] && [ "$(wc -l < "$work/bodies")" -eq 1 ] || fail "the pause sent $(wc -l < "$work/bodies") batches, not one"
grep -q '"event":"next_note_button_click"' "$work/bodies" || fail "the batch lacks the first event"
grep -q '"event":"previous_note_button_click"' "$work/bodies" || fail "the batch lacks the second event"
grep -q "\"api_key\":\"$KEY\"" "$work/bodies" || fail "the batch has no key"
if grep -q "$KEY" "$work/pause.out" "$work/pause.json"; then fail "the key reached the log"; fi

# The scripted-session command itself refuses what it does not know.
if printf '%s\n' '{"app": "sleep"}' | "$sorvane" --headless --assets "$assets" --data-dir "$work/x" --script - \
    2> "$work/err.txt"; then
  fail "an unknown app command passed"
fi
grep -q 'app needs "pause" or "resume"' "$work/err.txt"
echo "services: all checks passed"
