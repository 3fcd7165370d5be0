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

#include "app/main_scene/NamingItem.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

// One note-naming convention: its name and the displayed name of each note under it.
class NamingConventionProperty {
public:
    // The fields under their own names, for the state dump.
    void Fields(engine::FieldVisitor& v);

    std::string name;               // key "namingConvention"
    std::vector<NamingItem> notes;  // key "notes"

    // The list entry: created from the list's template under the list's container.
    void Initialize(const engine::Template* prefab, engine::RectTransform* parent);
    void SetTougleState(bool isOn);
    // This convention's name for a note, or an empty text (and an error line) when it has none.
    std::string GetNoteName(const std::string& noteName) const;

    // The convention's entry in the naming list; run-time only, never read or written.
    const engine::Ref<engine::GameObject>& SettingsButton() const { return settingsButton; }

private:
    void OnToggleValueChanged(engine::Toggle& toggle);

    engine::Ref<engine::GameObject> settingsButton;
};

// Document mapping by exact key, with the same rules as NoteVariants; settingsButton is
// neither read nor written, even when a document has a key of that name.
void from_json(const nlohmann::json& j, NamingConventionProperty& convention);
void from_json(const nlohmann::ordered_json& j, NamingConventionProperty& convention);
void to_json(nlohmann::json& j, const NamingConventionProperty& convention);
void to_json(nlohmann::ordered_json& j, const NamingConventionProperty& convention);
