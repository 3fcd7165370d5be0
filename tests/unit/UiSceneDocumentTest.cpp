// The interface components as scene data: their fields load from a document, references
// between them resolve, and the loaded scene answers the pointer.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

constexpr const char* DOCUMENT = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": [0, 0, 0.5, 1]}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1080, 1920]}],
   "children": [
    {"name": "List", "components": [
       {"type": "RectTransform", "sizeDelta": [600, 200]},
       {"type": "ToggleGroup", "allowSwitchOff": true},
       {"type": "HorizontalLayoutGroup", "spacing": 10, "padding": {"left": 20}, "childForceExpandWidth": false,
        "childForceExpandHeight": false}],
     "children": [
       {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
                                     {"type": "Toggle", "group": "Canvas/List", "graphic": "Canvas/List/A/Mark"}],
        "children": [{"name": "Mark", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]}]},
       {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
                                     {"type": "Toggle", "isOn": true, "group": "Canvas/List"}]}]},
    {"name": "Play", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [200, 200]},
                                   {"type": "Image", "color": [1, 0, 0, 1]},
                                   {"type": "Button", "targetGraphic": "Canvas/Play"}]}]}]})";

class UiSceneDocumentTest : public uitest::UiFixture {
protected:
    UiSceneDocumentTest() {
        engine::RegisterEngineTypes();
        engine::LogCapture log;
        auto json = engine::ParseJsonText(DOCUMENT, "ui.json");
        world.ActivateScene(engine::SceneDocument::BuildScene(*json, "UiScene", "ui.json", nullptr));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        Frame();
    }
    template <class T>
    T* Get(const char* path) {
        engine::GameObject* o = world.ActiveScene().FindByPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

TEST_F(UiSceneDocumentTest, FieldsAndReferencesLoad) {
    auto* a = Get<engine::Toggle>("Canvas/List/A");
    auto* b = Get<engine::Toggle>("Canvas/List/B");
    auto* group = Get<engine::ToggleGroup>("Canvas/List");
    ASSERT_TRUE(a && b && group);
    EXPECT_EQ(a->Group(), group);
    EXPECT_TRUE(group->AllowSwitchOff());
    EXPECT_EQ(a->GetGraphic(), Get<engine::Image>("Canvas/List/A/Mark"));
    EXPECT_EQ(Get<engine::Button>("Canvas/Play")->TargetGraphic(), Get<engine::Image>("Canvas/Play"));
    EXPECT_EQ(engine::Camera::Main()->BackgroundColor(), engine::Color(0, 0, 0.5f, 1));
    EXPECT_EQ(group->ActiveToggles(), std::vector<engine::Toggle*>{b});
    auto* layout = Get<engine::HorizontalLayoutGroup>("Canvas/List");
    EXPECT_EQ(layout->padding.left, 20);
    EXPECT_EQ(layout->spacing, 10);
    // Laid out from the row's left edge (-300) after the padding.
    engine::Vec3 corners[4];
    Get<engine::RectTransform>("Canvas/List/B")->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, -300 + 20 + 100 + 10, 1e-3);
}

TEST_F(UiSceneDocumentTest, TheLoadedSceneAnswersThePointer) {
    int clicks = 0;
    Get<engine::Button>("Canvas/Play")->onClick.AddListener([&] { ++clicks; });
    Tap({0, -500});
    EXPECT_EQ(clicks, 1);

    auto* a = Get<engine::Toggle>("Canvas/List/A");
    engine::Vec3 corners[4];
    a->GetTransform()->GetGameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(Get<engine::Toggle>("Canvas/List/B")->IsOn());
    EXPECT_EQ(Get<engine::Image>("Canvas/List/A/Mark")->DrawnColor().a, 1);
}

}  // namespace
