#pragma once
// Shared pieces of the scene-switching tests: a temporary assets folder of small scene
// documents, a document source that tells when a background load asks for its document,
// and a fixture with a headless world loading its scenes from that folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/AppTypes.h"
#include "engine/EngineTypes.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/World.h"

namespace scenetest {

// A folder of scene documents under the system's temporary folder, removed at the end.
class TempAssets {
public:
    TempAssets() {
        static int serial = 0;
        root = std::filesystem::temp_directory_path() /
               ("sorvane-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root / "Scenes");
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void WriteScene(const std::string& name, const std::string& text) const {
        std::ofstream(root / "Scenes" / (name + ".json")) << text;
    }
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

// Reads scene documents from a store and notes that a load asked for one. The note is made
// on the load's worker thread, hence atomic.
class WatchedSource {
public:
    explicit WatchedSource(engine::ResourceStore& s) : store(s) {}

    engine::SceneDocumentSource Source() {
        return {[this](std::string_view name) {
                    ++requests;
                    return engine::ReadSceneDocument(store, name);
                },
                &store};
    }
    int Requests() const { return requests; }
    // Whether a request comes within `timeout` (the worker runs at its own pace).
    bool WaitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(2)) const {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (requests < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return requests >= count;
    }

private:
    engine::ResourceStore& store;
    std::atomic<int> requests = 0;
};

// A fresh world on a headless platform, every component type registered, scenes from a
// temporary assets folder, the log captured.
class SceneTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    SceneTest() : store(assets.Root()), source(store) {
        engine::RegisterEngineTypes();
        RegisterAppTypes();
        engine::Log::SetConsoleEnabled(false);
        engine::LoadScenesFromStore(world, store);
        world.SetSceneDocumentSource(source.Source());
    }
    ~SceneTest() override { engine::Log::SetConsoleEnabled(true); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(FRAME);
    }
    // Ticks until the active scene has the name, at most `limit` frames; the frames ticked.
    int TickUntilScene(const std::string& name, int limit = 600) {
        int frames = 0;
        while (world.ActiveScene().Name() != name && frames < limit) {
            Tick();
            ++frames;
            // Lets the load's worker keep pace with frames that take no time.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return frames;
    }
    void OpenScene(const std::string& name) { world.ActivateScene(world.BuildScene(name)); }

    TempAssets assets;
    engine::ResourceStore store;
    WatchedSource source;
    engine::LogCapture log;
    engine::HeadlessPlatform platform;
    engine::World world;
};

}  // namespace scenetest
