#include "app/main_scene/PianoKeyFocus.h"

#include "app/main_scene/KeyProperty.h"
#include "app/main_scene/KeyboardController.h"
#include "app/main_scene/MainSceneController.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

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

void PianoKeyFocus::LayOutRow() const {
    if (engine::RectTransform* row = strip ? strip->content.Get() : nullptr)
        if (auto* layout = row->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) layout->SetLayout();
}

void PianoKeyFocus::OnEnable() {
    candidateKey = nullptr;
    focusedKey = CurrentKey();
    if (!strip || !focusedKey) return;
    LayOutRow();
    strip->CenterOn(*focusedKey->Rect());
}

void PianoKeyFocus::LateUpdate() {
    KeyProperty* key = CurrentKey();
    if (!strip || !key || key == focusedKey.Get()) return;
    if (key != candidateKey.Get()) {
        candidateKey = key;
        return;
    }
    focusedKey = key;
    LayOutRow();
    if (!strip->Shows(*key->Rect())) strip->CenterOn(*key->Rect());
}
