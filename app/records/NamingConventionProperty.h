#pragma once
#include <string>
#include <vector>

#include "app/records/NamingItem.h"
#include "app/records/PickerRecord.h"

// One note-naming convention: its name and the displayed name of each note under it.
class NamingConventionProperty : public PickerRecord {
public:
    // Under their names in the state dump, under their keys in the naming document.
    void Fields(engine::FieldVisitor& v);

    std::string name;
    std::vector<NamingItem> notes;

    // This convention's name for a note, or an empty text (and an error line) when it has none.
    std::string GetNoteName(const std::string& noteName) const;

    // The convention's entry in the naming list (app/main_scene/NamingConventionPicker.cpp):
    // created from the list's template under the list's container.
    void Initialize(const engine::Template* prefab, engine::RectTransform* parent);

private:
    // Selects the convention of that name when its entry is switched on.
    static void OnToggleValueChanged(const std::string& conventionName, engine::Toggle& toggle);
};
