#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class FieldVisitor;
class RectTransform;
class Template;
class Toggle;
}  // namespace engine

#include "app/main_scene/Note.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

// One instrument, i.e. one fingering chart: its identifier, the phrase name of its full
// title and its notes in chart order.
class Flute {
public:
    // The fields under their own names, for the state dump.
    void Fields(engine::FieldVisitor& v);

    std::string name;         // key "fluteName"
    std::string fullName;     // key "fullName"
    std::vector<Note> notes;  // key "notesList"

    // The list entry: created from the list's template under the list's container.
    void Initialize(const engine::Template* prefab, engine::RectTransform* parent);
    void SetTougleState(bool isOn);

    // The instrument's entry in the instrument list; run-time only, never read or written.
    const engine::Ref<engine::GameObject>& SettingsButton() const { return settingsButton; }

private:
    void OnToggleValueChanged(engine::Toggle& toggle);

    engine::Ref<engine::GameObject> settingsButton;
};

// Document mapping by exact key, with the same rules as NoteVariants; settingsButton is
// neither read nor written, even when a document has a key of that name.
void from_json(const nlohmann::json& j, Flute& flute);
void from_json(const nlohmann::ordered_json& j, Flute& flute);
void to_json(nlohmann::json& j, const Flute& flute);
void to_json(nlohmann::ordered_json& j, const Flute& flute);
