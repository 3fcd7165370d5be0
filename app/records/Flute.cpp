#include "app/records/Flute.h"

#include "engine/scene/FieldVisitor.h"

void Flute::Fields(engine::FieldVisitor& v) {
    v.Field("name", name, {.key = "fluteName"});
    v.Field("fullName", fullName);
    v.Field("notes", notes, {.key = "notesList"});
    // settingsButton is not declared: it is never read, written, copied or dumped.
}
