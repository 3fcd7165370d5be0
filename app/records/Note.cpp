#include "app/records/Note.h"

#include "engine/scene/FieldVisitor.h"

void Note::Fields(engine::FieldVisitor& v) {
    v.Field("name", name, {.key = "noteName"});
    v.Field("staffNoteName", staffNoteName);
    v.Field("noteVariants", noteVariants);
    v.Field("audioClipName", audioClipName);
    v.Field("midiNumber", midiNumber);
}
