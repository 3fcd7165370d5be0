#include "app/main_scene/NamingItem.h"

#include "app/main_scene/RecordFields.h"
#include "engine/scene/FieldVisitor.h"

namespace {

template <class Json>
void Read(const Json& j, NamingItem& item) {
    RecordFields::RequireObject(j, "NamingItem");
    RecordFields::Read(j, "name", item.name);
    RecordFields::Read(j, "nameByConvention", item.nameByConvention);
}

template <class Json>
void Write(Json& j, const NamingItem& item) {
    j = Json::object();
    j["name"] = item.name;
    j["nameByConvention"] = item.nameByConvention;
}

}  // namespace

void from_json(const nlohmann::json& j, NamingItem& item) { Read(j, item); }
void from_json(const nlohmann::ordered_json& j, NamingItem& item) { Read(j, item); }
void to_json(nlohmann::json& j, const NamingItem& item) { Write(j, item); }
void to_json(nlohmann::ordered_json& j, const NamingItem& item) { Write(j, item); }

void NamingItem::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("nameByConvention", nameByConvention);
}
