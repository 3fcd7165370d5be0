#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {
class RectTransform;
class Template;
class Toggle;
}  // namespace engine

// The list entries of the instrument and naming pickers: a copy of the list's template with
// a toggle on its root and a text label on its child at index 1.
namespace PickerEntry {

// Creates an entry named `name` under `parent` (keeping its world placement, at scale 1),
// writes its label, puts its toggle into the parent's toggle group and calls `onChanged` with
// the toggle on every change of its value. Null when the template or the parent is missing.
engine::GameObject* Create(const engine::Template* prefab, engine::RectTransform* parent, const std::string& name,
                           const std::string& label, std::function<void(engine::Toggle&)> onChanged);
// Sets the entry's toggle; a change notifies its listeners and its group at once.
void SetToggle(const engine::Ref<engine::GameObject>& entry, bool isOn);
// Greys out an entry that cannot be chosen and adds to its label the text of the phrase that
// says why.
void Disable(const engine::Ref<engine::GameObject>& entry, const std::string& reasonPhrase);
// The phrase's text, or the phrase name itself when the phrase has no text.
std::string LabelFor(const std::string& phrase);

}  // namespace PickerEntry
