/*
 * Turns a list of notes into a row of keys and drives them from the pointer each frame.
 * GenerateKeyboard makes and labels the keys, hangs the black ones on their white neighbours and
 * then sizes them: by FitKeysToRow until the user has resized the keyboard, from the stored sizes
 * afterwards. Keys report their resize steps back through SetResizedValues, which is how a size
 * outlives the keys. A press finds its key by collider, while releases, labels and sizes go
 * through the two key lists.
 */
#include "app/main_scene/KeyboardController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/common/AnalyticsConstants.h"
#include "app/common/AnalyticsManager.h"
#include "app/common/Constants.h"
#include "app/init_scene/AudioController.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/OutputController.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace {

// A key's collider object must carry this tag, or KeyUnderPointer passes over it.
constexpr const char* PIANO_KEY_TAG = "PianoKey";

// The octave of a staff picture's name ("Staff_C#4": 4), as the staff writes the note.
int WrittenOctave(const std::string& staffNoteName) {
    // Calling back() on an empty string is undefined, so an empty name leaves here as unknown.
    if (staffNoteName.empty()) return -1;
    char last = staffNoteName.back();
    return last >= '0' && last <= '9' ? last - '0' : -1;
}

std::optional<int> ParseMidiNumber(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "60" gives 60, while "60a", an empty text or a value too
    // large for int gives nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void KeyboardController::Fields(engine::FieldVisitor& v) {
    v.Field("whiteKey", whiteKey);
    v.Field("blackKey", blackKey);
    v.Field("keysParent", keysParent);
    v.Field("btnPlus", btnPlus);
    v.Field("btnMinus", btnMinus);
    v.Field("keysScroll", keysScroll);
    v.Field("wasGenerated", wasGenerated, {.runtime = true});
    v.Field("wasResized", wasResized, {.runtime = true});
    v.Field("whiteKeysList", whiteKeysList, {.runtime = true});
    v.Field("blackKeysList", blackKeysList, {.runtime = true});
    v.Field("resizedWhiteKeyWidth", resizedWhiteKeyWidth, {.runtime = true});
    v.Field("resizedBlackKeyWidth", resizedBlackKeyWidth, {.runtime = true});
    v.Field("resizedBlackKeyPositionX", resizedBlackKeyPositionX, {.runtime = true});
}

void KeyboardController::Awake() {
    sceneController = GetComponent<MainSceneController>();
    outputController = GetComponent<OutputController>();
    if (btnPlus)
        btnPlus->onClick.AddListener([this] {
            AnalyticsManager::LogEvent(AnalyticsConstants::ScaleUpPianoButtonClick);
            ResizeKeyboard(true);
        });
    if (btnMinus)
        btnMinus->onClick.AddListener([this] {
            AnalyticsManager::LogEvent(AnalyticsConstants::ScaleDownPianoButtonClick);
            ResizeKeyboard(false);
        });
}

bool KeyboardController::IsBlackKey(int midiNumber) {
    // Reduces the number to its place in the octave: 61 gives 1, a black key, and 60 gives 0, a
    // white one. Numbers up to 11 are used as they are, so a negative one matches none of the
    // black places.
    int p = midiNumber <= 11 ? midiNumber : midiNumber % 12;
    return p == 1 || p == 3 || p == 6 || p == 8 || p == 10;
}

KeyProperty* KeyboardController::MakeKey(const std::shared_ptr<engine::Template>& source) {
    if (!source || !keysParent) return nullptr;
    // Copied live first, so that the key enables and finds its label, rectangle and collider
    // even while the piano panel is hidden, then put under the keyboard.
    engine::GameObject* copy = engine::World::Current().Instantiate(*source);
    if (copy) copy->GetTransform()->SetParent(keysParent.Get(), false);
    KeyProperty* key = copy ? copy->GetComponent<KeyProperty>() : nullptr;
    if (!key) engine::Log::Error("A key template has no KeyProperty");
    return key;
}

// Replaces the current keyboard with one key per note that has a valid MIDI number and a usable
// template. Notes without either are skipped and the rest are still built.
void KeyboardController::GenerateKeyboard(const std::vector<Note>& notes) {
    if (wasGenerated) {
        wasGenerated = false;
        DestroyKeyboard();
    }
    wasGenerated = true;
    for (const Note& note : notes) {
        auto midi = ParseMidiNumber(note.midiNumber);
        if (!midi) {
            engine::Log::Warning("Note \"" + note.name + "\" has no MIDI number (\"" + note.midiNumber +
                                 "\"); it gets no key");
            continue;
        }
        bool black = IsBlackKey(*midi);
        KeyProperty* key = MakeKey(black ? blackKey : whiteKey);
        if (!key) continue;
        engine::Transform* t = key->GetTransform();
        if (black) {
            // Black keys are only collected here. With ascending notes, 61 comes before the white
            // key 62 it hangs on, so they are placed once all white keys exist.
            blackKeysList.emplace_back(key);
        } else {
            t->SetAsLastSibling();
            t->SetLocalScale({1, 1, 1});
            t->SetLocalPosition({0, 0, -7});
            whiteKeysList.emplace_back(key);
        }
        key->noteName = note.name;
        key->midiKey = *midi;
        key->writtenOctave = WrittenOctave(note.staffNoteName);
        Label(*key);
        t->SetLocalRotation(engine::Quat::Identity());
    }
    for (auto& key : blackKeysList)
        if (key) SetBlackKeyPosition(*key);
    // No row has this width, so FitKeysToRow cannot return early and leave the new keys unfitted.
    fittedRowWidth = -1;
    if (wasResized)
        ReturnResizedKeyboard();
    else
        FitKeysToRow();
}

void KeyboardController::FitKeysToRow() {
    // A size chosen by the user takes precedence over fitting. The check for an empty list also
    // keeps the division by the number of white keys below from dividing by zero.
    if (wasResized || !keysScroll || !keysParent || whiteKeysList.empty()) return;
    const engine::RectTransform* row = keysScroll->viewport
                                           ? keysScroll->viewport.Get()
                                           : dynamic_cast<engine::RectTransform*>(keysScroll->GetTransform());
    // Update calls this every frame; the keys are touched again only when the row's width differs
    // from the last one fitted.
    if (!row || row->RectWidth() == fittedRowWidth) return;
    fittedRowWidth = row->RectWidth();
    // The room for the white keys: the row less the layout's padding and the gaps between keys.
    const float whites = static_cast<float>(whiteKeysList.size());
    float room = fittedRowWidth;
    // Ten white keys have nine gaps, so a spacing of 2 takes 18 from the room besides the padding.
    if (const auto* layout = keysParent->GetGameObject()->GetComponent<engine::HorizontalLayoutGroup>())
        room -= layout->padding.left + layout->padding.right + (whites - 1) * layout->spacing;
    // Rounded down so that the keys do not outgrow the row: with 100 of room per key, a normal
    // width of 80 and a step of 6, 20 / 6 gives 3 steps. Never below 0, so a narrow row keeps the
    // normal size. The upper bound is rounded up so that a last, partial step can still reach the
    // maximum width, where Resize stops.
    const int steps = static_cast<int>(std::clamp(
        std::floor((room / whites - Constants::NORMAL_WHITEKEY_WIDTH) / Constants::KEYSIZE_CHANGING_STEP), 0.0f,
        std::ceil((Constants::MAX_WHITEKEY_WIDTH - Constants::NORMAL_WHITEKEY_WIDTH) /
                  Constants::KEYSIZE_CHANGING_STEP)));
    // From the normal size, the steps the plus button takes.
    for (auto& key : whiteKeysList)
        if (key) key->SetResizedValues(Constants::NORMAL_WHITEKEY_WIDTH, 0);
    for (auto& key : blackKeysList)
        if (key) key->SetResizedValues(Constants::NORMAL_BLACKKEY_WIDTH, Constants::BLACKKEY_SPAWN_POSITION.x);
    // Calls Resize on the keys directly, because ResizeKeyboard would set wasResized and end the
    // automatic fitting.
    for (int i = 0; i < steps; ++i)
        for (auto* list : {&whiteKeysList, &blackKeysList})
            for (auto& key : *list)
                if (key) key->Resize(true);
}

void KeyboardController::SetBlackKeyPosition(KeyProperty& item) {
    for (auto& white : whiteKeysList) {
        // Black key 61 looks for white key 62 and becomes its child, so it moves with that key
        // when the row is laid out.
        if (!white || white->midiKey != item.midiKey + 1) continue;
        engine::Transform* t = item.GetTransform();
        t->SetParent(white->GetTransform(), false);
        t->SetLocalScale({1, 1, 1});
        t->SetLocalPosition({0, 0, -1});
        t->SetLocalRotation(engine::Quat::Identity());
        if (item.Rect()) item.Rect()->SetAnchoredPosition(Constants::BLACKKEY_SPAWN_POSITION);
        return;
    }
    // Reached when the white key a semitone above is absent, as when the notes end on 61.
    engine::Log::Error("There is no position for black key!");
    // Kept under the keyboard so that it goes with it, but neither shown nor touchable.
    item.GetGameObject()->SetActive(false);
}

void KeyboardController::DestroyKeyboard() {
    whiteKeysList.clear();
    blackKeysList.clear();
    if (!keysParent) return;
    engine::World& world = engine::World::Current();
    // Black keys hang on white ones, so destroying the direct children takes them along.
    for (size_t i = 0; i < keysParent->ChildCount(); ++i) world.Destroy(keysParent->GetChild(i)->GetGameObject());
}

KeyProperty* KeyboardController::KeyUnderPointer() const {
    engine::Vec2 screen = engine::Input::MousePosition();
    const engine::World& world = engine::World::Current();
    engine::Vec3 point;
    // The main camera converts the point when there is one, otherwise the primary canvas does;
    // with neither, no key can be found.
    if (engine::Camera* camera = engine::Camera::MainIn(world))
        point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    else if (engine::Canvas* canvas = engine::Canvas::Primary(world))
        point = canvas->ScreenToWorldPoint(screen);
    else
        return nullptr;
    engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(world, point.XY());
    if (!hit || !hit->GetGameObject()->CompareTag(PIANO_KEY_TAG)) return nullptr;
    return hit->GetComponent<KeyProperty>();
}

void KeyboardController::Update() {
    // Fitted before the pointer is read, so a press is tested against this frame's key sizes.
    FitKeysToRow();
    if (engine::Input::GetMouseButtonDown(0)) {
        KeyProperty* key = KeyUnderPointer();
        if (!key) return;
        key->Down();
        // Pressed and let go within the frame: the key counts as down until the next release,
        // but its note is a short one, not held.
        if (!engine::Input::GetMouseButton(0))
            if (AudioController* audio = AudioController::Instance()) audio->ReleaseHeld();
        return;
    }
    // Lets go of all keys, not just the one under the pointer, since the pointer may have left the
    // pressed key by now.
    if (engine::Input::GetMouseButtonUp(0) || (keysScroll && keysScroll->IsDragging())) ReleaseKeys();
}

void KeyboardController::ReleaseKeys() {
    for (auto* list : {&whiteKeysList, &blackKeysList})
        for (auto& key : *list)
            if (key) key->Up();
}

void KeyboardController::UpdateNaming() {
    if (!sceneController) return;
    for (auto* list : {&whiteKeysList, &blackKeysList})
        for (auto& key : *list)
            if (key) Label(*key);
}

void KeyboardController::Label(KeyProperty& key) const {
    // The key keeps its original noteName and only the label is converted, so each relabelling
    // starts from the same name.
    std::string name = sceneController ? sceneController->GetNoteNameWithCurrentNaming(key.noteName) : key.noteName;
    key.SetNoteNameTxt(name);
    // MIDI numbers divisible by 12 are the C keys: 72 with written octave 5 and the name "C" is
    // marked "C5".
    const bool isC = key.midiKey >= 0 && key.midiKey % 12 == 0;
    key.SetOctaveTxt(isC && key.writtenOctave >= 0 ? name + std::to_string(key.writtenOctave) : std::string());
}

void KeyboardController::ResizeKeyboard(bool isIncreasing) {
    // From here on FitKeysToRow does nothing, and later keyboards take the stored sizes.
    wasResized = true;
    for (auto* list : {&whiteKeysList, &blackKeysList})
        for (auto& key : *list)
            if (key) key->Resize(isIncreasing);
}

void KeyboardController::SetResizedValues(float whiteWidth, float blackWidth, float blackPositionX) {
    // Zero means "not given": a white key sends only its width, a black key its width and
    // position, and neither overwrites the other's values.
    if (whiteWidth != 0) resizedWhiteKeyWidth = whiteWidth;
    if (blackWidth != 0) resizedBlackKeyWidth = blackWidth;
    if (blackPositionX != 0) resizedBlackKeyPositionX = blackPositionX;
}

void KeyboardController::ReturnResizedKeyboard() {
    for (auto& key : whiteKeysList)
        if (key) key->SetResizedValues(resizedWhiteKeyWidth, 0);
    for (auto& key : blackKeysList)
        if (key) key->SetResizedValues(resizedBlackKeyWidth, resizedBlackKeyPositionX);
}
