#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;
using uitest::Events;
using uitest::PointerProbe;
using Strings = std::vector<std::string>;

class UiPointerTest : public uitest::UiFixture {
protected:
    // Two overlapping images: "Back" at the centre, "Front" (drawn later) covering its right half.
    void MakeOverlap() {
        back = MakeImage("Back", nullptr, {0, 0}, {400, 400});
        front = MakeImage("Front", nullptr, {200, 0}, {400, 400});
        back->AddComponent<PointerProbe>();
        front->AddComponent<PointerProbe>();
    }
    engine::GameObject* back = nullptr;
    engine::GameObject* front = nullptr;
};

TEST_F(UiPointerTest, TheTopmostTargetGetsTheEvents) {
    MakeOverlap();
    Tap({100, 0});  // both images are under this point
    EXPECT_EQ(Events(), (Strings{"Front.down", "Front.up", "Front.click"}));
    Events().clear();
    Tap({-100, 0});  // only the back image
    EXPECT_EQ(Events(), (Strings{"Back.down", "Back.up", "Back.click"}));
    Events().clear();
    Tap({-400, 0});  // nothing
    EXPECT_TRUE(Events().empty());
}

TEST_F(UiPointerTest, ClickOnlyWhenReleasedOverThePressedTarget) {
    MakeOverlap();
    Press({-150, 0});
    Frame();
    Release({350, 0});  // over Front only
    Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down", "Back.up"}));
    Events().clear();
    Press({-150, 0});
    Frame();
    Release({-400, 0});  // over nothing
    Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down", "Back.up"}));
}

TEST_F(UiPointerTest, PressAndReleaseWithinOneFrameClicks) {
    MakeOverlap();
    Press({-150, 0});
    Release({-150, 0});
    Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down", "Back.up", "Back.click"}));
    Events().clear();
    Frame();
    EXPECT_TRUE(Events().empty());
}

TEST_F(UiPointerTest, TargetsThatLetPointersThrough) {
    struct Case {
        const char* name;
        void (*makeFrontTransparent)(engine::GameObject& front);
    };
    const Case cases[] = {
        {"no raycast target", [](engine::GameObject& f) { f.GetComponent<engine::Image>()->SetRaycastTarget(false); }},
        {"canvas group not blocking",
         [](engine::GameObject& f) { f.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"inactive object", [](engine::GameObject& f) { f.SetActive(false); }},
        {"disabled image", [](engine::GameObject& f) { f.GetComponent<engine::Image>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Events().clear();
        engine::World::Current().Destroy(world.Find("Back"));
        engine::World::Current().Destroy(world.Find("Front"));
        Frame();
        MakeOverlap();
        c.makeFrontTransparent(*front);
        Tap({100, 0});
        EXPECT_EQ(Events(), (Strings{"Back.down", "Back.up", "Back.click"}));
    }
}

TEST_F(UiPointerTest, CanvasGroupAboveBlocksItsWholeSubtreeButNotSiblingsBelow) {
    engine::GameObject* panel = MakeRect("Panel", nullptr, {0, 0}, {1000, 1000})->GetGameObject();
    panel->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    MakeImage("Inner", panel, {0, 0}, {200, 200})->AddComponent<PointerProbe>();
    engine::GameObject* below = MakeImage("Below", nullptr, {0, 0}, {200, 200});
    below->AddComponent<PointerProbe>();
    below->GetTransform()->SetSiblingIndex(0);  // drawn first, under the panel
    Tap({0, 0});
    EXPECT_EQ(Events(), (Strings{"Below.down", "Below.up", "Below.click"}));
}

TEST_F(UiPointerTest, EventsGoToTheNearestParentWithAHandler) {
    engine::GameObject* button = MakeImage("Button", nullptr, {0, 0}, {300, 100});
    button->AddComponent<PointerProbe>();
    engine::GameObject* label = MakeRect("Label", button, {0, 0}, {300, 100})->GetGameObject();
    label->AddComponent<engine::Image>();  // a raycast target without handlers, over the button
    Tap({0, 0});
    EXPECT_EQ(Events(), (Strings{"Button.down", "Button.up", "Button.click"}));
}

TEST_F(UiPointerTest, RotatedRectanglesAreHitWhereTheyAreDrawn) {
    engine::RectTransform* bar = MakeRect("Bar", nullptr, {0, 0}, {600, 40});
    bar->GetGameObject()->AddComponent<engine::Image>();
    bar->GetGameObject()->AddComponent<PointerProbe>();
    bar->SetLocalEulerAngles({0, 0, 90});  // now 40 wide and 600 tall
    Tap({0, 250});
    EXPECT_EQ(Events(), (Strings{"Bar.down", "Bar.up", "Bar.click"}));
    Events().clear();
    Tap({250, 0});
    EXPECT_TRUE(Events().empty());
}

TEST_F(UiPointerTest, LaterCanvasesAndHigherSortingOrdersAreOnTop) {
    MakeImage("OnFirst", nullptr, {0, 0}, {200, 200})->AddComponent<PointerProbe>();
    engine::GameObject* second = world.CreateObject("Overlay");
    second->AddComponent<engine::RectTransform>();
    auto* overlay = second->AddComponent<engine::Canvas>();
    MakeImage("OnOverlay", second, {0, 0}, {200, 200})->AddComponent<PointerProbe>();
    EXPECT_EQ(engine::EventSystem::RaycastTopmost(world, Screen({0, 0}))->Name(), "OnOverlay");
    overlay->SetSortingOrder(-1);
    EXPECT_EQ(engine::EventSystem::RaycastTopmost(world, Screen({0, 0}))->Name(), "OnFirst");
}

TEST_F(UiPointerTest, TouchesActAsTheMouseAndAsPointersOfTheirOwn) {
    MakeOverlap();
    engine::Input::TouchDown(7, Screen({-150, 0}));
    Frame();
    engine::Input::TouchUp(7, Screen({-150, 0}));
    Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down", "Back.up", "Back.click"}));

    Events().clear();
    engine::Input::SetSimulateMouseWithTouches(false);
    engine::Input::TouchDown(1, Screen({-150, 0}));
    engine::Input::TouchDown(2, Screen({350, 0}));
    Frame();
    engine::Input::TouchUp(2, Screen({350, 0}));
    Frame();
    engine::Input::TouchUp(1, Screen({350, 0}));  // finger 1 slid off Back
    Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down", "Front.down", "Front.up", "Front.click", "Back.up"}));
}

TEST_F(UiPointerTest, ButtonClicksOnlyWhileInteractableAndTintsItsGraphicWhilePressed) {
    engine::GameObject* object = MakeImage("Play", nullptr, {0, 0}, {200, 200});
    auto* button = object->AddComponent<engine::Button>();
    auto* image = object->GetComponent<engine::Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Press({0, 0});
    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_LT(image->DrawnColor().r, 1.0f);
    EXPECT_EQ(image->GetColor(), engine::Color::White()) << "the tint leaves the graphic's own colour alone";
    Release({0, 0});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->DrawnColor(), engine::Color::White());

    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(image->DrawnColor().a, 1.0f);

    button->SetInteractable(true);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    group->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);

    button->onClick.RemoveAllListeners();
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    MakeOverlap();
    front->GetComponent<PointerProbe>()->throwOnClick = true;
    engine::LogCapture log;
    Tap({100, 0});
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "click failed"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "PointerProbe.OnPointerClick on 'Front'"));
    Events().clear();
    Tap({-150, 0});
    EXPECT_EQ(Events(), (Strings{"Back.down", "Back.up", "Back.click"}));
}

// The event system belongs to its world. Each later world gets one of its own, however many of
// its canvases wake (every event comes once), and no press of an earlier world carries over.
TEST_F(UiPointerTest, EachWorldHasAnEventSystemOfItsOwn) {
    MakeOverlap();
    Press({-150, 0});
    Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down"}));
    for (const char* name : {"Second", "Third"}) {
        Events().clear();
        engine::World next;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* canvas = next.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
        }
        engine::GameObject* target = next.CreateObject(name, next.Find("Canvas"));
        target->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
        target->AddComponent<engine::Image>();
        target->AddComponent<PointerProbe>();
        auto frame = [&] {
            engine::Input::BeginFrame();
            next.Tick(1.0 / 60.0);
        };
        Release({0, 0});  // the press began in the fixture's world
        frame();
        EXPECT_TRUE(Events().empty()) << name;
        Press({0, 0});
        frame();
        Release({0, 0});
        frame();
        std::string n = name;
        EXPECT_EQ(Events(), (Strings{n + ".down", n + ".up", n + ".click"}));
    }
}

TEST_F(UiPointerTest, AnOnlyDrawnTextIsNoTarget) {
    MakeOverlap();
    MakeRect("Caption", nullptr, {0, 0}, {1000, 1000})->GetGameObject()->AddComponent<engine::Text>();
    Tap({100, 0});
    EXPECT_EQ(Events(), (Strings{"Front.down", "Front.up", "Front.click"}));
}

}  // namespace
