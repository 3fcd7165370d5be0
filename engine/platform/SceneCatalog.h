#pragma once
#include <memory>
#include <string_view>

namespace engine {

class ResourceStore;
class Scene;

// Scenes are documents in the store under "Scenes/<name>". A missing or malformed
// document gives an error line and an empty scene, so the app keeps running.
std::unique_ptr<Scene> LoadSceneFromStore(ResourceStore& store, std::string_view name);

}  // namespace engine
