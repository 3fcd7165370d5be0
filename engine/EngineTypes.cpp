// The list of the engine's component types. A new engine component gets one line here.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace engine {

void RegisterEngineTypes() {
    ComponentRegistry::Register<Transform>();
    ComponentRegistry::Register<RectTransform>();
}

}  // namespace engine
