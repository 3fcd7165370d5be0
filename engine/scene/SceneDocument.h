#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/DocumentContext.h"

namespace engine {

class Component;
class GameObject;
class ResourceStore;
class Scene;

// A field value forced on every component of a type as scene documents load (the
// executable's --set Type.field=JSON).
struct FieldOverride {
    std::string type;
    std::string field;
    Json value;
};

// Scene and template documents. A scene document is {"objects": [object...]}; an object is
//   {"name": "Play", "tag": "...", "active": true,
//    "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", ...}],
//    "children": [object...]}
// Object references are paths from a root of the same document ("Canvas/TopBar/Play"),
// resolved once every object exists; resources are resource paths ("Sprites/play").
class SceneDocument {
public:
    static void SetFieldOverrides(std::vector<FieldOverride> overrides);
    static const std::vector<FieldOverride>& FieldOverrides();

    // Parses document text; a malformed text gives one error line with the position.
    static std::optional<Json> Parse(std::string_view text, const std::string& documentName);
    // Builds a whole scene (objects not live yet). Problems give error lines and leave the
    // affected fields unset; an unreadable document gives an empty scene.
    static std::unique_ptr<Scene> BuildScene(const Json& document, std::string sceneName, const std::string& documentName,
                                             ResourceStore* resources);
    // Builds one object tree into `scene` under `parent` (objects not live yet).
    static GameObject* BuildTree(const Json& object, Scene& scene, GameObject* parent, ReadContext& context);

    // Writes an object tree as a document object.
    static Json WriteTree(const GameObject& root, const WriteContext& context);
    static Json WriteComponentFields(Component& component, const WriteContext& context);
};

}  // namespace engine
