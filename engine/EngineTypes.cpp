// The list of the engine's component types. A new engine component gets one line here.
#include "engine/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/mesh/Animator.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollStrip.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterEngineTypes() {
    ComponentRegistry::Register<Transform>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<RectMask>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<ToggleGroup>();
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<VerticalLayoutGroup>();
    ComponentRegistry::Register<ScrollStrip>();
    ComponentRegistry::Register<CanvasViewport>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<BoxCollider2D>();
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<SkinnedMeshRenderer>();
    ComponentRegistry::Register<Animator>();
}

}  // namespace engine
