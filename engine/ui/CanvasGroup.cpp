#include "engine/ui/CanvasGroup.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
