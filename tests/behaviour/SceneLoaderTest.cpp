// SceneLoader: the transition's frames (opening fade, one frame, background or direct load,
// closing fade), the overlay's alpha over time for every fade type, and GetCurrentScene.
#include "app/init_scene/SceneLoader.h"

#include <stdexcept>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/core/Color.h"
#include "engine/ui/Image.h"

using engine::Color;

namespace {

// The loader's overlay starts a quarter opaque, so that "untouched" differs from any fade.
const Color kOverlay{0.2f, 0.4f, 0.6f, 0.25f};

std::string InitScene(float fadeDuration) {
    return R"({"objects": [
      {"name": "Loader", "components": [
         {"type": "Undestroyable"},
         {"type": "SceneLoader", "sceneLoaderImage": "Loader/Overlay", "fadeDuration": )" +
           std::to_string(fadeDuration) + R"(}],
       "children": [{"name": "Overlay", "components": [
         {"type": "RectTransform"}, {"type": "Image", "color": [0.2, 0.4, 0.6, 0.25]}]}]},
      {"name": "Splash"}
    ]})";
}

const char* kMainScene =
    R"({"objects": [{"name": "MainMarker"}, {"name": "Second", "children": [{"name": "Third"}]}]})";

// 1 s for both fades: each takes 30 frames.
constexpr int HALF_FRAMES = 30;

class SceneLoaderTest : public scenetest::SceneTest {
protected:
    SceneLoaderTest() { assets.WriteScene("MainScene", kMainScene); }

    // Opens the init scene; a loader that survives an earlier switch goes first.
    void OpenInitScene(float fadeDuration = 1) {
        if (engine::GameObject* survivor = world.Find("Loader")) {
            world.Destroy(survivor);
            Tick();
        }
        assets.WriteScene("InitScene", InitScene(fadeDuration));
        OpenScene("InitScene");
        Tick();
        loader = SceneLoader::Instance();
        overlay = world.Find("Loader/Overlay")->GetComponent<engine::Image>();
        ASSERT_EQ(overlay->GetColor(), kOverlay);
    }

    // The overlay's alpha after the call (index 0) and after each later frame, and the first
    // index at which the main scene is active.
    struct Trace {
        std::vector<float> alpha;
        int mainFrom = -1;
    };

    // Switches, checks that a background load asks for its document at frame `loadFrame`
    // (after the call) and not before, and records until `after` frames past the arrival.
    Trace Switch(bool loadAcync, FadeTransitionType type, int loadFrame, int after = HALF_FRAMES + 5) {
        Trace trace;
        const int requestsBefore = source.Requests();
        auto record = [&] {
            EXPECT_EQ(Color(overlay->GetColor().WithAlpha(kOverlay.a)), kOverlay) << "red, green and blue stay";
            trace.alpha.push_back(overlay->GetColor().a);
            if (trace.mainFrom < 0 && world.ActiveScene().Name() == "MainScene")
                trace.mainFrom = static_cast<int>(trace.alpha.size()) - 1;
        };
        loader->SwitchToScene(Scenes::MainScene, loadAcync, type);
        record();
        if (loadAcync) {
            for (int i = 1; i < loadFrame; ++i) Step(record);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(source.Requests(), requestsBefore) << "the load starts at frame " << loadFrame << ", not before";
            Step(record);
            EXPECT_TRUE(source.WaitForRequests(requestsBefore + 1)) << "the load starts at frame " << loadFrame;
        }
        for (int i = 0; i < 600 && trace.mainFrom < 0; ++i) Step(record);
        EXPECT_GE(trace.mainFrom, 0) << "the main scene arrives";
        for (int i = 0; i < after; ++i) Step(record);
        return trace;
    }

    template <class Record>
    void Step(Record& record) {
        Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        record();
    }

    static bool NonDecreasing(const std::vector<float>& a, int from, int to) {
        for (int i = from + 1; i <= to; ++i)
            if (a[i] < a[i - 1]) return false;
        return true;
    }
    static bool NonIncreasing(const std::vector<float>& a, int from, int to) {
        for (int i = from + 1; i <= to; ++i)
            if (a[i] > a[i - 1]) return false;
        return true;
    }

    SceneLoader* loader = nullptr;
    engine::Image* overlay = nullptr;
};

// The start-up call: no overlay change, the load one frame after the call, activation
// allowed at 0.9 (or the scene would never come), and the task over once the load is done.
TEST_F(SceneLoaderTest, BackgroundLoadWithoutFadeLeavesTheOverlayAndEndsWithTheLoad) {
    OpenInitScene();
    Trace t = Switch(true, FadeTransitionType::None, 1);
    for (float a : t.alpha) EXPECT_EQ(a, kOverlay.a);
    EXPECT_NE(world.Find("Loader"), nullptr);
    EXPECT_NE(world.Find("MainMarker"), nullptr);
    EXPECT_EQ(world.Find("Splash"), nullptr);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneLoaderTest, TheTransitionTaskEndsInTheFrameAfterTheSceneArrives) {
    OpenInitScene();
    loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::None);
    EXPECT_EQ(world.Tasks().RunningCount(), 1u);
    TickUntilScene("MainScene");
    ASSERT_EQ(world.ActiveScene().Name(), "MainScene");
    EXPECT_EQ(world.Tasks().RunningCount(), 1u);  // it sees the load done at its next step
    Tick();
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(SceneLoaderTest, InOutFadesToOpaqueLoadsThenFadesBackOnceTheSceneIsActive) {
    OpenInitScene();
    // Opaque after H seconds, and the load one frame later.
    Trace t = Switch(true, FadeTransitionType::InOut, HALF_FRAMES + 1);
    const int m = t.mainFrom;
    ASSERT_GT(m, HALF_FRAMES);
    EXPECT_GT(t.alpha[0], kOverlay.a);  // the fade's first step runs inside the call
    EXPECT_LT(t.alpha[HALF_FRAMES - 3], 1.0f);
    EXPECT_EQ(t.alpha[HALF_FRAMES], 1.0f);
    EXPECT_TRUE(NonDecreasing(t.alpha, 0, m));
    for (int i = HALF_FRAMES; i <= m; ++i) EXPECT_EQ(t.alpha[i], 1.0f) << "frame " << i;
    // Back to transparent over H seconds, starting the frame after the arrival.
    EXPECT_LT(t.alpha[m + 1], 1.0f);
    EXPECT_GT(t.alpha[m + HALF_FRAMES - 2], 0.0f);
    EXPECT_EQ(t.alpha[m + HALF_FRAMES + 1], 0.0f);
    EXPECT_TRUE(NonIncreasing(t.alpha, m, static_cast<int>(t.alpha.size()) - 1));
}

TEST_F(SceneLoaderTest, InFadesToOpaqueAndClearsAtTheFirstStepOfTheClosingFade) {
    OpenInitScene();
    Trace t = Switch(true, FadeTransitionType::In, HALF_FRAMES + 1, 3);
    const int m = t.mainFrom;
    EXPECT_LT(t.alpha[HALF_FRAMES - 3], 1.0f);
    EXPECT_EQ(t.alpha[HALF_FRAMES], 1.0f);
    EXPECT_EQ(t.alpha[m], 1.0f);
    EXPECT_EQ(t.alpha[m + 1], 0.0f);
}

TEST_F(SceneLoaderTest, OutIsOpaqueFromTheCallAndFadesOutAfterTheLoad) {
    OpenInitScene();
    Trace t = Switch(true, FadeTransitionType::Out, 1);
    const int m = t.mainFrom;
    for (int i = 0; i <= m; ++i) EXPECT_EQ(t.alpha[i], 1.0f) << "frame " << i;
    EXPECT_LT(t.alpha[m + 1], 1.0f);
    EXPECT_GT(t.alpha[m + HALF_FRAMES - 2], 0.0f);
    EXPECT_EQ(t.alpha[m + HALF_FRAMES + 1], 0.0f);
    EXPECT_TRUE(NonIncreasing(t.alpha, m, static_cast<int>(t.alpha.size()) - 1));
}

// A direct load comes at the end of the frame after the call, whatever the fade type. Its
// closing fade starts before the load, takes over from the opening fade and goes on in the
// new scene.
TEST_F(SceneLoaderTest, DirectLoadNeverWaitsForTheOpeningFade) {
    struct Case {
        FadeTransitionType type;
        float alphaAtCall;  // negative: anything above the start
        float alphaAtEnd;
    };
    const std::vector<Case> cases = {
        {FadeTransitionType::None, kOverlay.a, kOverlay.a},
        {FadeTransitionType::InOut, -1, 0},
        {FadeTransitionType::In, -1, 0},
        {FadeTransitionType::Out, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        OpenInitScene();
        const int requestsBefore = source.Requests();
        Trace t = Switch(false, c.type, 0);
        EXPECT_EQ(t.mainFrom, 1);
        if (c.alphaAtCall < 0) {
            EXPECT_GT(t.alpha[0], kOverlay.a);
        } else {
            EXPECT_EQ(t.alpha[0], c.alphaAtCall);
        }
        EXPECT_TRUE(NonIncreasing(t.alpha, 1, static_cast<int>(t.alpha.size()) - 1));
        EXPECT_EQ(t.alpha.back(), c.alphaAtEnd);
        if (c.type == FadeTransitionType::In) {
            EXPECT_EQ(t.alpha[1], 0.0f);
        }
        EXPECT_EQ(source.Requests(), requestsBefore) << "no background load";
    }
}

TEST_F(SceneLoaderTest, AFadeDurationOfZeroSetsEachEndColourAtTheFirstStep) {
    struct Case {
        FadeTransitionType type;
        int loadFrame;  // InOut and In wait 0 s, then one frame
    };
    for (const Case& c :
         {Case{FadeTransitionType::InOut, 2}, Case{FadeTransitionType::In, 2}, Case{FadeTransitionType::Out, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        OpenInitScene(0);
        Trace t = Switch(true, c.type, c.loadFrame, 3);
        EXPECT_EQ(t.alpha[0], 1.0f);
        EXPECT_EQ(t.alpha[t.mainFrom], 1.0f);
        EXPECT_EQ(t.alpha[t.mainFrom + 1], 0.0f);
    }
}

TEST_F(SceneLoaderTest, GetCurrentSceneNamesTheActiveSceneIgnoringLetterCase) {
    OpenInitScene();
    EXPECT_EQ(loader->GetCurrentScene(), Scenes::InitScene);
    loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::None);
    TickUntilScene("MainScene");
    EXPECT_EQ(loader->GetCurrentScene(), Scenes::MainScene);

    struct Case {
        const char* name;
        Scenes expected;
    };
    for (const Case& c : {Case{"mainscene", Scenes::MainScene}, Case{"MAINSCENE", Scenes::MainScene},
                          Case{"initScene", Scenes::InitScene}}) {
        world.ActivateScene(std::make_unique<engine::Scene>(c.name));
        EXPECT_EQ(loader->GetCurrentScene(), c.expected) << c.name;
    }
    for (const char* other : {"Other", "Main Scene", ""}) {
        world.ActivateScene(std::make_unique<engine::Scene>(other));
        EXPECT_THROW(loader->GetCurrentScene(), std::invalid_argument) << '"' << other << '"';
    }
}

}  // namespace
