// The SDL frame loop offscreen: events into Input, window and app events to the platform and
// the frame driver.
#include "engine/platform/sdl/SdlFrameLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Input = engine::Input;
using engine::SdlFrameLoop;
using engine::Vec2;

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 120;

// Keeps the pause and quit notifications.
class LoopProbe : public engine::Component {
    SORVANE_COMPONENT(LoopProbe)
public:
    void Fields(engine::FieldVisitor&) override {}
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
    std::vector<bool> pauses;
    int quits = 0;
};

class SdlFrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        platform = sdltest::OffscreenPlatform(WIDTH, HEIGHT);
        probe = world.CreateObject("probe")->AddComponent<LoopProbe>();
        engine::FrameDriver::Hooks hooks;
        hooks.buildDrawList = [this] { return BuildList(); };
        loop = std::make_unique<SdlFrameLoop>(world, *platform, audio, hooks);
    }
    void TearDown() override { Input::Reset(); }

    engine::DrawList BuildList() const {
        ++builds;
        engine::DrawList list;
        list.width = WIDTH;
        list.height = HEIGHT;
        list.commands.push_back(sdltest::Box(engine::DrawCommand::Kind::Rect, 0, 0, boxWidth, 10));
        if (sprite) {
            list.commands.push_back(sdltest::Box(engine::DrawCommand::Kind::Sprite, 0, 20, 10, 10));
            list.commands.back().sprite = sprite;
        }
        return list;
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static SDL_Event MouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat;
        return e;
    }

    engine::World world;
    engine::Mixer mixer;
    engine::HeadlessAudio audio{mixer};
    std::unique_ptr<engine::SdlPlatform> platform;
    std::unique_ptr<SdlFrameLoop> loop;
    LoopProbe* probe = nullptr;
    float boxWidth = 10;
    std::shared_ptr<engine::Sprite> sprite;
    mutable int builds = 0;
};

// Pending events come in before each frame; a held button keeps the window awake.
TEST_F(SdlFrameLoopTest, EventsComeInBeforeEachFrameAndAHeldButtonKeepsTheWindowAwake) {
    loop->RunFrames(2);
    EXPECT_EQ(loop->Driver().GetStats().frames, 2u);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(loop->Driver().GetStats().draws, 1u);
    EXPECT_TRUE(loop->Driver().Idle());
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
    loop->RunFrames(2);
    EXPECT_FALSE(loop->Driver().Idle());
    Push(MouseButton(SDL_MOUSEBUTTONUP, 5, 5));
    loop->RunFrames(1);
    EXPECT_TRUE(loop->Driver().Idle());
}

TEST_F(SdlFrameLoopTest, MouseEventsArriveInScreenPixelsFromTheLowerLeft) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    loop->RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, HEIGHT - 20}));
    SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONUP, 0, 0);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: Input makes its own
    Push(fromTouch);
    loop->RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Push(MouseButton(SDL_MOUSEBUTTONUP, 30, 40));
    loop->RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{30, HEIGHT - 40}));
}

TEST_F(SdlFrameLoopTest, FingersGetSmallIdsAndPixelPositions) {
    Push(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 1002, 0.5f, 0.25f));
    loop->RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{WIDTH * 0.25f, HEIGHT * 0.5f}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{WIDTH * 0.5f, HEIGHT * 0.75f}));

    Push(Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f));
    loop->RunFrames(2);
    Push(Finger(SDL_FINGERDOWN, 1003, 0.0f, 1.0f));  // takes the freed id 0
    Push(Finger(SDL_FINGERMOTION, 1002, 1.0f, 0.0f));
    loop->RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    for (const auto& touch : Input::Touches()) {
        if (touch.fingerId == 0) {
            EXPECT_EQ(touch.position, (Vec2{0, 0}));
        }
        if (touch.fingerId == 1) {
            EXPECT_EQ(touch.position, (Vec2{WIDTH, HEIGHT}));
        }
    }
}

TEST_F(SdlFrameLoopTest, KeysAreNamedAndTheBackButtonIsEscape) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_S));
    loop->RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKeyDown("S"));
    EXPECT_FALSE(loop->Driver().Idle());  // keys held
    Push(Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_S, true));  // auto-repeat is no new press
    loop->RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKeyDown("S"));
    EXPECT_TRUE(Input::GetKey("S"));
    EXPECT_EQ(engine::SdlInput::KeyName(SDL_SCANCODE_RETURN), "Return");
    EXPECT_EQ(engine::SdlInput::KeyName(SDL_SCANCODE_SPACE), "Space");
}

TEST_F(SdlFrameLoopTest, ADeviceResetMakesTheTexturesAgain) {
    sprite = std::make_shared<engine::Sprite>(std::make_shared<const engine::Texture>(2, 2), Vec2{}, Vec2{2, 2},
                                              Vec2{0.5f, 0.5f}, 100.0f);
    loop->RunFrames(1);
    ASSERT_TRUE(platform->Capture());
    auto& sprites = platform->Renderer().Sprites();
    EXPECT_EQ(sprites.TexturesMade(), 1u);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    Push(reset);
    loop->RunFrames(1);  // the lost screen is drawn again
    EXPECT_EQ(sprites.TexturesMade(), 2u);
    EXPECT_EQ(sprites.TextureCount(), 1u);
}

TEST_F(SdlFrameLoopTest, QuitAndMinimizeReachThePlatformAndTheWorld) {
    // Window events that send the app to the background and back, and the phones' own.
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = platform->WindowId();
        e.window.event = what;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const std::pair<SDL_Event, SDL_Event> awayAndBack[] = {
        {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
        {window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)},
        {app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND)},
    };
    for (const auto& [away, back] : awayAndBack) {
        probe->pauses.clear();
        Push(away);
        Push(away);  // told once however often it comes
        Push(back);
        loop->RunFrames(1);
        EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false})) << "event " << away.type;
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    loop->RunFrames(3);  // the quit comes in before the next frame, which does not run
    EXPECT_TRUE(platform->QuitRequested());
    EXPECT_EQ(loop->Driver().GetStats().frames, 3u);
    EXPECT_EQ(probe->quits, 1);
    loop->Run();  // returns at once
    EXPECT_EQ(loop->Driver().GetStats().frames, 3u);
    EXPECT_EQ(probe->quits, 1);
}

}  // namespace
