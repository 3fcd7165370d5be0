#include "engine/scene/SceneCatalog.h"

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

namespace engine {

std::unique_ptr<Scene> LoadSceneFromStore(ResourceStore& store, std::string_view name) {
    ParsedSceneDocument parsed = ReadSceneDocument(store, name);
    if (!parsed.document) {
        Log::Error(parsed.document.Error());
        return std::make_unique<Scene>(std::string(name));
    }
    return SceneDocument::BuildScene(*parsed.document, std::string(name), parsed.documentName, &store);
}

ParsedSceneDocument ReadSceneDocument(const ResourceStore& store, std::string_view name) {
    std::string documentName = "Scenes/" + std::string(name);
    // Checked here so that the store, which would log a rejected path, never sees one.
    if (!ResourceStore::IsSafePath(documentName))
        return {documentName, Failure{"Rejected resource path '" + documentName + "'"}};
    auto text = store.LoadText(documentName);
    if (!text) return {documentName, Failure{documentName + ": scene document not found"}};
    return {documentName, ParseJsonText(*text, documentName)};
}

void LoadScenesFromStore(World& world, ResourceStore& store) {
    world.SetSceneProvider([&store](std::string_view name) { return LoadSceneFromStore(store, name); });
    world.SetSceneDocumentSource({[&store](std::string_view name) { return ReadSceneDocument(store, name); }, &store});
}

}  // namespace engine
