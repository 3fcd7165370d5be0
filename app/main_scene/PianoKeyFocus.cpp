#include "app/main_scene/PianoKeyFocus.h"

#include "app/main_scene/KeyProperty.h"
#include "app/main_scene/KeyboardController.h"
#include "app/main_scene/MainSceneController.h"
#include "engine/scene/FieldVisitor.h"

void PianoKeyFocus::Fields(engine::FieldVisitor& v) {
    v.Field("strip", strip);
    v.Field("focusedKey", focusedKey, {.runtime = true});
}

KeyProperty* PianoKeyFocus::CurrentKey() {
    MainSceneController* scene = MainSceneController::Instance();
    KeyboardController* keyboard = KeyboardController::Instance();
    const Note* note = scene ? scene->CurrentNote() : nullptr;
    if (!note || !keyboard) return nullptr;
    for (const auto* list : {&keyboard->WhiteKeys(), &keyboard->BlackKeys()})
        for (const auto& key : *list)
            if (key && key->noteName == note->name && key->Rect()) return key.Get();
    return nullptr;
}

void PianoKeyFocus::LateUpdate() {
    engine::ScrollStrip* scroller = strip.Get();
    KeyProperty* key = CurrentKey();
    if (!scroller || !key) return;
    if (opening) {
        // The row was laid out as the panel was enabled.
        opening = false;
        focusedKey = key;
        scroller->CenterOn(*key->Rect());
        return;
    }
    if (key == focusedKey.Get()) return;
    if (key != candidateKey.Get()) {
        candidateKey = key;
        return;
    }
    focusedKey = key;
    if (!scroller->Shows(*key->Rect())) scroller->CenterOn(*key->Rect());
}
