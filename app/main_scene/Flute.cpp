#include "app/main_scene/Flute.h"

#include "app/common/AnalyticsConstants.h"
#include "app/common/AnalyticsManager.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/PickerEntry.h"
#include "app/main_scene/RecordFields.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace {

template <class Json>
void Read(const Json& j, Flute& flute) {
    RecordFields::RequireObject(j, "Flute");
    RecordFields::Read(j, "fluteName", flute.name);
    RecordFields::Read(j, "fullName", flute.fullName);
    RecordFields::Read(j, "notesList", flute.notes);
}

template <class Json>
void Write(Json& j, const Flute& flute) {
    j = Json::object();
    j["fluteName"] = flute.name;
    j["fullName"] = flute.fullName;
    j["notesList"] = flute.notes;
}

}  // namespace

void from_json(const nlohmann::json& j, Flute& flute) { Read(j, flute); }
void from_json(const nlohmann::ordered_json& j, Flute& flute) { Read(j, flute); }
void to_json(nlohmann::json& j, const Flute& flute) { Write(j, flute); }
void to_json(nlohmann::ordered_json& j, const Flute& flute) { Write(j, flute); }

void Flute::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("fullName", fullName);
    v.Field("notes", notes);
}

void Flute::Initialize(const engine::Template* prefab, engine::RectTransform* parent) {
    settingsButton = PickerEntry::Create(prefab, parent, name, PickerEntry::LabelFor(fullName),
                                         [this](engine::Toggle& toggle) { OnToggleValueChanged(toggle); });
}

void Flute::SetTougleState(bool isOn) { PickerEntry::SetToggle(settingsButton, isOn); }

void Flute::OnToggleValueChanged(engine::Toggle& toggle) {
    if (!toggle.IsOn()) return;
    MainSceneController* controller = MainSceneController::Instance();
    if (!controller) return;
    if (controller->CurrentFluteName() != name)
        AnalyticsManager::LogEvent(AnalyticsConstants::FingeringChanged, AnalyticsConstants::FingeringType, name);
    controller->SetFluteByName(name, true);
}
