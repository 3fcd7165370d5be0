#pragma once
// Shared pieces of the interface tests: a world with a canvas on a known screen, helpers
// that make rectangles and feed the pointer, and a component that records the pointer
// events it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace uitest {

// Every pointer event received, as "object.down" / ".up" / ".click", in order.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class PointerProbe : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
    SORVANE_COMPONENT(PointerProbe)
public:
    void OnPointerDown(const engine::PointerEventData&) override { Events().push_back(Name() + ".down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Events().push_back(Name() + ".up"); }
    void OnPointerClick(const engine::PointerEventData&) override {
        Events().push_back(Name() + ".click");
        if (throwOnClick) throw std::runtime_error("click failed");
    }
    bool throwOnClick = false;
};

// A fresh world on a 1080 × 1920 screen (one canvas unit per pixel) with a canvas whose
// centre is the screen's centre.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::Input::Reset();
        engine::Screen::SetFallbackSize(1080, 1920);
        Events().clear();
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    ~UiFixture() override {
        engine::Input::Reset();
        engine::Screen::SetFallbackSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    }

    // A rectangle of `size` whose centre sits `center` canvas units from its parent's centre.
    engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vec2 center,
                                    engine::Vec2 size) {
        engine::GameObject* o = world.CreateObject(name, parent ? parent : canvasObject);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(center);
        rect->SetSizeDelta(size);
        return rect;
    }
    // A rectangle with an image (a raycast target).
    engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 center,
                                  engine::Vec2 size) {
        engine::GameObject* o = MakeRect(name, parent, center, size)->GetGameObject();
        o->AddComponent<engine::Image>();
        return o;
    }

    void Frame() {
        engine::Input::BeginFrame();
        world.Tick(1.0 / 60.0);
    }
    // Canvas units from the screen's centre to screen pixels (origin lower left) on the
    // fixture's 1080 × 1920 screen.
    static engine::Vec2 Screen(engine::Vec2 canvasPoint) { return canvasPoint + engine::Vec2(540, 960); }
    void Press(engine::Vec2 canvasPoint) { engine::Input::MouseButtonDown(0, Screen(canvasPoint)); }
    void Release(engine::Vec2 canvasPoint) { engine::Input::MouseButtonUp(0, Screen(canvasPoint)); }
    // Down in one frame, up in the next.
    void Tap(engine::Vec2 canvasPoint) {
        Press(canvasPoint);
        Frame();
        Release(canvasPoint);
        Frame();
    }

    engine::World world;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
