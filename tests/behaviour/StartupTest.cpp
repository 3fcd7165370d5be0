// Start-up: the Initializer's screen-sleep setting and singleton start, the switch to the main
// scene after 2 s of game time (and never without them), the long-lived objects that live on
// in the main scene, and the shipped init scene document.
#include "app/init_scene/Initializer.h"

#include <set>
#include <vector>

#include "SceneTestSupport.h"
#include "app/init_scene/AdsConsentController.h"
#include "app/init_scene/AdsManager.h"
#include "app/init_scene/AudioController.h"
#include "app/init_scene/SceneLoader.h"
#include "app/init_scene/Undestroyable.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using engine::LogLevel;

namespace {

struct InitOptions {
    bool disableScreenSleep = true;
    bool withAudioController = true;
};

std::string InitScene(InitOptions o) {
    std::string audio = o.withAudioController ? R"(
      {"name": "AudioController", "components": [{"type": "Undestroyable"},
                                                 {"type": "AudioController", "otherSoundsSourcesCount": 2}]},)"
                                              : "";
    return R"({"objects": [
      {"name": "Splash"},
      {"name": "Initializer", "components": [{"type": "Initializer", "disableScreenSleep": )" +
           std::string(o.disableScreenSleep ? "true" : "false") + R"(}]},)" + audio + R"(
      {"name": "SceneLoader", "components": [{"type": "Undestroyable"}, {"type": "SceneLoader"}]},
      {"name": "AdsManager", "components": [{"type": "Undestroyable"}, {"type": "AdsManager"}]},
      {"name": "AdsConsentController", "components": [{"type": "Undestroyable"}, {"type": "AdsConsentController"}]}
    ]})";
}

// The frame in which the delayed call runs (2 s at 60 frames a second), and the frame after
// it, in which the background load starts.
constexpr int SWITCH_FRAME = 120;
constexpr int LOAD_FRAME = SWITCH_FRAME + 1;

class StartupTest : public scenetest::SceneTest {
protected:
    StartupTest() {
        assets.WriteScene("MainScene", R"({"objects": [{"name": "MainMarker"}]})");
        // The ads manager of the init scene initializes the ads SDK, which needs an inventory.
        std::filesystem::create_directories(assets.Root() / "Json");
        std::ofstream(assets.Root() / "Json/house_ads.json") << R"({"productName": "Test Ads"})";
    }

    void Start(InitOptions options = {}) {
        assets.WriteScene("InitScene", InitScene(options));
        OpenScene("InitScene");
    }
    // Checks that no background load has asked for its document and the init scene is on.
    void ExpectNoLoadYet() {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(source.Requests(), 0);
        EXPECT_EQ(world.ActiveScene().Name(), "InitScene");
    }
};

TEST_F(StartupTest, TheMainSceneIsLoadedAfterTwoSecondsOfGameTimeAndNotBefore) {
    Start();
    Tick(LOAD_FRAME - 1);
    ExpectNoLoadYet();
    Tick();
    EXPECT_TRUE(source.WaitForRequests(1));
    EXPECT_GE(engine::Time::GameTime(), 2.0 - 1e-6);
    TickUntilScene("MainScene");
    EXPECT_EQ(world.ActiveScene().Name(), "MainScene");
    EXPECT_NE(world.Find("MainMarker"), nullptr);
    EXPECT_EQ(source.Requests(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StartupTest, TheLongLivedComponentsLiveOnInTheMainScene) {
    Start();
    Tick();
    AudioController* audio = AudioController::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    AdsManager* ads = AdsManager::Instance();
    AdsConsentController* consent = AdsConsentController::Instance();
    TickUntilScene("MainScene", LOAD_FRAME + 600);
    ASSERT_EQ(world.ActiveScene().Name(), "MainScene");
    EXPECT_EQ(AudioController::Instance(), audio);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(AdsConsentController::Instance(), consent);
    for (const char* name : {"AudioController", "SceneLoader", "AdsManager", "AdsConsentController"})
        EXPECT_NE(world.Find(name), nullptr) << name;
    EXPECT_EQ(world.Find("Initializer"), nullptr);
    EXPECT_EQ(world.Find("Splash"), nullptr);
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "(singleton)"));
    // Init ran on the scene's controller: the music source and its two effect sources.
    ASSERT_NE(world.Find("AudioController/SoursesParent"), nullptr);
    EXPECT_EQ(world.Find("AudioController/SoursesParent")->GetComponents<engine::AudioSource>().size(), 3u);
}

// The delay counts game time: a stopped clock holds the switch, a running one releases it.
TEST_F(StartupTest, AStoppedClockHoldsTheSwitch) {
    Start();
    engine::Time::SetTimeScale(0);
    Tick(3 * LOAD_FRAME);
    ExpectNoLoadYet();
    engine::Time::SetTimeScale(1);
    Tick(LOAD_FRAME - 1);
    ExpectNoLoadYet();
    Tick();
    EXPECT_TRUE(source.WaitForRequests(1));
}

TEST_F(StartupTest, StoppingTheInitializerBeforeTheDelayCancelsTheSwitch) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        Start();
        Tick(SWITCH_FRAME / 2);
        engine::GameObject* initializer = world.Find("Initializer");
        ASSERT_NE(initializer, nullptr);
        if (destroy)
            world.Destroy(initializer);
        else
            initializer->SetActive(false);
        Tick(3 * LOAD_FRAME);
        ExpectNoLoadYet();
        if (!destroy) {
            // Reactivated, it does not start over: the task was stopped for good.
            initializer->SetActive(true);
            Tick(3 * LOAD_FRAME);
            ExpectNoLoadYet();
        }
        // The survivors of this round would be doubled by the next one.
        for (const char* name : {"SceneLoader", "AudioController", "AdsManager", "AdsConsentController"})
            world.Destroy(world.Find(name));
        Tick();
    }
}

TEST_F(StartupTest, AnInitSceneWithoutAudioControllerCreatesOneAndStillStarts) {
    Start({.withAudioController = false});
    const std::string created =
        "[Singleton] An instance of AudioController is needed in the scene, so '(singleton) AudioController' was "
        "created with DontDestroyOnLoad.";
    EXPECT_TRUE(log.Contains(LogLevel::Info, created));
    // The class default of 3 effect sources, and the music source, made by Init.
    engine::GameObject* parent = world.Find("(singleton) AudioController/SoursesParent");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetComponents<engine::AudioSource>().size(), 4u);
    TickUntilScene("MainScene", LOAD_FRAME + 600);
    EXPECT_EQ(world.ActiveScene().Name(), "MainScene");
    EXPECT_EQ(AudioController::Instance(), world.Find("(singleton) AudioController")->GetComponent<AudioController>());
    int createdLines = 0;
    for (const auto& e : log.Entries()) createdLines += e.text == created;
    EXPECT_EQ(createdLines, 1);
}

TEST_F(StartupTest, TheScreenStaysOnOnlyWhenTheSceneAsksForIt) {
    for (bool disable : {false, true}) {
        engine::HeadlessPlatform device;  // the current platform for this case
        engine::World round;
        LoadScenesFromStore(round, store);
        assets.WriteScene("InitScene", InitScene({.disableScreenSleep = disable}));
        round.ActivateScene(round.BuildScene("InitScene"));
        EXPECT_EQ(device.SleepTimeout(), disable ? engine::Platform::NEVER_SLEEP : 0) << disable;
    }
}

// The init scene that ships: every start-up part in place, each long-lived one on an object
// that survives, the overlay above everything and clear, and no error while it loads.
TEST(ShippedInitSceneTest, HoldsTheStartUpPartsAndLoadsCleanly) {
    engine::RegisterEngineTypes();
    RegisterAppTypes();
    engine::LogCapture log;
    engine::HeadlessPlatform platform;
    engine::ResourceStore store(SORVANE_ASSETS);
    engine::RegisterSpriteLoader(store);
    engine::World world;
    world.ActivateScene(engine::LoadSceneFromStore(store, "InitScene"));
    world.Tick(1.0 / 60.0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Warning) << e.text;

    EXPECT_NE(world.FindObjectOfType<Initializer>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Initializer>()->GetComponent<Undestroyable>(), nullptr);
    std::set<engine::GameObject*> longLived;
    for (engine::Component* c : std::vector<engine::Component*>{
             world.FindObjectOfType<AudioController>(), world.FindObjectOfType<SceneLoader>(),
             world.FindObjectOfType<AdsManager>(), world.FindObjectOfType<AdsConsentController>()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c->GetGameObject()->Root()->GetComponent<Undestroyable>(), nullptr) << c->TypeName();
        EXPECT_EQ(c->GetGameObject()->GetScene(), &world.PersistentScene()) << c->TypeName();
    }
    SceneLoader* loader = world.FindObjectOfType<SceneLoader>();
    ASSERT_TRUE(loader->sceneLoaderImage);
    EXPECT_GT(loader->fadeDuration, 0);
    engine::Image* overlay = loader->sceneLoaderImage.Get();
    EXPECT_EQ(overlay->GetColor().a, 0);
    EXPECT_FALSE(overlay->RaycastTarget()) << "a clear overlay must not catch the main scene's taps";
    std::vector<engine::Canvas*> canvases = engine::Canvas::RootCanvasesInDrawOrder(world);
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(canvases.back(), overlay->GetGameObject()->GetComponentInParent<engine::Canvas>())
        << "the overlay is drawn last";
    engine::GameObject* logo = world.Find("Logo");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(logo->GetComponent<engine::Image>()->GetSprite(), nullptr);
}

}  // namespace
