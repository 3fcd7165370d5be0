#pragma once
#include <functional>
#include <memory>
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
// resolved once every object exists; resources are resource paths ("Sprites/play"). The text
// of a document is parsed by ParseJsonText (JsonText.h).
namespace SceneDocument {
void SetFieldOverrides(std::vector<FieldOverride> overrides);
const std::vector<FieldOverride>& FieldOverrides();

// Builds a whole scene (objects not live yet). Problems give error lines and leave the
// affected fields unset; an unreadable document gives an empty scene.
std::unique_ptr<Scene> BuildScene(const Json& document, std::string sceneName, const std::string& documentName,
                                  ResourceStore* resources);
// Builds one object tree into `scene` under `parent` (objects not live yet).
GameObject* BuildTree(const Json& object, Scene& scene, GameObject* parent, ReadContext& context);

// Writes an object tree as a document object.
Json WriteTree(const GameObject& root, const WriteContext& context);
Json WriteComponentFields(Component& component, const WriteContext& context);
}  // namespace SceneDocument

// A scene built from a parsed document a little at a time, so that a large scene can be
// spread over several frames. The work comes in units: each object with its components,
// then each component's fields, then the references of the whole document as one unit.
// SceneDocument::BuildScene runs one build to its end. Main thread only; the document must
// outlive the build.
class SceneBuild {
public:
    SceneBuild(const Json& document, std::string sceneName, std::string documentName, ResourceStore* resources);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Does one unit of work, then further units while `more()` returns true; returns Done().
    bool Step(const std::function<bool()>& more);
    bool Done() const;
    // The share of the work done: below 1 until the scene is complete.
    float Progress() const;
    // The complete scene (objects not live yet); null before it is done, or once taken.
    std::unique_ptr<Scene> TakeScene();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
