#pragma once
#include <string>
#include <vector>

#include "app/records/Note.h"
#include "app/records/PickerRecord.h"

// One instrument, i.e. one fingering chart: its identifier, the phrase name of its full
// title and its notes in chart order.
class Flute : public PickerRecord {
public:
    // Under their names in the state dump, under their keys in the instrument document.
    void Fields(engine::FieldVisitor& v);

    std::string name;
    std::string fullName;
    std::vector<Note> notes;

    // The instrument's entry in the instrument list (app/main_scene/FlutePicker.cpp): created
    // from the list's template under the list's container.
    void Initialize(const engine::Template* prefab, engine::RectTransform* parent);

private:
    // Selects the instrument of that name when its entry is switched on.
    static void OnToggleValueChanged(const std::string& fluteName, engine::Toggle& toggle);
};
