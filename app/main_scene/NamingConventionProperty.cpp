#include "app/main_scene/NamingConventionProperty.h"

#include "app/common/AnalyticsConstants.h"
#include "app/common/AnalyticsManager.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/PickerEntry.h"
#include "app/main_scene/RecordFields.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace {

template <class Json>
void Read(const Json& j, NamingConventionProperty& convention) {
    RecordFields::RequireObject(j, "NamingConventionProperty");
    RecordFields::Read(j, "namingConvention", convention.name);
    RecordFields::Read(j, "notes", convention.notes);
}

template <class Json>
void Write(Json& j, const NamingConventionProperty& convention) {
    j = Json::object();
    j["namingConvention"] = convention.name;
    j["notes"] = convention.notes;
}

}  // namespace

void from_json(const nlohmann::json& j, NamingConventionProperty& convention) { Read(j, convention); }
void from_json(const nlohmann::ordered_json& j, NamingConventionProperty& convention) { Read(j, convention); }
void to_json(nlohmann::json& j, const NamingConventionProperty& convention) { Write(j, convention); }
void to_json(nlohmann::ordered_json& j, const NamingConventionProperty& convention) { Write(j, convention); }

void NamingConventionProperty::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("notes", notes);
}

void NamingConventionProperty::Initialize(const engine::Template* prefab, engine::RectTransform* parent) {
    settingsButton = PickerEntry::Create(prefab, parent, name, PickerEntry::LabelFor(name),
                                         [this](engine::Toggle& toggle) { OnToggleValueChanged(toggle); });
}

void NamingConventionProperty::SetTougleState(bool isOn) { PickerEntry::SetToggle(settingsButton, isOn); }

void NamingConventionProperty::OnToggleValueChanged(engine::Toggle& toggle) {
    if (!toggle.IsOn()) return;
    MainSceneController* controller = MainSceneController::Instance();
    if (!controller) return;
    if (controller->CurrentNamingConvention() != name)
        AnalyticsManager::LogEvent(AnalyticsConstants::NamingChanged, AnalyticsConstants::NamingType, name);
    controller->SetNamingByName(name);
}

std::string NamingConventionProperty::GetNoteName(const std::string& noteName) const {
    for (const NamingItem& item : notes)
        if (item.name == noteName) return item.nameByConvention;
    engine::Log::Error("There is no any name for the note");
    return {};
}
