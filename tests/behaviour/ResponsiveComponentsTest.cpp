// The responsive layout components, each in a small scene on a headless screen whose size
// sets the aspect: their rules at the thresholds and around them, the values they capture,
// older keys, zero sizes and scales that must not reach the layout, and no writes at all once
// the screen is steady.
#include <cmath>
#include <limits>
#include <sstream>
#include <tuple>

#include "CanvasBoxes.h"
#include "ResponsiveRig.h"
#include "app/ui/FitScaler.h"
#include "app/ui/LinkIsActive.h"
#include "app/ui/RectTransformAttacher.h"
#include "app/ui/ResponsiveLayout.h"

namespace {

using boxes::Box;
using boxes::WorldBox;
using engine::Vec2;
using engine::Vec3;
using responsive::RectObject;
using responsive::ResponsiveRig;

// Nine significant digits are enough for a float to survive the trip through text and back
// unchanged, so the number the scene reads is the one the test compares with. The stream's default
// format also keeps whole numbers free of a decimal tail: 1080 stays "1080".
std::string Num(double v) {
    std::ostringstream out;
    out.precision(9);
    out << v;
    return out.str();
}
// The text is a JSON array, meant to stand directly after a key in a scene string. Triple does the
// same for scales.
std::string Pair(Vec2 v) { return "[" + Num(v.x) + ", " + Num(v.y) + "]"; }
std::string Triple(Vec3 v) { return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]"; }

// Checks the three axes separately, so that a failure names the axis. A NaN fails here too,
// because no comparison with it holds.
void ExpectScale(const engine::RectTransform& rect, Vec3 expected, const std::string& where) {
    Vec3 s = rect.LocalScale();
    EXPECT_NEAR(s.x, expected.x, 1e-5) << where;
    EXPECT_NEAR(s.y, expected.y, 1e-5) << where;
    EXPECT_NEAR(s.z, expected.z, 1e-5) << where;
}

void ExpectXY(Vec2 actual, Vec2 expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << where;
}

// The two comparisons have different rules. SameVector uses an absolute tolerance, which the cases
// place between 9e-6 and 1.1e-5 whatever the size of the vector. NearlyEqual grows with its
// numbers: at 1 a difference of 5e-7 passes and 2e-6 fails, while at a million 0.5 passes and 2
// fails.
TEST(ResponsiveToleranceTest, VectorsAndNumbersCountAsUnchangedOnlyWithinTheirTolerances) {
    struct VectorCase {
        Vec3 a, b;
        bool same;
    };
    // The cases differ on one axis at a time, z included, so a comparison that dropped an axis
    // would fail here. Each element names its type because a range-for cannot deduce one from bare
    // nested braces.
    for (const VectorCase& c :
         {VectorCase{{1, 2, 3}, {1, 2, 3}, true}, VectorCase{{0, 0, 0}, {9e-6f, 0, 0}, true},
          VectorCase{{0, 0, 0}, {1.1e-5f, 0, 0}, false}, VectorCase{{100, 0, 0}, {100, 0, 5e-6f}, true},
          VectorCase{{0, 0, 0}, {0, 2e-5f, 0}, false}})
        EXPECT_EQ(ResponsiveLayout::SameVector(c.a, c.b), c.same) << c.b.x << " " << c.b.y << " " << c.b.z;
    // The Vec2 overload is checked on both sides of the same tolerance. Near 5 a float step is
    // about 5e-7, so both offsets survive the rounding of the sum.
    EXPECT_TRUE(ResponsiveLayout::SameVector(Vec2{5, 5}, Vec2{5, 5 + 9e-6f}));
    EXPECT_FALSE(ResponsiveLayout::SameVector(Vec2{5, 5}, Vec2{5, 5 + 2e-5f}));

    struct NumberCase {
        float a, b;
        bool nearly;
    };
    // The smallest positive float. Small multiples of it are exact, so 7 and 9 of them bracket the
    // tiny absolute allowance that is left when one number is 0 and the relative one vanishes.
    // Even 1e-30 is far above that, so it counts as different from 0.
    const float tiny = std::numeric_limits<float>::denorm_min();
    for (const NumberCase& c :
         {NumberCase{1, 1, true}, NumberCase{1, 1.0000005f, true}, NumberCase{1, 1.000002f, false},
          NumberCase{1e6f, 1e6f + 0.5f, true}, NumberCase{1e6f, 1e6f + 2, false}, NumberCase{0, 7 * tiny, true},
          NumberCase{0, 9 * tiny, false}, NumberCase{0, 1e-30f, false}})
        EXPECT_EQ(ResponsiveLayout::NearlyEqual(c.a, c.b), c.nearly) << c.a << " vs " << c.b;
}

// --- FitByHeightScaler, FitByWidthScaler -------------------------------------------------

struct FitCase {
    // Put into the scene text as the component's type, and it decides the measured side: the
    // height for one scaler, the width for the other.
    const char* type;
    Vec2 canvas;  // the size of the rectangle measured against
    // Further members of the component's JSON, without a leading comma. Empty means that the
    // component's defaults apply.
    std::string fields;
    // The unscaled size of the rectangle that carries the scaler. The scaler changes its scale and
    // not this size.
    Vec2 own;
    // Its proportions matter as well as its size: the axes that are not measured keep their ratio
    // to the measured one. From (2, 1, 0.5), a y scale of 0.86 gives (1.72, 0.86, 0.43).
    Vec3 startScale;
    Vec3 expected;
};

// The scale of the measured axis is (canvas side - padding) / own side, held between 0 and the
// largest scale. A height of 1000 in a room of 1920 - 200 would give 1.72 and is capped at 1; a
// height of 400 would give 4.3 and stops at 1.5 where _max says so. A room of 150 - 200 is
// negative and gives 0.
TEST(FitScalerTest, TheMeasuredSideFitsTheCanvasLessThePaddingUpToTheLargestScale) {
    const FitCase cases[] = {
        // target 1.0: a rectangle at scale 1 stays
        {"FitByHeightScaler", {1080, 1920}, R"("_padding": 200)", {500, 1000}, {1, 1, 1}, {1, 1, 1}},
        // (1920 - 200) / 2000 = 0.86 on every axis
        {"FitByHeightScaler", {1080, 1920}, R"("_padding": 200)", {500, 2000}, {1, 1, 1}, {0.86f, 0.86f, 0.86f}},
        // the other axes keep their proportion to y
        {"FitByHeightScaler", {1080, 1920}, "", {500, 2000}, {2, 1, 0.5f}, {1.72f, 0.86f, 0.43f}},
        // the older key of the padding; 200 is also the default
        {"FitByHeightScaler", {1080, 1920}, R"("_bannerHeight": 920)", {500, 2000}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}},
        // a canvas lower than the padding: target 0
        {"FitByHeightScaler", {1080, 150}, R"("_padding": 200)", {500, 1000}, {1, 1, 1}, {0, 0, 0}},
        // the largest scale caps a rectangle smaller than its room
        {"FitByHeightScaler", {1080, 1920}, R"("_max": 1.5)", {500, 400}, {1, 1, 1}, {1.5f, 1.5f, 1.5f}},
        {"FitByHeightScaler", {1080, 1920}, "", {500, 400}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}},
        // widths: (1080 - 80) / 2000 = 0.5
        {"FitByWidthScaler", {1080, 1920}, R"("_padding": 80)", {2000, 500}, {1, 3, 1}, {0.5f, 1.5f, 0.5f}},
        {"FitByWidthScaler", {1080, 1920}, "", {800, 500}, {1, 1, 1}, {1, 1, 1}},
    };
    for (const FitCase& c : cases) {
        std::string where = std::string(c.type) + " " + c.fields + " own " + Pair(c.own);
        ResponsiveRig rig;
        // The comma is added only when there are fields, since a trailing one would make the JSON
        // invalid.
        std::string fields = c.fields.empty() ? "" : ", " + c.fields;
        // The scaler measures against a separate Room rectangle instead of the canvas, so a case
        // can choose any room without changing the screen.
        rig.Load("[" + RectObject("Room", R"("sizeDelta": )" + Pair(c.canvas)) + ", " +
                 RectObject("Box", R"("sizeDelta": )" + Pair(c.own) + R"(, "localScale": )" + Triple(c.startScale),
                            R"({"type": ")" + std::string(c.type) + R"(", "_canvas": "Canvas/Room")" + fields + "}") +
                 "]");
        // A single frame has to bring the scale to its final value.
        rig.Frame();
        ExpectScale(rig.Rect("Canvas/Box"), c.expected, where);
        // Writes is a running count shared by the whole program, so only its difference is
        // meaningful, and it is read after the frame that was allowed to write. The case scaled to
        // 0 is steady too, because a zero scale makes the later frames skip.
        uint64_t writes = ResponsiveLayout::Writes();
        rig.Frame(2);
        EXPECT_EQ(ResponsiveLayout::Writes(), writes) << where << ": a steady screen wrote again";
    }
}

// A size of 0 or a scale of 0 to divide by skips the frame, so that nothing infinite or
// undefined reaches the layout; a rectangle scaled to 0 by a canvas lower than its padding
// therefore stays at 0.
TEST(FitScalerTest, AZeroSizeOrScaleSkipsTheFrame) {
    // Both scalers divide by their own measured size and scale, so each gets both kinds of zero:
    // Flat has no size, Gone has no scale.
    for (const char* type : {"FitByHeightScaler", "FitByWidthScaler"}) {
        ResponsiveRig rig;
        rig.Load("[" + RectObject("Room", R"("sizeDelta": [1080, 150])") + ", " +
                 RectObject("Flat", R"("sizeDelta": [0, 0], "localScale": [1, 2, 1])",
                            R"({"type": ")" + std::string(type) + R"(", "_canvas": "Canvas/Room"})") +
                 ", " +
                 RectObject("Gone", R"("sizeDelta": [500, 500], "localScale": [0, 0, 0])",
                            R"({"type": ")" + std::string(type) + R"(", "_canvas": "Canvas/Room"})") +
                 "]");
        rig.Frame(3);
        // The uneven scale (1, 2, 1) would show a write of any uniform value, including the 0 that
        // a room of 150 gives the height scaler.
        ExpectScale(rig.Rect("Canvas/Flat"), {1, 2, 1}, type);
        ExpectScale(rig.Rect("Canvas/Gone"), {0, 0, 0}, type);
        // Now there is plenty of room: for the height scaler (1920 - 200) / 500 is well above 1,
        // so a scaler that still ran would have a target of 1. Gone has to stay at 0 all the same,
        // since its proportions can't be recovered from a zero scale.
        rig.Rect("Canvas/Room").SetSizeDelta({1080, 1920});
        rig.Frame();
        ExpectScale(rig.Rect("Canvas/Gone"), {0, 0, 0}, type);
    }
}

TEST(FitScalerTest, AnObjectTakesOneFitScalerOfEachKind) {
    ResponsiveRig rig;
    // The scene is written by hand because this object must come without a RectTransform. The
    // second argument is false because loading this document logs an error, which the other scenes
    // must not do.
    rig.Load(R"([{"name": "Box", "components": [{"type": "FitByHeightScaler"}, {"type": "FitByHeightScaler"},
                {"type": "FitByWidthScaler"}]}])",
             false);
    // The document's second scaler of a kind is refused with an error line; the object got a
    // rectangle for the first.
    EXPECT_EQ(rig.Object("Canvas/Box").GetComponents<FitScaler>().size(), 2u);
    // The pointer form of the cast gives null for a plain Transform, so the test fails with a
    // message instead of an exception.
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(rig.Object("Canvas/Box").GetTransform()), nullptr);
}

// --- PositionChanger, ScaleChanger, ToolboxAligner -----------------------------------------

// Screens of a width for a height of 1000: their aspect is width / 1000 exactly.
constexpr int HEIGHT = 1000;

// The component picks one of two positions from the aspect and writes it axis by axis, leaving an
// ignored axis as it finds it. The comparison is "at or above": 2.0 already takes the after
// position, 1.99 does not.
TEST(PositionChangerTest, TheAfterPositionAppliesFromTheThresholdOnAndTheNormalOneBelowIt) {
    struct Case {
        int width;
        std::string fields;
        Vec2 expected;
    };
    // No number is shared between the normal position, the after position and the (55, 66) set
    // below, so each coordinate in a result shows where it came from.
    const Vec2 normal{10, 20}, after{300, 400};
    const Case cases[] = {
        {1990, "", normal},  // default threshold 2
        {2000, "", after},   // at the threshold: after
        {2500, "", after},
        {1500, R"("_aspectThreshold": 1.5)", after},
        {1499, R"("_aspectThreshold": 1.5)", normal},
        {2000, R"("_ignoreX": true)", {55, after.y}},  // x stays where it is
        {1990, R"("_ignoreY": true)", {normal.x, 66}},
        {2500, R"("_ignoreX": true, "_ignoreY": true)", {55, 66}},
    };
    for (const Case& c : cases) {
        std::string where = std::to_string(c.width) + " " + c.fields;
        // A new rig for each case, since the component captures its normal position at creation
        // and a reused one would carry it over.
        ResponsiveRig rig(c.width, HEIGHT);
        std::string fields = c.fields.empty() ? "" : ", " + c.fields;
        rig.Load("[" +
                 RectObject("Box", R"("anchoredPosition": )" + Pair(normal) + R"(, "localZ": 7)",
                            R"({"type": "PositionChanger", "_positionAfter": )" + Pair(after) + fields + "}") +
                 "]");
        rig.Rect("Canvas/Box").SetAnchoredPosition({55, 66});  // after creation: not the normal position
        // At 1990 with y ignored the result is (10, 66): x goes back to the captured normal value,
        // although it was moved to 55, and y keeps what it was given.
        rig.Frame();
        ExpectXY(rig.Rect("Canvas/Box").LocalPosition().XY(), c.expected, where);
        EXPECT_EQ(rig.Rect("Canvas/Box").LocalPosition().z, 7) << where << ": the depth is kept";
    }
}

// One component lives through three screens with aspects 0.5625, 2.22 and 0.45. The last step
// shows that the normal position is still the one from creation and was not replaced by the after
// position.
TEST(PositionChangerTest, AResizedScreenMovesTheRectangleBackAndForth) {
    ResponsiveRig rig(1080, 1920);
    rig.Load("[" +
             RectObject("Box", R"("anchoredPosition": [10, 20])",
                        R"({"type": "PositionChanger", "_positionAfter": [300, 400]})") +
             "]");
    for (auto [width, height, expected] : {std::tuple{1080, 1920, Vec2{10, 20}}, std::tuple{2400, 1080, Vec2{300, 400}},
                                           std::tuple{1080, 2400, Vec2{10, 20}}}) {
        // The screen must change before the frame runs, because the component reads the aspect
        // during the frame.
        rig.Screen(width, height);
        rig.Frame();
        ExpectXY(rig.Rect("Canvas/Box").LocalPosition().XY(), expected, std::to_string(width));
    }
}

// Below the threshold the uneven scale from creation comes back whole; from it on, one number is
// written to all three axes. 1400 / 1000 rounds to the same float as 1.4, so that case lies
// exactly on the threshold.
TEST(ScaleChangerTest, TheAfterScaleAppliesFromTheThresholdOnAndTheScaleOfCreationBelowIt) {
    struct Case {
        int width;
        std::string fields;
        Vec3 expected;
    };
    const Vec3 normal{1.5f, 2, 1};
    const Case cases[] = {
        {1999, "", normal},
        {2000, "", {0.75f, 0.75f, 0.75f}},  // default 0.75 from the default threshold 2 on
        {1400, R"("_aspectThreshold": 1.4, "_scaleAfter": 1.25)", {1.25f, 1.25f, 1.25f}},
        {1399, R"("_aspectThreshold": 1.4, "_scaleAfter": 1.25)", normal},
    };
    for (const Case& c : cases) {
        ResponsiveRig rig(c.width, HEIGHT);
        std::string fields = c.fields.empty() ? "" : ", " + c.fields;
        rig.Load("[" +
                 RectObject("Box", R"("localScale": )" + Triple(normal), R"({"type": "ScaleChanger")" + fields + "}") +
                 "]");
        // Moves the scale away from both possible results, so the normal cases prove a write and
        // don't pass merely because nothing happened.
        rig.Rect("Canvas/Box").SetLocalScale({3, 3, 3});
        rig.Frame();
        ExpectScale(rig.Rect("Canvas/Box"), c.expected, std::to_string(c.width) + " " + c.fields);
    }
}

// The toolbox moves only above the threshold, strictly, and is never moved back.
TEST(ToolboxAlignerTest, TheToolboxMovesAboveTheThresholdAndStaysThere) {
    // Unlike PositionChanger, this component needs no normal position, since it has nothing to go
    // back to.
    const Vec2 start{10, 20}, after{-500, 40};
    struct Step {
        int width;
        Vec2 expected;
    };
    // All steps share this rig, because what is tested is the history: 1500 expects the start
    // before 1810 has been seen and the after position once it has.
    ResponsiveRig rig(1800, HEIGHT);
    rig.Load("[" +
             RectObject("Toolbox", R"("anchoredPosition": )" + Pair(start) + R"(, "localZ": 3)",
                        R"({"type": "ToolboxAligner", "_positionAfter": )" + Pair(after) + "}") +
             "]");
    // 1800 is exactly the default threshold of 1.8 and must not move the toolbox; 1810 is the
    // first step above it. The order of the steps matters and can't be changed freely.
    for (const Step& s :
         {Step{1800, start}, Step{1500, start}, Step{1810, after}, Step{1500, after}, Step{1080, after}}) {
        rig.Screen(s.width, HEIGHT);
        rig.Frame();
        ExpectXY(rig.Rect("Canvas/Toolbox").LocalPosition().XY(), s.expected, std::to_string(s.width));
        EXPECT_EQ(rig.Rect("Canvas/Toolbox").LocalPosition().z, 3);
    }
    // A second rig with a threshold from the document: 1.8 is above 1.2, so the screen that left
    // the first toolbox alone moves this one in its first frame.
    ResponsiveRig other(1800, HEIGHT);
    other.Load("[" +
               RectObject("Toolbox", R"("anchoredPosition": [10, 20])",
                          R"({"type": "ToolboxAligner", "_thresholdAspect": 1.2, "_positionAfter": [1, 2]})") +
               "]");
    other.Frame();
    ExpectXY(other.Rect("Canvas/Toolbox").LocalPosition().XY(), {1, 2}, "threshold 1.2");
}

// --- ToolboxPianoAligner ---------------------------------------------------------------

class ToolboxPianoAlignerTest : public ::testing::Test {
protected:
    // The note and the panel have different y values in both states, so writing one object's
    // position to the other would be noticed even where x is the same.
    static constexpr Vec2 NOTE_NORMAL{100, 200}, NOTE_PIANO{900, 250}, PANEL_NORMAL{100, 50}, PANEL_PIANO{900, 100};

    // Builds the scene and then moves both followers, so it must run before the first frame. The
    // aligner sits on an object of its own and goes on working while the piano is inactive. The
    // positions (1, 1) and (2, 2) in the document should never show up in a result.
    void Load(ResponsiveRig& rig, bool pianoShown) {
        rig.Load(std::string("[") + R"({"name": "Piano", "active": )" + (pianoShown ? "true" : "false") +
                 R"(, "components": [{"type": "RectTransform"}]}, )" +
                 RectObject("Note", R"("anchoredPosition": [1, 1])") + ", " +
                 RectObject("Variants", R"("anchoredPosition": [2, 2])") + ", " +
                 RectObject("Aligner", "",
                            R"({"type": "ToolboxPianoAligner", "_piano": "Canvas/Piano",
                                "_txtCurrentNote": "Canvas/Note", "_txtCurrentNotePositionIfPiano": )" +
                                Pair(NOTE_PIANO) + R"(, "_variantsPanel": "Canvas/Variants",
                                "_variantsPanelPositionIfPiano": )" +
                                Pair(PANEL_PIANO) + "}") +
                 "]");
        // The normal positions are those at the first frame, not at creation.
        rig.Rect("Canvas/Note").SetAnchoredPosition(NOTE_NORMAL);
        // Set here for the same reason as the note's position: a component that captured at
        // creation would restore (2, 2).
        rig.Rect("Canvas/Variants").SetAnchoredPosition(PANEL_NORMAL);
    }
};

// Two conditions have to hold together. The cases place the lower bound at 1.666 or just above,
// below 1.667, and the upper one above 1.799 and no higher than 1.8, where the alternative no
// longer applies.
TEST_F(ToolboxPianoAlignerTest, TheAlternativePositionsApplyOnlyWithThePianoShownStrictlyInsideTheInterval) {
    struct Case {
        bool pianoShown;
        int width;
        bool alternative;
    };
    // The hidden cases include 1700, which is inside the interval, so the aspect alone must not be
    // enough. The shown ones include 1000 and 2200, so the piano alone is not enough either.
    const Case cases[] = {
        {false, 1700, false}, {false, 1000, false}, {false, 2200, false},  // hidden: always normal
        {true, 1666, false},  {true, 1667, true},   {true, 1700, true},   {true, 1799, true},
        {true, 1800, false},  {true, 2200, false},  {true, 1000, false},
    };
    for (const Case& c : cases) {
        std::string where = std::string(c.pianoShown ? "shown " : "hidden ") + std::to_string(c.width);
        ResponsiveRig rig(c.width, HEIGHT);
        Load(rig, c.pianoShown);
        rig.Frame();
        ExpectXY(rig.Rect("Canvas/Note").LocalPosition().XY(), c.alternative ? NOTE_PIANO : NOTE_NORMAL, where);
        ExpectXY(rig.Rect("Canvas/Variants").LocalPosition().XY(), c.alternative ? PANEL_PIANO : PANEL_NORMAL, where);
    }
}

// The width stays at 1700, inside the interval, so the piano's active state is the only thing that
// changes.
TEST_F(ToolboxPianoAlignerTest, ShowingAndHidingThePianoMovesBothThereAndBack) {
    ResponsiveRig rig(1700, HEIGHT);
    Load(rig, false);
    // This frame is needed before the piano appears: it is when the normal positions are taken,
    // and the last checks expect them back.
    rig.Frame();
    rig.Object("Canvas/Piano").SetActive(true);
    rig.Frame();
    ExpectXY(rig.Rect("Canvas/Note").LocalPosition().XY(), NOTE_PIANO, "shown");
    rig.Object("Canvas/Piano").SetActive(false);
    rig.Frame();
    // The alternative positions were written in between, so this shows that the normal ones were
    // kept from the first frame and not read again.
    ExpectXY(rig.Rect("Canvas/Note").LocalPosition().XY(), NOTE_NORMAL, "hidden again");
    ExpectXY(rig.Rect("Canvas/Variants").LocalPosition().XY(), PANEL_NORMAL, "hidden again");
}

// --- RectTransformAttacher ---------------------------------------------------------------

class RectTransformAttacherTest : public ::testing::Test {
protected:
    // The target: at (100, -50), 400 x 300, scaled (0.5, 2).
    void Load(ResponsiveRig& rig, const std::string& fields, bool clean = true) {
        // The two scales differ on purpose: an edge computed without the scale, or with the wrong
        // axis's scale, gives another number. Pass clean as false for a scene that is expected to
        // log errors.
        rig.Load(
            "[" +
                RectObject("Target",
                           R"("anchoredPosition": [100, -50], "sizeDelta": [400, 300], "localScale": [0.5, 2, 1])") +
                ", " +
                RectObject("Box", R"("anchoredPosition": [7, 9])",
                           R"({"type": "RectTransformAttacher", "_target": "Canvas/Target")" +
                               (fields.empty() ? "" : ", " + fields) + "}") +
                "]",
            clean);
    }
};

// The edge is the target's anchored position plus its whole scaled width, or minus its whole
// scaled height. Right gives 100 + 400 * 0.5 = 300, Bottom gives -50 - 300 * 2 = -650. The axis
// that the side does not concern keeps the box's own 7 or 9.
TEST_F(RectTransformAttacherTest, TheRectangleSticksToTheTargetsEdgeWithTheMarginAddedOnBothSides) {
    struct Case {
        std::string fields;
        Vec2 expected;
    };
    // The margin has the same sign on both sides. For Bottom, 20 gives -650 + 20 = -630, which is
    // nearer to the target, and -20 gives -670, which is further away.
    const Case cases[] = {
        {"", {100 + 400 * 0.5f, 9}},  // Right by default: x only
        {R"("_margin": 20)", {320, 9}},
        {R"("_side": 1)", {7, -50 - 300 * 2}},        // Bottom: y only
        {R"("_side": 1, "_margin": 20)", {7, -630}},  // the margin is added: higher than without
        {R"("_side": 1, "_margin": -20)", {7, -670}},
    };
    for (const Case& c : cases) {
        ResponsiveRig rig;
        Load(rig, c.fields);
        rig.Frame();
        ExpectXY(rig.Rect("Canvas/Box").AnchoredPosition(), c.expected, c.fields);
    }
}

TEST_F(RectTransformAttacherTest, TheRectangleFollowsItsTargetEveryFrame) {
    ResponsiveRig rig;
    Load(rig, R"("_side": 1)");
    rig.Frame();
    // The box was already placed once, so this catches a component that computes its position only
    // when it is enabled. The new value is -159 - 600 = -759.
    rig.Rect("Canvas/Target").SetAnchoredPosition({100, -159});
    rig.Frame();
    ExpectXY(rig.Rect("Canvas/Box").AnchoredPosition(), {7, -759}, "target moved down by 109");
}

// The rule runs when the component is enabled and then every frame: one line each time.
TEST_F(RectTransformAttacherTest, AnUnknownSideLogsEveryFrameAndChangesNothing) {
    ResponsiveRig rig;
    Load(rig, R"("_side": 2)", false);
    // Counts the entries with both the error level and this exact text; the condition adds 1 or 0.
    // It reads the log anew at each call, so it can be used before and after the frames.
    auto said = [&] {
        int count = 0;
        for (const auto& e : rig.log.Entries())
            count += e.level == engine::LogLevel::Error && e.text == "Not implemented yet.";
        return count;
    };
    // No frame has run yet, so this one line comes from the enabling during the load.
    EXPECT_EQ(said(), 1);
    rig.Frame(3);
    ExpectXY(rig.Rect("Canvas/Box").AnchoredPosition(), {7, 9}, "side 2");
    // One line from the enabling and one from each of the three frames. The total of errors
    // checked next is also 4, so nothing else complained.
    EXPECT_EQ(said(), 4);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 4);
}

// "Apply now": the lookup and one update at once, before any frame, with the margin as the
// property set it.
TEST_F(RectTransformAttacherTest, ApplyInEditorPlacesTheRectangleAtOnce) {
    ResponsiveRig rig;
    Load(rig, "");
    // A reference to the live component, because the margin is changed in code after the load and
    // not in the document.
    auto& attacher = rig.Get<RectTransformAttacher>("Canvas/Box");
    attacher.SetMargin(-30);
    EXPECT_EQ(attacher.Margin(), -30);
    // No frame is run in this test, so the position can come only from this call: 300 - 30 = 270.
    attacher.ApplyInEditor();
    ExpectXY(rig.Rect("Canvas/Box").AnchoredPosition(), {270, 9}, "applied");
}

// --- RotatedPianoAligner -----------------------------------------------------------------

TEST(RotatedPianoAlignerTest, ThePanelSpansTheCanvasHeightLessTheMarginAlongItsOwnWidth) {
    struct Case {
        Vec2 canvas;
        std::string fields;
        Vec3 scale;
        Vec2 expected;
    };
    // The panel is turned by 90 degrees, so its own width runs along the canvas height. The width
    // is (canvas height - margin) / x scale: (1920 - 200) / 1 = 1720, and at scale 0.5 it is 3440,
    // which covers the same length on the screen. The height of 552 is never touched.
    const Case cases[] = {
        {{1080, 1920}, "", {1, 1, 1}, {1720, 552}},
        {{1080, 2400}, R"("_margin": 400)", {1, 1, 1}, {2000, 552}},
        {{1080, 1920}, "", {0.5f, 1, 1}, {3440, 552}},
        {{1080, 1920}, "", {0, 1, 1}, {800, 552}},  // a zero x scale: unchanged
    };
    for (const Case& c : cases) {
        ResponsiveRig rig;
        // The aligner is on a separate object and reaches the panel and the room by path, so
        // neither of them needs a component of its own.
        rig.Load("[" + RectObject("Room", R"("sizeDelta": )" + Pair(c.canvas)) + ", " +
                 RectObject("Panel", R"("sizeDelta": [800, 552], "localEulerAngles": [0, 0, 90], "localScale": )" +
                                         Triple(c.scale)) +
                 ", " +
                 RectObject("Aligner", "",
                            R"({"type": "RotatedPianoAligner", "_piano": "Canvas/Panel", "_canvas": "Canvas/Room")" +
                                (c.fields.empty() ? "" : ", " + c.fields) + "}") +
                 "]");
        rig.Frame();
        ExpectXY(rig.Rect("Canvas/Panel").SizeDelta(), c.expected, c.fields + " scale " + Triple(c.scale));
    }
}

// --- ScaleAspectChanger ------------------------------------------------------------------

TEST(ScaleAspectChangerTest, TheXScaleKeepsItsRatioToTheYScaleOnEachSideOfTheThreshold) {
    // The ratio is that of x to y, not the x scale itself; the check multiplies it by the y scale
    // of 2.
    struct Case {
        int width;
        std::string fields;
        float ratio;
    };
    // The default threshold is 1.4, and the value at the threshold already belongs to the upper
    // side: 1399 gives 0.8 and 1400 gives 1. The custom cases use ratios unlike the defaults, so a
    // key that was not read would show.
    const Case cases[] = {
        {1399, "", 0.8f},
        {1400, "", 1},
        {2000, "", 1},
        {560, "", 0.8f},
        {1000, R"("_triggerAspect": 0.9, "_scaleBelow": 0.5, "_scaleAbove": 1.2)", 1.2f},  // older keys
        {800, R"("_triggerAspect": 0.9, "_scaleBelow": 0.5, "_scaleAbove": 1.2)", 0.5f},
        {800, R"("_cameraAspectThreshold": 0.9, "_scaleAspectBelow": 0.6, "_scaleAscpectAbove": 1.1)", 0.6f},
    };
    for (const Case& c : cases) {
        ResponsiveRig rig(c.width, HEIGHT);
        // The starting x of 3 fits none of the ratios, so x has to be written in each case: 0.8 *
        // 2 = 1.6. The y of 2 and the z of 5 must come through unchanged.
        rig.Load("[" +
                 RectObject("Box", R"("localScale": [3, 2, 5])",
                            R"({"type": "ScaleAspectChanger")" + (c.fields.empty() ? "" : ", " + c.fields) + "}") +
                 "]");
        rig.Frame();
        ExpectScale(rig.Rect("Canvas/Box"), {c.ratio * 2, 2, 5}, std::to_string(c.width) + " " + c.fields);
    }
}

// --- TurnAside ---------------------------------------------------------------------------

// From the threshold on the panel is anchored at its room's top right corner, pivots about its
// own top left one and is turned a quarter turn; below it gets back exactly what it came with,
// the size too; what shows only while turned or only while upright follows; a steady screen
// writes nothing.
TEST(TurnAsideTest, FromTheThresholdThePanelStandsOnItsSideAndBelowItGetsBackWhatItCameWith) {
    ResponsiveRig rig(1000, HEIGHT);
    // Upright, the panel is a strip 200 high along the room's foot. The document already shows
    // Skirt and hides Turned, which is the upright state. Both are children of the panel and are
    // named by their full paths from the canvas.
    const std::string panel =
        RectObject("Panel", R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 200])",
                   R"({"type": "TurnAside", "_anchorAfter": [1, 1], "_pivotAfter": [0, 1], "_positionAfter": [0, -50],
            "_shownWhileTurned": "Canvas/Room/Panel/Turned", "_shownWhileUpright": "Canvas/Room/Panel/Skirt"})",
                   "[" + RectObject("Skirt", "") +
                       R"(, {"name": "Turned", "active": false, "components": [{"type": "RectTransform"}]}])");
    rig.Load("[" + RectObject("Room", R"("anchorMin": [0, 0], "anchorMax": [1, 1])", "", "[" + panel + "]") + "]");
    // The reference is kept across all steps, so the component has to change this same rectangle
    // and may not replace it.
    engine::RectTransform& rect = rig.Rect("Canvas/Room/Panel");
    struct Step {
        int width;
        bool turned;
    };
    // The widths cross the threshold, which lies between 1.665 and 1.666, upwards twice and
    // downwards twice. The second round would fail if the turned values had been captured as the
    // ones to give back.
    for (Step s : {Step{1000, false}, Step{1665, false}, Step{1666, true}, Step{2400, true}, Step{1400, false},
                   Step{2000, true}, Step{1080, false}}) {
        const std::string where = std::to_string(s.width);
        rig.Screen(s.width, HEIGHT);
        rig.Frame();
        if (s.turned) {
            ExpectXY(rect.AnchorMin(), {1, 1}, where);
            ExpectXY(rect.AnchorMax(), {1, 1}, where);
            ExpectXY(rect.Pivot(), {0, 1}, where);
            ExpectXY(rect.AnchoredPosition(), {0, -50}, where);
            // 270 degrees is a quarter turn clockwise. With the pivot at the panel's top left
            // corner and the anchor at the room's top right one, the panel's length runs down the
            // right edge and its height extends to the left, into the room. The position of -50
            // starts it 50 below the corner.
            EXPECT_NEAR(rect.LocalEulerAngles().z, 270, 1e-3) << where;
            rect.SetSizeDelta({1234, 200});  // what the turned panel's own rule does
        } else {
            ExpectXY(rect.AnchorMin(), {0, 0}, where);
            ExpectXY(rect.AnchorMax(), {1, 0}, where);
            ExpectXY(rect.Pivot(), {0.5f, 0}, where);
            ExpectXY(rect.AnchoredPosition(), {0, 0}, where);
            // The size was changed to 1234 while the panel was turned, so a width of 0 here proves
            // that the size was stored and restored with the rest.
            ExpectXY(rect.SizeDelta(), {0, 200}, where);
            // Compared exactly: after turning back the rotation must be the stored identity, not a
            // value that has drifted near it.
            EXPECT_EQ(rect.LocalRotation(), engine::Quat{}) << where;
        }
        EXPECT_EQ(rig.Object("Canvas/Room/Panel/Turned").ActiveSelf(), s.turned) << where;
        EXPECT_EQ(rig.Object("Canvas/Room/Panel/Skirt").ActiveSelf(), !s.turned) << where;
        // Read after the size was changed by hand above, so the next frame also shows that the
        // component does not fight another rule over the size while turned.
        const uint64_t writes = ResponsiveLayout::Writes();
        rig.Frame();
        EXPECT_EQ(ResponsiveLayout::Writes(), writes) << where << ": a steady screen writes nothing";
    }
}

// --- FitPaddingChanger -------------------------------------------------------------------

// The fit rule after it fits the other padding's room from the threshold on, in the same frame.
TEST(FitPaddingChangerTest, TheFitRuleFitsTheRoomOfTheOtherPaddingFromTheThresholdOn) {
    // The rig starts below the threshold, so the fit rule's own padding of 600 is the one to come
    // back to.
    ResponsiveRig rig(1000, HEIGHT);
    // The changer stands before the scaler in the component list, so the scaler finds the new
    // padding in the same frame. The _max of 10 keeps the usual cap of 1 from hiding the result.
    rig.Load("[" + RectObject("Room", R"("sizeDelta": [1080, 1000])") + ", " +
             RectObject("Box", R"("sizeDelta": [100, 200])",
                        R"({"type": "FitPaddingChanger", "_paddingAfter": 100},
                           {"type": "FitByHeightScaler", "_canvas": "Canvas/Room", "_padding": 600, "_max": 10})") +
             "]");
    // (1000 - 600) / 200 = 2 with the first padding and (1000 - 100) / 200 = 4.5 with the other.
    // Coming back to 2 after 4.5 requires the changer to restore the 600.
    for (auto [width, scale] : {std::pair{1000, 2.0f}, std::pair{1666, 4.5f}, std::pair{1665, 2.0f},
                                std::pair{2400, 4.5f}, std::pair{1080, 2.0f}}) {
        rig.Screen(width, HEIGHT);
        // One frame per screen: a padding that took effect a frame late would still give the
        // previous scale.
        rig.Frame();
        ExpectScale(rig.Rect("Canvas/Box"), {scale, scale, scale}, std::to_string(width));
    }
}

// --- StaysUpright ------------------------------------------------------------------------

// A label along a key's foot reads upright whatever quarter turn the key has on the screen,
// about the same centre, its box transposed under a quarter or three so that the text keeps its
// room, and it follows the key's new size.
TEST(StaysUprightTest, ALabelReadsUprightUnderEveryQuarterTurnAndKeepsItsRoom) {
    // Covers no turn, a quarter turn each way and a half turn. The half turn needs the rotation
    // undone but not the box transposed.
    for (float degrees : {0.0f, 90.0f, -90.0f, 180.0f}) {
        const std::string where = std::to_string(degrees);
        ResponsiveRig rig;
        // The label is stretched along the key's foot, so it is 170 - 12 = 158 wide and 56 high.
        // Its pivot is at the bottom middle, 40 above the foot, which puts its centre at 40 + 56 /
        // 2 = 68.
        rig.Load("[" +
                 RectObject("Key", R"("sizeDelta": [170, 400], "localEulerAngles": [0, 0, )" + Num(degrees) + "]", "",
                            "[" +
                                RectObject("Label",
                                           R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                              "anchoredPosition": [0, 40], "sizeDelta": [-12, 56])",
                                           R"({"type": "StaysUpright"})") +
                                "]") +
                 "]");
        const bool quarter = degrees == 90 || degrees == -90;
        // Both widths run on the same rig, so the second pass starts from a label that was already
        // turned and has to follow the key to 230 - 12 = 218 without adding up earlier
        // corrections.
        for (float keyWidth : {170.0f, 230.0f}) {
            rig.Rect("Canvas/Key").SetSizeDelta({keyWidth, 400});
            rig.Frame();
            const engine::RectTransform& label = rig.Rect("Canvas/Key/Label");
            // The label's own x axis as seen in the world. Upright means that it points to the
            // right with length 1, which excludes a leftover turn as well as a mirrored or scaled
            // label.
            const Vec3 across = label.LocalToWorld().MultiplyVector({1, 0, 0});
            EXPECT_NEAR(across.x, 1, 1e-5) << where << ": upright";
            EXPECT_NEAR(across.y, 0, 1e-5) << where << ": upright";
            const Box box = WorldBox(label);
            // Measured in world axes: under a quarter turn the key's foot is a vertical edge, so
            // the upright box is 56 wide and 158 high there.
            EXPECT_NEAR(box.Width(), quarter ? 56 : keyWidth - 12, 1e-3) << where;
            EXPECT_NEAR(box.Height(), quarter ? keyWidth - 12 : 56, 1e-3) << where;
            // The centre it had on the key: 68 above the key's foot, in the key's middle.
            const Vec3 centre = rig.Rect("Canvas/Key").TransformPoint({0, -200 + 68, 0});
            // The expected centre turns with the key. It is 132 below the key's middle at 0
            // degrees and 132 to the right of it at 90, so turning the label about its bottom
            // pivot alone would miss it.
            EXPECT_NEAR((box.left + box.right) / 2, centre.x, 1e-3) << where;
            EXPECT_NEAR((box.bottom + box.top) / 2, centre.y, 1e-3) << where;
        }
    }
}

// --- LinkIsActive ------------------------------------------------------------------------

TEST(LinkIsActiveTest, TheLinkedObjectShowsExactlyWhileTheObjectIsActiveInTheHierarchy) {
    ResponsiveRig rig;
    // Page starts inactive, so its child Card is active in itself but not in the hierarchy, and
    // the component on it has not woken. Mark lies outside Page and can change only through the
    // link.
    rig.Load(R"([{"name": "Page", "active": false, "components": [{"type": "RectTransform"}],
                  "children": [{"name": "Card", "components": [{"type": "LinkIsActive", "_linkedObject": "Canvas/Mark"}]}]},
                 {"name": "Mark", "components": [{"type": "RectTransform"}]}])");
    engine::GameObject& page = rig.Object("Canvas/Page");
    engine::GameObject& mark = rig.Object("Canvas/Mark");
    EXPECT_TRUE(mark.ActiveSelf());  // nothing happens while the component never woke
    // Mark was already shown, so this step only wakes the component; hiding Page next is the first
    // visible effect.
    page.SetActive(true);
    EXPECT_TRUE(mark.ActiveSelf());
    page.SetActive(false);  // a parent deactivated: the object is already inactive
    EXPECT_FALSE(mark.ActiveSelf());
    page.SetActive(true);
    EXPECT_TRUE(mark.ActiveSelf());
    // The link follows the object's activity and not the component's own switch. A handler that
    // hid Mark whenever the component was disabled would fail here.
    rig.Get<LinkIsActive>("Canvas/Page/Card").SetEnabled(false);  // the component alone, object active
    EXPECT_TRUE(mark.ActiveSelf());
}

// --- SafeAreaFitter ----------------------------------------------------------------------

// The room is the canvas less the insets of the edges kept clear, in canvas units: pixels
// divided by the canvas's scale (0.5 on a 540 x 960 screen).
TEST(SafeAreaFitterTest, TheRoomIsTheCanvasLessTheInsetsOfTheEdgesKeptClear) {
    struct Case {
        std::string fields;
        engine::Platform::Insets insets;
        Vec2 size, position;
    };
    // With insets of 10, 66, 20 and 49 pixels at scale 0.5, the edges lose 20, 132, 40 and 98
    // units. The position is the shift of the centre, half the difference of opposite insets: (20
    // - 40) / 2 = -10 and (98 - 132) / 2 = -17. An edge that is switched off counts as 0 for both
    // the size and the position.
    const Case cases[] = {
        {"", {}, {1080, 1920}, {0, 0}},
        {"", {.left = 10, .top = 66, .right = 20, .bottom = 49}, {1080 - 60, 1920 - 230}, {-10, -17}},
        {R"("_top": false)", {.top = 66, .bottom = 49}, {1080, 1920 - 98}, {0, 49}},
        {R"("_left": false, "_right": false)", {.left = 50, .right = 50}, {1080, 1920}, {0, 0}},
    };
    for (const Case& c : cases) {
        ResponsiveRig rig(540, 960);
        // Set before the load, so the component finds these insets from its first run on.
        rig.platform.SetSafeAreaInsets(c.insets);
        rig.Load("[" +
                 RectObject("Safe", R"("anchorMin": [0, 0], "anchorMax": [1, 1])",
                            R"({"type": "SafeAreaFitter")" + (c.fields.empty() ? "" : ", " + c.fields) + "}") +
                 "]");
        rig.Frame();
        const engine::RectTransform& safe = rig.Rect("Canvas/Safe");
        // The document stretches the rectangle over the canvas. The fitter sets both anchors to
        // the centre, so the size delta is the full size and the position an offset from the
        // canvas's middle.
        EXPECT_EQ(safe.AnchorMin(), (Vec2{0.5f, 0.5f})) << c.fields;
        ExpectXY(safe.SizeDelta(), c.size, c.fields + " size");
        ExpectXY(safe.AnchoredPosition(), c.position, c.fields + " position");
    }
}

// The insets are pixels, and both their number and the canvas's scale change with the screen, so
// the two have to be read again together.
TEST(SafeAreaFitterTest, TheRoomFollowsAResizedScreen) {
    ResponsiveRig rig(1080, 1920);
    rig.platform.SetSafeAreaInsets({.bottom = 100});
    rig.Load("[" + RectObject("Safe", "", R"({"type": "SafeAreaFitter"})") + "]");
    rig.Frame();
    ExpectXY(rig.Rect("Canvas/Safe").SizeDelta(), {1080, 1820}, "portrait");
    rig.Screen(1920, 1080);  // canvas 3413 x 1920, 0.5625 pixels per unit
    // At 0.5625 pixels per unit, 90 pixels are 160 units on each side, 320 together, and 45 pixels
    // are 80. The screen and the insets are both changed before the one frame that has to take
    // them in.
    rig.platform.SetSafeAreaInsets({.left = 90, .right = 90, .bottom = 45});
    rig.Frame();
    ExpectXY(rig.Rect("Canvas/Safe").SizeDelta(), {3413.3333f - 320, 1920 - 80}, "landscape");
    uint64_t writes = ResponsiveLayout::Writes();
    rig.Frame(3);
    EXPECT_EQ(ResponsiveLayout::Writes(), writes);
}

// --- FillBelow ---------------------------------------------------------------------------

// A page stretched over the canvas below a 276-unit bar: its top edge follows the bar's bottom
// edge (the bar 109 lower for a notch), its bottom edge stays on the canvas's.
TEST(FillBelowTest, ThePageTopFollowsTheBarsBottomEdgeAndItsBottomStays) {
    ResponsiveRig rig(1080, 1920);
    // The page starts where the rule wants it: 1920 - 276 = 1644 high and 138 below the middle, so
    // it reaches from 684 down to -960. The first check therefore shows that a correct page is
    // left as it is.
    rig.Load(
        "[" +
        RectObject("Bar", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 276])") +
        ", " +
        RectObject("Page",
                   R"("anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                           "anchoredPosition": [0, -138], "sizeDelta": [0, -276])",
                   R"({"type": "FillBelow", "_target": "Canvas/Bar"})") +
        "]");
    // Returns the top edge as x and the bottom edge as y, so that ExpectXY can compare both at
    // once. It measures anew at each call.
    auto edges = [&] {
        Box page = WorldBox(rig.Rect("Canvas/Page"));
        return Vec2{page.top, page.bottom};
    };
    rig.Frame();
    ExpectXY(edges(), {960 - 276, -960}, "bar at the top");
    // The bar's lower edge moves to 960 - 109 - 276 = 575, which is the 960 - 385 expected below.
    // The page has to get 109 shorter and not just slide down, or its foot would leave the
    // canvas's edge.
    rig.Rect("Canvas/Bar").SetAnchoredPosition({0, -109});
    rig.Frame();
    ExpectXY(edges(), {960 - 385, -960}, "bar lower");
    uint64_t writes = ResponsiveLayout::Writes();
    rig.Frame(3);
    EXPECT_EQ(ResponsiveLayout::Writes(), writes);
}

// --- All of them: no work on a steady screen, the work again after a resize --------------

TEST(ResponsiveLayoutTest, ASteadyScreenCostsNoWritesAndAResizeWritesOnce) {
    ResponsiveRig rig(1080, 1920);
    // Stuck hangs below Fit, whose y scale goes from 1 to (1920 - 200) / 2000 = 0.86 in the first
    // frame. Both have to settle in that same frame, because a follower that caught up one frame
    // later would count as a write on a steady screen. Moved carries two rules with the same
    // threshold, one for the position and one for the scale.
    rig.Load("[" +
             RectObject("Fit", R"("sizeDelta": [500, 2000])", R"({"type": "FitByHeightScaler", "_canvas": "Canvas"})") +
             ", " +
             RectObject("Moved", R"("anchoredPosition": [1, 2])",
                        R"({"type": "PositionChanger", "_aspectThreshold": 1.4, "_positionAfter": [5, 6]},
                      {"type": "ScaleChanger", "_aspectThreshold": 1.4})") +
             ", " + RectObject("Squeezed", "", R"({"type": "ScaleAspectChanger"})") + ", " +
             RectObject("Stuck", "", R"({"type": "RectTransformAttacher", "_target": "Canvas/Fit", "_side": 1})") +
             "]");
    rig.Frame();
    uint64_t settled = ResponsiveLayout::Writes();
    rig.Frame(5);
    EXPECT_EQ(ResponsiveLayout::Writes(), settled);
    // The aspect goes from 0.5625 to 2.22, past the threshold of 1.4 for both rules on Moved and
    // for Squeezed's default.
    rig.Screen(2400, 1080);
    rig.Frame();
    uint64_t afterResize = ResponsiveLayout::Writes();
    // Without this check the test would also pass if the components did nothing at all. It asks
    // only for more writes, not for a number, so adding a component to the scene doesn't break it.
    EXPECT_GT(afterResize, settled);
    rig.Frame(5);
    // All the work of the resize has to be done in its first frame; five more frames may add
    // nothing.
    EXPECT_EQ(ResponsiveLayout::Writes(), afterResize);
    ExpectXY(rig.Rect("Canvas/Moved").LocalPosition().XY(), {5, 6}, "landscape");
    ExpectScale(rig.Rect("Canvas/Moved"), {0.75f, 0.75f, 0.75f}, "landscape");
}

}  // namespace
