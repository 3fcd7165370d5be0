#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/SceneLoadOperation.h"

namespace engine {

class ResourceStore;
class Scene;
class World;

// Scenes are documents in the store under "Scenes/<name>". A missing or malformed
// document gives an error line and an empty scene, so the app keeps running.
std::unique_ptr<Scene> LoadSceneFromStore(ResourceStore& store, std::string_view name);

// Reads and parses a scene's document without logging or touching engine objects, so that
// it can run on a worker thread; a problem is left as the result's error line.
ParsedSceneDocument ReadSceneDocument(const ResourceStore& store, std::string_view name);

// Makes the world load its scenes from the store, directly (LoadScene) and in the
// background (LoadSceneAsync).
void LoadScenesFromStore(World& world, ResourceStore& store);

}  // namespace engine
