#include "engine/platform/SceneCatalog.h"

#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"

namespace engine {

std::unique_ptr<Scene> LoadSceneFromStore(ResourceStore& store, std::string_view name) {
    std::string path = "Scenes/" + std::string(name);
    auto text = store.LoadText(path);
    if (!text) {
        Log::Error(path + ": scene document not found");
        return std::make_unique<Scene>(std::string(name));
    }
    auto json = SceneDocument::Parse(*text, path);
    if (!json) return std::make_unique<Scene>(std::string(name));
    return SceneDocument::BuildScene(*json, std::string(name), path, &store);
}

}  // namespace engine
