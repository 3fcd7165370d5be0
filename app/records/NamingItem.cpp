#include "app/records/NamingItem.h"

#include "engine/scene/FieldVisitor.h"

void NamingItem::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("nameByConvention", nameByConvention);
}
