#include "engine/ui/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
namespace DrawListBuilder = engine::DrawListBuilder;
using engine::Vec2;

void ExpectCorners(const DrawCommand& c, Vec2 topLeft, Vec2 topRight, Vec2 bottomRight, Vec2 bottomLeft) {
    const Vec2 expected[4] = {topLeft, topRight, bottomRight, bottomLeft};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c.corners[i].x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(c.corners[i].y, expected[i].y, 1e-3) << "corner " << i;
    }
}

// A small canvas on a 540 × 960 screen (half a pixel per canvas unit; the canvas centre is
// the pixel (270, 480), y growing downwards in the draw list).
class DrawListTest : public uitest::UiFixture {
protected:
    DrawListTest() {
        engine::Screen::SetFallbackSize(540, 960);
        engine::RectTransform* background = MakeRect("Background", nullptr, {0, 0}, {0, 0});
        background->SetAnchors({0, 0}, {1, 1});
        background->GetGameObject()->AddComponent<engine::Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});

        engine::GameObject* panel = MakeRect("Panel", nullptr, {0, 0}, {1080, 1000})->GetGameObject();
        panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
        icon = MakeImage("Icon", panel, {100, 200}, {200, 100});
        iconSprite = std::make_shared<engine::Sprite>("icon.svg");
        icon->GetComponent<engine::Image>()->SetSprite(iconSprite);
        icon->GetComponent<engine::Image>()->SetPreserveAspect(true);

        label = MakeRect("Label", nullptr, {0, -200}, {400, 100})->GetGameObject()->AddComponent<engine::Text>();
        label->SetText("F\u266F5");
        label->SetFontSize(40);
        label->SetBold(true);
        label->SetAlignment(engine::TextAlignment::UpperRight);

        MakeImage("Turned", nullptr, {0, -400}, {200, 100})->GetTransform()->SetLocalEulerAngles({0, 0, 90});

        hidden = MakeImage("Hidden", nullptr, {0, 0}, {50, 50});
        hidden->SetActive(false);
        MakeImage("Clear", nullptr, {0, 0}, {50, 50})->GetComponent<engine::Image>()->SetColor(engine::Color::Clear());
        MakeRect("Empty", nullptr, {0, 0}, {50, 50})->GetGameObject()->AddComponent<engine::Text>();
        Frame();
    }

    engine::GameObject* icon = nullptr;
    engine::GameObject* hidden = nullptr;
    std::shared_ptr<engine::Sprite> iconSprite;
    engine::Text* label = nullptr;
};

TEST_F(DrawListTest, CanvasElementsInScreenPixels) {
    DrawList list = DrawListBuilder::Build(world);
    EXPECT_EQ(list.width, 540);
    EXPECT_EQ(list.height, 960);
    EXPECT_EQ(list.clearColor, engine::Color::Black()) << "no camera: black";
    ASSERT_EQ(list.commands.size(), 4u) << "hidden, transparent and empty elements draw nothing";

    const DrawCommand& background = list.commands[0];
    EXPECT_EQ(background.kind, DrawCommand::Kind::Rect);
    EXPECT_EQ(background.color, engine::Color(0.1f, 0.2f, 0.3f, 1));
    ExpectCorners(background, {0, 0}, {540, 0}, {540, 960}, {0, 960});

    const DrawCommand& iconCommand = list.commands[1];
    EXPECT_EQ(iconCommand.kind, DrawCommand::Kind::Sprite);
    EXPECT_EQ(iconCommand.sprite, iconSprite);
    EXPECT_TRUE(iconCommand.preserveAspect);
    EXPECT_EQ(iconCommand.color, engine::Color(1, 1, 1, 0.5f)) << "the canvas group's alpha";
    ExpectCorners(iconCommand, {270, 355}, {370, 355}, {370, 405}, {270, 405});

    const DrawCommand& text = list.commands[2];
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(text.text, "F\u266F5");
    EXPECT_FLOAT_EQ(text.fontSizePixels, 20);
    EXPECT_EQ(text.alignment, static_cast<int>(engine::TextAlignment::UpperRight));
    EXPECT_TRUE(text.bold);
    ExpectCorners(text, {170, 555}, {370, 555}, {370, 605}, {170, 605});

    // Turned a quarter left: the element's own top left corner is now at the lower left.
    ExpectCorners(list.commands[3], {245, 730}, {245, 630}, {295, 630}, {295, 730});
}

TEST_F(DrawListTest, EqualListsMeanNothingChanged) {
    DrawList first = DrawListBuilder::Build(world);
    Frame();
    EXPECT_EQ(DrawListBuilder::Build(world), first);

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text", [&] { label->SetText("G5"); }},
        {"position",
         [&] {
             icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({101, 200});
         }},
        {"tint",
         [&] {
             icon->GetComponent<engine::Image>()->SetTint({0.5f, 0.5f, 0.5f, 1});
         }},
        {"group alpha", [&] { world.Find("Panel")->GetComponent<engine::CanvasGroup>()->SetAlpha(0.4f); }},
        {"activation", [&] { hidden->SetActive(true); }},
        {"sprite",
         [&] { icon->GetComponent<engine::Image>()->SetSprite(std::make_shared<engine::Sprite>("icon.svg")); }},
        {"screen size", [&] { engine::Screen::SetFallbackSize(1080, 1920); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        DrawList before = DrawListBuilder::Build(world);
        c.apply();
        Frame();
        EXPECT_NE(DrawListBuilder::Build(world), before);
    }
}

TEST_F(DrawListTest, SpriteRenderersGoUnderTheCanvasThroughTheMainCamera) {
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1});

    auto sprite = std::make_shared<engine::Sprite>(nullptr, Vec2{0, 0}, Vec2{6400, 3200}, Vec2{0.5f, 0.5f}, 100);
    auto addRenderer = [&](const char* name, engine::Vec3 position, int order) {
        engine::GameObject* o = world.CreateObject(name);
        o->GetTransform()->SetPosition(position);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(sprite);
        engine::ReadContext context;
        const engine::Json fields{{"sortingOrder", order}};
        engine::JsonFieldReader reader(fields, context);
        r->Fields(reader);
        return r;
    };
    addRenderer("Front", {100, 0, 0}, 5);  // first in the hierarchy, but drawn last
    addRenderer("Back", {-100, 0, 0}, 1);
    Frame();

    DrawList list = DrawListBuilder::Build(world);
    EXPECT_EQ(list.clearColor, engine::Color(0.2f, 0.2f, 0.2f, 1));
    ASSERT_EQ(list.commands.size(), 6u);
    // 64 × 32 world units (canvas units under the default camera), centred on x = -100.
    ExpectCorners(list.commands[0], {270 - 66, 472}, {270 - 34, 472}, {270 - 34, 488}, {270 - 66, 488});
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Sprite);
    EXPECT_NEAR(list.commands[1].corners[0].x, 270 + 34, 1e-3) << "the higher sorting order comes later";
    EXPECT_EQ(list.commands[2].kind, DrawCommand::Kind::Rect) << "then the canvas";
}

}  // namespace
