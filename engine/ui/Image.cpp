#include "engine/ui/Image.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    Graphic::Fields(v);
    v.Field("preserveAspect", preserveAspect);
}

}  // namespace engine
