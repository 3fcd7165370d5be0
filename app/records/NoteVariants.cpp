#include "app/records/NoteVariants.h"

#include "engine/scene/FieldVisitor.h"

void NoteVariants::Fields(engine::FieldVisitor& v) {
    v.Field("photoName", photoName);
    v.Field("holesIndexes", holesIndexes);
}
