// A mask clips what is drawn under it (not itself) to its box on the screen and lets pointers
// reach those graphics only inside it; masks inside masks clip to their overlap, a turned mask
// clips to its box as turned, a disabled one clips nothing.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

namespace {

using engine::Vec2;

// A 400 x 200 mask at the canvas centre holding a row 1000 units wide, on the fixture's screen
// (a pixel per unit; the draw list's y grows downwards from the top, the canvas centre at the
// pixel (540, 960)).
class UiRectMaskTest : public uitest::UiFixture {
protected:
    UiRectMaskTest() {
        mask = MakeImage("Mask", nullptr, {0, 0}, {400, 200});
        mask->AddComponent<engine::RectMask>();
        row = MakeImage("Row", mask, {0, 0}, {1000, 100});
    }
    const engine::DrawCommand& CommandOf(size_t index) {
        list = engine::DrawListBuilder::Build(world);
        EXPECT_GT(list.commands.size(), index);
        return list.commands[index];
    }
    static void ExpectClip(const engine::DrawCommand& c, float x, float y, float width, float height) {
        EXPECT_NEAR(c.clip[0], x, 1e-3);
        EXPECT_NEAR(c.clip[1], y, 1e-3);
        EXPECT_NEAR(c.clip[2], width, 1e-3);
        EXPECT_NEAR(c.clip[3], height, 1e-3);
    }
    std::string HitAt(Vec2 canvasPoint) {
        engine::GameObject* hit = engine::EventSystem::RaycastTopmost(world, Screen(canvasPoint));
        return hit ? hit->Name() : "nothing";
    }

    engine::GameObject* mask = nullptr;
    engine::GameObject* row = nullptr;
    engine::DrawList list;
};

TEST_F(UiRectMaskTest, WhatIsUnderTheMaskIsClippedToItsBoxAndTheMaskItselfIsNot) {
    EXPECT_LT(CommandOf(0).clip[2], 0) << "the mask's own image";
    ExpectClip(CommandOf(1), 340, 860, 400, 200);
    // Nested: the overlap of both boxes.
    engine::GameObject* inner = MakeRect("Inner", row, {300, 0}, {300, 300})->GetGameObject();
    inner->AddComponent<engine::RectMask>();
    MakeImage("Deep", inner, {0, 0}, {500, 500});
    ExpectClip(CommandOf(2), 690, 860, 50, 200);
    // Disabled: nothing clipped under it.
    mask->GetComponent<engine::RectMask>()->SetEnabled(false);
    EXPECT_LT(CommandOf(1).clip[2], 0);
    ExpectClip(CommandOf(2), 690, 810, 300, 300);
}

TEST_F(UiRectMaskTest, ATurnedMaskClipsToItsBoxAsTurned) {
    mask->GetTransform()->SetLocalEulerAngles({0, 0, -90});
    ExpectClip(CommandOf(1), 440, 760, 200, 400);
}

TEST_F(UiRectMaskTest, PointersReachWhatIsUnderTheMaskOnlyInsideIt) {
    struct Case {
        Vec2 at;
        const char* hit;
    };
    for (Case c : {Case{{0, 0}, "Row"}, Case{{190, 40}, "Row"}, Case{{210, 0}, "nothing"}, Case{{-450, 0}, "nothing"},
                   Case{{0, 80}, "Mask"}})
        EXPECT_EQ(HitAt(c.at), c.hit) << c.at.x << ", " << c.at.y;
}

}  // namespace
