#include "app/records/NamingConventionProperty.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

void NamingConventionProperty::Fields(engine::FieldVisitor& v) {
    v.Field("name", name, {.key = "namingConvention"});
    v.Field("notes", notes);
    // settingsButton is not declared: it is never read, written, copied or dumped.
}

std::string NamingConventionProperty::GetNoteName(const std::string& noteName) const {
    for (const NamingItem& item : notes)
        if (item.name == noteName) return item.nameByConvention;
    engine::Log::Error("There is no any name for the note");
    return {};
}
