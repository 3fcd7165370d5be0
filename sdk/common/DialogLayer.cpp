#include "sdk/common/DialogLayer.h"

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "sdk/common/SdkRoot.h"

namespace DialogLayer {

engine::GameObject* Open(std::string_view templatePath) {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    std::shared_ptr<engine::Template> dialog = store ? store->Load<engine::Template>(templatePath) : nullptr;
    if (!dialog) {
        engine::Log::Error("The dialog " + std::string(templatePath) + " cannot be loaded");
        return nullptr;
    }
    engine::GameObject& layer = SdkRoot::Canvas("Dialogs", SORTING_ORDER);
    return engine::World::Current().Instantiate(*dialog, &layer);
}

void Close(engine::GameObject* dialog) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!dialog || !world) return;
    dialog->SetActive(false);
    world->Destroy(dialog);
}

bool AnyOpen() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return false;
    for (const auto& root : world->PersistentScene().Roots()) {
        if (root->Name() != "Dialogs") continue;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (!root->Child(i)->IsDestroyRequested()) return true;
    }
    return false;
}

}  // namespace DialogLayer
