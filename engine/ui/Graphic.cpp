#include "engine/ui/Graphic.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
