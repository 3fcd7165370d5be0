#include "app/main_scene/OverblowMark.h"

#include <string>

#include "app/main_scene/MainSceneController.h"
#include "app/records/Overblowing.h"
#include "engine/scene/FieldVisitor.h"

void OverblowMark::Fields(engine::FieldVisitor& v) {
    v.Field("_mark", _mark);
    v.Field("_label", _label);
    v.Field("octaves", octaves, {.runtime = true});
}

void OverblowMark::LateUpdate() {
    const MainSceneController* scene = MainSceneController::Instance();
    const Flute* flute = scene ? scene->CurrentFlute() : nullptr;
    const Note* note = scene ? scene->CurrentNote() : nullptr;
    const auto variant = static_cast<size_t>(scene ? scene->CurrentVariantIndex() : 0);
    if (note == shownNote && variant == shownVariant && note) return;
    shownNote = note;
    shownVariant = variant;
    octaves = flute && note ? OverblownOctaves(*flute, *note, variant) : 0;
    if (_label) _label->SetText(std::string(static_cast<size_t>(octaves), '+'));
    if (_mark) _mark->SetActive(octaves > 0);
}
