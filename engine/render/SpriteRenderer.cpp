#include "engine/render/SpriteRenderer.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void SpriteRenderer::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
