#include "app/main_scene/NoteVariants.h"

#include "app/main_scene/RecordFields.h"
#include "engine/scene/FieldVisitor.h"

namespace {

template <class Json>
void Read(const Json& j, NoteVariants& variant) {
    RecordFields::RequireObject(j, "NoteVariants");
    RecordFields::Read(j, "photoName", variant.photoName);
    RecordFields::Read(j, "holesIndexes", variant.holesIndexes);
}

template <class Json>
void Write(Json& j, const NoteVariants& variant) {
    j = Json::object();
    j["photoName"] = variant.photoName;
    j["holesIndexes"] = variant.holesIndexes;
}

}  // namespace

void from_json(const nlohmann::json& j, NoteVariants& variant) { Read(j, variant); }
void from_json(const nlohmann::ordered_json& j, NoteVariants& variant) { Read(j, variant); }
void to_json(nlohmann::json& j, const NoteVariants& variant) { Write(j, variant); }
void to_json(nlohmann::ordered_json& j, const NoteVariants& variant) { Write(j, variant); }

void NoteVariants::Fields(engine::FieldVisitor& v) {
    v.Field("photoName", photoName);
    v.Field("holesIndexes", holesIndexes);
}
