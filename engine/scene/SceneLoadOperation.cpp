#include "engine/scene/SceneLoadOperation.h"

#include <algorithm>
#include <cmath>
#include "engine/core/DescribeException.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"

namespace engine {

namespace {
ParsedSceneDocument ReadSafely(const std::function<ParsedSceneDocument(std::string_view)>& read,
                               const std::string& sceneName) {
    try {
        return read(sceneName);
    } catch (...) {
        return {sceneName, Failure{"Scene '" + sceneName + "' could not be read: " + DescribeException()}};
    }
}
}  // namespace

SceneLoadOperation::SceneLoadOperation(std::string name, const SceneDocumentSource& source)
    : sceneName(std::move(name)), stage(Stage::Reading), resources(source.resources) {
    reading =
        std::async(std::launch::async, [read = source.read, scene = sceneName] { return ReadSafely(read, scene); });
}

SceneLoadOperation::SceneLoadOperation(std::string name, std::function<std::unique_ptr<Scene>()> buildWhole)
    : sceneName(std::move(name)), stage(Stage::Providing), provide(std::move(buildWhole)) {}

// The worker, if still reading, is waited for by the future's destructor.
SceneLoadOperation::~SceneLoadOperation() = default;

std::unique_ptr<Scene> SceneLoadOperation::Step(std::chrono::steady_clock::duration budget, bool whole) {
    auto deadline = std::chrono::steady_clock::now() + budget;
    if (stage == Stage::Reading) {
        if (!whole && reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        StartBuilding(reading.get());
    }
    if (stage == Stage::Providing) {
        std::unique_ptr<Scene> built = provide();
        provide = nullptr;
        if (!built) {
            Finish();
            return nullptr;
        }
        BecomeReady(std::move(built));
    }
    if (stage == Stage::Building) {
        bool complete = build->Step([deadline, whole] { return whole || std::chrono::steady_clock::now() < deadline; });
        if (complete) {
            BecomeReady(build->TakeScene());
        } else {
            // Strictly below the ready mark, which tells that the scene is complete.
            progress = std::min(READY_PROGRESS * build->Progress(), std::nextafter(READY_PROGRESS, 0.0f));
        }
    }
    if (stage == Stage::Ready && allowSceneActivation) return std::move(scene);
    return nullptr;
}

void SceneLoadOperation::StartBuilding(ParsedSceneDocument parsed) {
    if (!parsed.document) {
        Log::Error(parsed.document.Error());
        BecomeReady(std::make_unique<Scene>(sceneName));
        return;
    }
    document = std::move(*parsed.document);
    build = std::make_unique<SceneBuild>(document, sceneName, parsed.documentName, resources);
    stage = Stage::Building;
}

void SceneLoadOperation::BecomeReady(std::unique_ptr<Scene> built) {
    build.reset();
    document = Json();
    scene = std::move(built);
    progress = READY_PROGRESS;
    stage = Stage::Ready;
}

void SceneLoadOperation::Finish() {
    scene.reset();
    progress = 1;
    stage = Stage::Done;
}

}  // namespace engine
