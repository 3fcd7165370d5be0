#pragma once
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace engine {

class ResourceStore;
class Scene;
class SceneBuild;

// A scene document as read and parsed off the main thread: the document, or the error line
// to log in its place.
struct ParsedSceneDocument {
    std::string documentName;  // named in error lines ("Scenes/MainScene")
    Result<Json> document;
};

// Where background loads get their scenes. `read` runs on a worker thread: it may read files
// and parse, but must touch no engine object and write no log line (it reports problems in
// the result). `resources` resolves the documents' resource paths, on the main thread.
struct SceneDocumentSource {
    std::function<ParsedSceneDocument(std::string_view sceneName)> read;
    ResourceStore* resources = nullptr;
};

// A scene being loaded in the background (World::LoadSceneAsync). The document is read and
// parsed on a worker thread; its objects are then built on the main thread, a slice of work
// per frame, while Progress() climbs towards 0.9. At 0.9 the scene is complete and the load
// holds until allowSceneActivation is true; in the frame after that (or in the same frame,
// if it was already true) the world activates the scene, and the load is done with progress
// 1. A document that cannot be read gives its error line and an empty scene, as a direct
// load does.
class SceneLoadOperation {
public:
    // Reads through `source` on a worker thread, started at once.
    SceneLoadOperation(std::string sceneName, const SceneDocumentSource& source);
    // Builds the whole scene with `build` on the main thread, at the first step (for worlds
    // that only have a scene provider); a null scene ends the load without a scene change.
    SceneLoadOperation(std::string sceneName, std::function<std::unique_ptr<Scene>()> build);
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    const std::string& SceneName() const { return sceneName; }
    // 0 while the document is read, up to 0.9 while it is built, 0.9 exactly once the scene
    // is complete, 1 once it is active.
    float Progress() const { return progress; }
    bool IsDone() const { return stage == Stage::Done; }

    // Whether the scene may replace the active one as soon as it is complete.
    bool allowSceneActivation = true;

    static constexpr float READY_PROGRESS = 0.9f;

private:
    friend class World;
    enum class Stage { Reading, Providing, Building, Ready, Done };

    // One frame's work, spending at least one unit of building and more while `budget`
    // lasts; `whole` waits for the document and builds all of it. Returns the scene once it
    // is complete and allowed to be activated; the world activates it and calls Finish.
    std::unique_ptr<Scene> Step(std::chrono::steady_clock::duration budget, bool whole);
    void Finish();
    void StartBuilding(ParsedSceneDocument parsed);
    void BecomeReady(std::unique_ptr<Scene> built);

    std::string sceneName;
    Stage stage;
    float progress = 0;
    ResourceStore* resources = nullptr;
    std::future<ParsedSceneDocument> reading;
    std::function<std::unique_ptr<Scene>()> provide;
    Json document;
    std::unique_ptr<SceneBuild> build;
    std::unique_ptr<Scene> scene;
};

}  // namespace engine
