#include "app/main_scene/NamingConventionProperty.h"

#include "app/main_scene/RecordFields.h"
#include "engine/scene/FieldVisitor.h"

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
void from_json(const nlohmann::ordered_json& j, NamingConventionProperty& convention) {
    Read(j, convention);
}
void to_json(nlohmann::json& j, const NamingConventionProperty& convention) { Write(j, convention); }
void to_json(nlohmann::ordered_json& j, const NamingConventionProperty& convention) {
    Write(j, convention);
}

void NamingConventionProperty::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("notes", notes);
}
