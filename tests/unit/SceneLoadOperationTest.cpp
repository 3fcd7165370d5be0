// Background scene loads: the document is read off the main thread, built a slice per frame,
// held at 0.9 until activation is allowed, then activated like a direct load.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <unistd.h>

#include "CoreTestSupport.h"
#include "engine/assets/ResourceStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/SceneLoadOperation.h"

using namespace engine;
using coretest::JournalOf;
using coretest::Probe;
using Events = std::vector<std::string>;

namespace {

// Two roots with children; the peers point across roots, so they resolve only once the whole
// document is built.
const char* kNext = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "peer": "B/B1"}],
   "children": [{"name": "A1", "components": [{"type": "Probe"}]},
                {"name": "A2", "active": false, "components": [{"type": "Probe"}]}]},
  {"name": "B", "components": [{"type": "FieldSample", "count": 7, "label": "seven"}],
   "children": [{"name": "B1", "components": [{"type": "Probe", "peer": "A"}]}]}
]})";

class SceneLoadOperationTest : public coretest::CoreTest {
protected:
    SceneLoadOperationTest() : folder(MakeFolder()), store(folder) {
        Write("Next", kNext);
        Write("Broken", "{\"objects\": [");
        Activate(R"({"objects": [{"name": "Old", "components": [{"type": "Probe"}]},
                                 {"name": "Keeper", "components": [{"type": "Probe"}]}]})");
        world.DontDestroyOnLoad(world.Find("Keeper"));
        LoadScenesFromStore(world, store);
    }
    ~SceneLoadOperationTest() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static std::filesystem::path MakeFolder() {
        static int serial = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("sorvane-load-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(dir / "Scenes");
        return dir;
    }
    void Write(const std::string& scene, const std::string& text) {
        std::ofstream(folder / "Scenes" / (scene + ".json")) << text;
    }

    // Ticks until the load has parsed its document (the worker's pace is not the frame's).
    void TickUntilBuilding(SceneLoadOperation& load) {
        for (int i = 0; i < 1000 && load.Progress() == 0; ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::filesystem::path folder;
    ResourceStore store;
};

TEST_F(SceneLoadOperationTest, BuildsAcrossFramesHoldsAtTheReadyMarkAndActivatesOnceAllowed) {
    world.SetSceneBuildBudget(std::chrono::steady_clock::duration::zero());  // one unit per frame
    auto load = world.LoadSceneAsync("Next");
    load->allowSceneActivation = false;
    EXPECT_EQ(load->Progress(), 0.0f);
    TickUntilBuilding(*load);

    std::vector<float> seen;
    for (int i = 0; i < 100 && load->Progress() < SceneLoadOperation::READY_PROGRESS; ++i) {
        seen.push_back(load->Progress());
        EXPECT_EQ(world.ActiveScene().Name(), "Test");
        EXPECT_EQ(world.Find("A"), nullptr);  // objects being built are not in the world
        Tick();
    }
    // Five objects, five components, the references: one unit per frame.
    EXPECT_GE(seen.size(), 8u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(load->Progress(), SceneLoadOperation::READY_PROGRESS);

    Tick(30);  // held back: nothing changes
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->Progress(), SceneLoadOperation::READY_PROGRESS);
    EXPECT_EQ(world.ActiveScene().Name(), "Test");
    EXPECT_TRUE(JournalOf("A").empty());

    load->allowSceneActivation = true;
    coretest::Journal().clear();
    Tick();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(JournalOf("Old"), (Events{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    // Every Awake before any OnEnable; the inactive child gets neither.
    const auto& journal = coretest::Journal();
    auto lastAwake = std::find(journal.begin(), journal.end(), "B1.Awake");
    auto firstEnable = std::find(journal.begin(), journal.end(), "A.OnEnable");
    ASSERT_NE(lastAwake, journal.end());
    ASSERT_NE(firstEnable, journal.end());
    EXPECT_LT(lastAwake, firstEnable);
    EXPECT_TRUE(JournalOf("A2").empty());

    Probe* a = world.Find("A")->GetComponent<Probe>();
    Probe* b1 = world.Find("B/B1")->GetComponent<Probe>();
    EXPECT_EQ(a->peer.Get(), b1);
    EXPECT_EQ(b1->peer.Get(), a);
    EXPECT_TRUE(a->peerSetInAwake);
    EXPECT_EQ(world.Find("B")->GetComponent<coretest::FieldSample>()->label, "seven");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneLoadOperationTest, BuildsTheSameSceneAsADirectLoad) {
    std::unique_ptr<Scene> direct = LoadSceneFromStore(store, "Next");
    for (auto budget :
         {std::chrono::steady_clock::duration::zero(), std::chrono::steady_clock::duration(std::chrono::seconds(1))}) {
        world.SetSceneBuildBudget(budget);
        auto load = world.LoadSceneAsync("Next");
        for (int i = 0; i < 2000 && !load->IsDone(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(load->IsDone());
        ASSERT_EQ(world.ActiveScene().Roots().size(), direct->Roots().size());
        for (size_t i = 0; i < direct->Roots().size(); ++i)
            EXPECT_EQ(SceneDocument::WriteTree(*world.ActiveScene().Roots()[i], {}),
                      SceneDocument::WriteTree(*direct->Roots()[i], {}));
    }
}

TEST_F(SceneLoadOperationTest, AllowedFromTheStartItActivatesAsSoonAsItIsBuilt) {
    auto load = world.LoadSceneAsync("Next");
    for (int i = 0; i < 2000 && !load->IsDone(); ++i) {
        EXPECT_NE(load->Progress(), SceneLoadOperation::READY_PROGRESS);  // never held
        Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
}

// An unreadable document gives its error line (from the main thread) and an empty scene, as
// a direct load does; without a document source the scene provider builds it.
TEST_F(SceneLoadOperationTest, MissingOrMalformedDocumentsAndTheProviderFallback) {
    struct Case {
        const char* scene;
        bool documentSource;
        const char* error;  // part of the one error line, or empty
        size_t roots;
    };
    const std::vector<Case> cases = {
        {"Missing", true, "Scenes/Missing: scene document not found", 0},
        {"Broken", true, "Scenes/Broken: malformed JSON", 0},
        {"Next", false, "", 2},
    };
    for (const Case& c : cases) {
        if (!c.documentSource) world.SetSceneDocumentSource({});
        log.Clear();
        auto load = world.LoadSceneAsync(c.scene);
        for (int i = 0; i < 2000 && !load->IsDone(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(load->IsDone()) << c.scene;
        EXPECT_EQ(world.ActiveScene().Name(), c.scene);
        EXPECT_EQ(world.ActiveScene().Roots().size(), c.roots) << c.scene;
        EXPECT_EQ(log.Count(LogLevel::Error), *c.error ? 1 : 0) << c.scene;
        if (*c.error) {
            EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.error)) << c.scene;
        }
    }
}

TEST_F(SceneLoadOperationTest, TheDocumentIsReadOffTheMainThreadWhileFramesGoOn) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread::id readerThread;
    world.SetSceneDocumentSource({[&](std::string_view name) {
                                      readerThread = std::this_thread::get_id();
                                      released.wait_for(std::chrono::seconds(5));
                                      return ReadSceneDocument(store, name);
                                  },
                                  &store});
    auto load = world.LoadSceneAsync("Next");
    uint64_t before = Time::FrameCount();
    Tick(20);  // the reader is blocked; the frames are not
    EXPECT_EQ(Time::FrameCount(), before + 20);
    EXPECT_EQ(load->Progress(), 0.0f);
    EXPECT_EQ(world.ActiveScene().Name(), "Test");
    release.set_value();
    for (int i = 0; i < 2000 && !load->IsDone(); ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(load->IsDone());
    EXPECT_NE(readerThread, std::this_thread::get_id());
}

// Deterministic loads wait for the reader at their first step and build everything then, so
// a slow reader changes the wall time but not the frames.
TEST_F(SceneLoadOperationTest, DeterministicLoadsTakeTheSameFramesHoweverSlowTheReader) {
    world.SetSceneLoadsDeterministic(true);
    world.SetSceneBuildBudget(std::chrono::steady_clock::duration::zero());
    world.SetSceneDocumentSource({[&](std::string_view name) {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(30));
                                      return ReadSceneDocument(store, name);
                                  },
                                  &store});
    auto held = world.LoadSceneAsync("Next");
    held->allowSceneActivation = false;
    Tick();
    EXPECT_EQ(held->Progress(), SceneLoadOperation::READY_PROGRESS);
    held->allowSceneActivation = true;
    Tick();
    EXPECT_TRUE(held->IsDone());
    auto allowed = world.LoadSceneAsync("Broken");
    Tick();
    EXPECT_TRUE(allowed->IsDone());
    EXPECT_EQ(world.ActiveScene().Name(), "Broken");
}

TEST_F(SceneLoadOperationTest, LoadsRunOneAfterTheOtherInTheOrderAsked) {
    Write("Other", R"({"objects": [{"name": "O"}]})");
    auto first = world.LoadSceneAsync("Next");
    first->allowSceneActivation = false;
    auto second = world.LoadSceneAsync("Other");
    for (int i = 0; i < 2000 && first->Progress() < SceneLoadOperation::READY_PROGRESS; ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Tick(10);
    EXPECT_EQ(second->Progress(), 0.0f);  // waits behind the held-back load
    first->allowSceneActivation = true;
    for (int i = 0; i < 2000 && !second->IsDone(); ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(world.ActiveScene().Name(), "Other");
}

// A world that goes away with a load under way waits for its reader and leaks nothing.
TEST_F(SceneLoadOperationTest, AWorldEndingMidLoadCleansUp) {
    int before = Object::LiveCount();
    {
        World other;
        LoadScenesFromStore(other, store);
        other.SetSceneBuildBudget(std::chrono::steady_clock::duration::zero());
        auto load = other.LoadSceneAsync("Next");
        for (int i = 0; i < 1000 && load->Progress() == 0; ++i) {
            other.Tick(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        other.Tick(1.0 / 60.0);
        EXPECT_GT(load->Progress(), 0.0f);
        EXPECT_FALSE(load->IsDone());
    }
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
