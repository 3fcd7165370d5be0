#include "sdk/common/SdkRoot.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace {

engine::GameObject* Existing(engine::World& world, std::string_view name) {
    for (const auto& root : world.PersistentScene().Roots())
        if (root->Name() == name && !root->IsDestroyRequested()) return root.get();
    return nullptr;
}

}  // namespace

namespace SdkRoot {

engine::GameObject& Plain(std::string_view name) {
    engine::World& world = engine::World::Current();
    if (engine::GameObject* found = Existing(world, name)) return *found;
    engine::GameObject* root = world.CreateObject(std::string(name));
    world.DontDestroyOnLoad(root);
    return *root;
}

engine::GameObject& Canvas(std::string_view name, int sortingOrder) {
    engine::World& world = engine::World::Current();
    if (engine::GameObject* found = Existing(world, name)) return *found;
    engine::GameObject& root = Plain(name);
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetSortingOrder(sortingOrder);
    return root;
}

}  // namespace SdkRoot
