#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::TextAlignment;
using engine::Vec2;
using engine::Vec3;

// Distances of a rectangle's edges from a group's top left corner: x rightwards, y downwards.
struct Offsets {
    float left, top, right, bottom;
};

Offsets OffsetsIn(const engine::RectTransform& group, const engine::RectTransform& rect) {
    Vec3 g[4], c[4];
    group.GetWorldCorners(g);
    rect.GetWorldCorners(c);
    return {c[0].x - g[1].x, g[1].y - c[1].y, c[2].x - g[1].x, g[1].y - c[0].y};
}

void ExpectOffsets(const Offsets& actual, const Offsets& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-3) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-3) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-3) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3) << what;
}

class UiVerticalLayoutTest : public uitest::UiFixture {
protected:
    // A group of `size` at the canvas centre with children of the given sizes.
    template <class Group>
    Group* MakeGroup(const std::string& name, Vec2 size, const std::vector<Vec2>& childSizes,
                     std::vector<engine::RectTransform*>& children) {
        engine::RectTransform* rect = MakeRect(name, nullptr, {0, 0}, size);
        auto* group = rect->GetGameObject()->AddComponent<Group>();
        for (size_t i = 0; i < childSizes.size(); ++i)
            children.push_back(MakeRect(name + std::to_string(i), rect->GetGameObject(), {0, 0}, childSizes[i]));
        return group;
    }
};

// A picker list: entries as wide as the column less the padding, each keeping its height,
// from the top down.
TEST_F(UiVerticalLayoutTest, StacksEntriesTopDownAtTheColumnsWidth) {
    std::vector<engine::RectTransform*> entries;
    auto* list =
        MakeGroup<engine::VerticalLayoutGroup>("List", {800, 1000}, {{300, 150}, {500, 150}, {300, 100}}, entries);
    list->padding = {20, 30, 40, 0};
    list->spacing = 16;
    list->childControlWidth = true;
    list->childForceExpandWidth = true;
    list->childForceExpandHeight = false;
    entries[1]->SetPivot({0, 1});  // pivots do not move the placement
    Frame();
    auto* rect = list->GetGameObject()->GetComponent<engine::RectTransform>();
    ExpectOffsets(OffsetsIn(*rect, *entries[0]), {20, 40, 770, 190}, "0");
    ExpectOffsets(OffsetsIn(*rect, *entries[1]), {20, 206, 770, 356}, "1");
    ExpectOffsets(OffsetsIn(*rect, *entries[2]), {20, 372, 770, 472}, "2");
}

TEST_F(UiVerticalLayoutTest, AlignmentPlacesTheColumnAndEachChildAcrossIt) {
    std::vector<engine::RectTransform*> entries;
    auto* list = MakeGroup<engine::VerticalLayoutGroup>("List", {800, 1000}, {{300, 150}, {500, 250}}, entries);
    list->spacing = 100;
    list->childForceExpandWidth = false;
    list->childForceExpandHeight = false;
    auto* rect = list->GetGameObject()->GetComponent<engine::RectTransform>();
    list->childAlignment = TextAlignment::MiddleCenter;
    Frame();
    // 500 units of content in 1000: it starts 250 down; each child centred across.
    ExpectOffsets(OffsetsIn(*rect, *entries[0]), {250, 250, 550, 400}, "middle 0");
    ExpectOffsets(OffsetsIn(*rect, *entries[1]), {150, 500, 650, 750}, "middle 1");
    list->childAlignment = TextAlignment::LowerRight;
    Frame();
    ExpectOffsets(OffsetsIn(*rect, *entries[0]), {500, 500, 800, 650}, "lower right 0");
    ExpectOffsets(OffsetsIn(*rect, *entries[1]), {300, 750, 800, 1000}, "lower right 1");
}

// One implementation serves both axes: a column lays out exactly what a row lays out with
// the axes exchanged (sizes, padding, flags and alignment transposed).
TEST_F(UiVerticalLayoutTest, AColumnIsTheTransposedRow) {
    struct Case {
        const char* name;
        bool controlAlong, expandAlong, controlAcross, expandAcross;
        int alongAlign, acrossAlign;  // 0 start, 1 centre, 2 end
    };
    const Case cases[] = {
        {"own sizes", false, false, false, false, 0, 0},
        {"spread slots", false, true, false, false, 1, 2},
        {"shared length", true, true, false, false, 2, 1},
        {"filled across", false, false, true, true, 1, 1},
        {"control without expand", true, false, true, false, 2, 2},
    };
    const std::vector<Vec2> rowSizes = {{100, 200}, {60, 120}, {140, 80}};
    for (const Case& c : cases) {
        std::vector<engine::RectTransform*> rowChildren, columnChildren;
        std::vector<Vec2> columnSizes;
        for (Vec2 s : rowSizes) columnSizes.push_back({s.y, s.x});
        auto* row =
            MakeGroup<engine::HorizontalLayoutGroup>(std::string("Row") + c.name, {700, 300}, rowSizes, rowChildren);
        auto* column = MakeGroup<engine::VerticalLayoutGroup>(std::string("Col") + c.name, {300, 700}, columnSizes,
                                                              columnChildren);
        row->padding = {10, 30, 20, 40};
        column->padding = {20, 40, 10, 30};
        row->spacing = column->spacing = 7;
        row->childControlWidth = column->childControlHeight = c.controlAlong;
        row->childForceExpandWidth = column->childForceExpandHeight = c.expandAlong;
        row->childControlHeight = column->childControlWidth = c.controlAcross;
        row->childForceExpandHeight = column->childForceExpandWidth = c.expandAcross;
        row->childAlignment = static_cast<TextAlignment>(c.acrossAlign * 3 + c.alongAlign);
        column->childAlignment = static_cast<TextAlignment>(c.alongAlign * 3 + c.acrossAlign);
        Frame();
        auto* rowRect = row->GetGameObject()->GetComponent<engine::RectTransform>();
        auto* columnRect = column->GetGameObject()->GetComponent<engine::RectTransform>();
        for (size_t i = 0; i < rowChildren.size(); ++i) {
            Offsets r = OffsetsIn(*rowRect, *rowChildren[i]);
            ExpectOffsets(OffsetsIn(*columnRect, *columnChildren[i]), {r.top, r.left, r.bottom, r.right},
                          std::string(c.name) + " child " + std::to_string(i));
        }
        row->GetGameObject()->SetActive(false);
        column->GetGameObject()->SetActive(false);
    }
}

}  // namespace
