#include "engine/ui/Text.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    Graphic::Fields(v);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
    v.Field("bold", bold);
    v.Field("bestFit", bestFit);
}

}  // namespace engine
