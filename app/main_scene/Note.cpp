#include "app/main_scene/Note.h"

#include "app/main_scene/RecordFields.h"
#include "engine/scene/FieldVisitor.h"

namespace {

template <class Json>
void Read(const Json& j, Note& note) {
    RecordFields::RequireObject(j, "Note");
    RecordFields::Read(j, "noteName", note.name);
    RecordFields::Read(j, "staffNoteName", note.staffNoteName);
    RecordFields::Read(j, "noteVariants", note.noteVariants);
    RecordFields::Read(j, "audioClipName", note.audioClipName);
    RecordFields::Read(j, "midiNumber", note.midiNumber);
}

template <class Json>
void Write(Json& j, const Note& note) {
    j = Json::object();
    j["noteName"] = note.name;
    j["staffNoteName"] = note.staffNoteName;
    j["noteVariants"] = note.noteVariants;
    j["audioClipName"] = note.audioClipName;
    j["midiNumber"] = note.midiNumber;
}

}  // namespace

void from_json(const nlohmann::json& j, Note& note) { Read(j, note); }
void from_json(const nlohmann::ordered_json& j, Note& note) { Read(j, note); }
void to_json(nlohmann::json& j, const Note& note) { Write(j, note); }
void to_json(nlohmann::ordered_json& j, const Note& note) { Write(j, note); }

void Note::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("staffNoteName", staffNoteName);
    v.Field("noteVariants", noteVariants);
    v.Field("audioClipName", audioClipName);
    v.Field("midiNumber", midiNumber);
}
