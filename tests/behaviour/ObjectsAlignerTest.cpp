// The main-scene aligner: the aspect classes with their strict, double-precision bounds, the
// adjustments of each class, the notch adjustments (from the scene, from --set and from the
// platform's safe area) and the Chinese labels, each once and never again.
#include <cmath>
#include <iomanip>
#include <map>

#include "ResponsiveRig.h"
#include "app/main_scene/ObjectsAligner.h"
#include "app/main_scene/OutputController.h"
#include "sdk/localization/Localization.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using responsive::RectObject;
using responsive::ResponsiveRig;

// The aligner's rectangles at known places, the note display with three piano positions.
std::string AlignerScene(bool isIphoneX) {
    // The literals here are repeated as the defaults of Placement, so the two must change
    // together. Variant and Title get no extra fields and therefore start at scale 1. The piano
    // list has three entries because the checks read the third one.
    return "[" + RectObject("TopBar", R"("anchoredPosition": [5, 0])") + ", " +
           RectObject("TopBar3D", R"("anchoredPosition": [6, 0])") + ", " +
           RectObject("CameraLabel", R"("anchoredPosition": [7, -309])") + ", " +
           RectObject("Flute", R"("localScale": [0.6, 0.6, 1])") + ", " +
           RectObject("Logo", R"("anchoredPosition": [8, -1500])") + ", " + RectObject("Variant", "") + ", " +
           RectObject("Title", "") + ", " +
           R"({"name": "Main", "components": [{"type": "OutputController",
                "newObjectsPianoPositions": [[1, 1], [2, 2], [3, 3]]},
              {"type": "ObjectsAligner", "isIphoneX": )" +
           (isIphoneX ? "true" : "false") + R"(, "topBar2D": "Canvas/TopBar", "topBar3D": "Canvas/TopBar3D",
                "textPositionCamera3D": "Canvas/CameraLabel", "flute": "Canvas/Flute", "velmoraLogo": "Canvas/Logo",
                "txtVariant": "Canvas/Variant", "btnNotesType": "Canvas/Title"}]}])";
}

// A default Placement is the scene exactly as loaded, which is what "nothing moved" means in the
// cases below. logoScale is 1 because the scene gives the logo no scale. Each expected placement
// is a copy of it with only the changed fields set, so a field left alone is still checked as
// unmoved.
struct Placement {
    Vec2 topBar{5, 0}, topBar3D{6, 0}, cameraLabel{7, -309};
    Vec3 flute{0.6f, 0.6f, 1};
    Vec3 logoScale{1, 1, 1};
    Vec2 logo{8, -1500};
    Vec2 thirdPianoPosition{3, 3};
};

// Every rectangle is compared in each case, not only those a class should move, so an adjustment
// made in the wrong class shows up. Positions are large numbers and get a tolerance of 1e-4.
// Scales lie near 1 and get 1e-6, which still tells 0.6 from 0.62.
void ExpectPlacement(ResponsiveRig& rig, const Placement& p, const std::string& where) {
    auto near2 = [&](Vec2 a, Vec2 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4) << where << " " << what;
        EXPECT_NEAR(a.y, b.y, 1e-4) << where << " " << what;
    };
    auto near3 = [&](Vec3 a, Vec3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-6) << where << " " << what;
        EXPECT_NEAR(a.y, b.y, 1e-6) << where << " " << what;
        EXPECT_NEAR(a.z, b.z, 1e-6) << where << " " << what;
    };
    near2(rig.Rect("Canvas/TopBar").AnchoredPosition(), p.topBar, "top bar");
    near2(rig.Rect("Canvas/TopBar3D").AnchoredPosition(), p.topBar3D, "3D top bar");
    near2(rig.Rect("Canvas/CameraLabel").AnchoredPosition(), p.cameraLabel, "camera label");
    near3(rig.Rect("Canvas/Flute").LocalScale(), p.flute, "instrument scale");
    near3(rig.Rect("Canvas/Logo").LocalScale(), p.logoScale, "logo scale");
    near2(rig.Rect("Canvas/Logo").AnchoredPosition(), p.logo, "logo");
    // Only index 2 is compared. The use of at() makes a list that became too short fail with an
    // exception instead of reading past its end.
    near2(rig.Get<OutputController>("Canvas/Main").newObjectsPianoPositions.at(2), p.thirdPianoPosition,
          "third piano position");
}

TEST(ObjectsAlignerTest, EachAspectClassMakesItsOwnAdjustments) {
    Placement unchanged;
    Placement tall = unchanged;
    // The depth of the scale goes from 1 to 0 while width and height keep the 0.6 of the scene.
    // This z is the only trace by which the tall class differs from the unchanged placement.
    tall.flute = {0.6f, 0.6f, 0};
    Placement tablet = unchanged;
    tablet.logoScale = {0.5442744f, 0.5442744f, 0.5442744f};
    // Only the height of the logo changes, from -1500 to -1335; x stays at the scene's 8.
    tablet.logo = {8, -1335};
    tablet.thirdPianoPosition = {373.9426f, 1103};
    struct Case {
        int width, height;
        AspectRatios expected;
        // A reference to one of the three placements above, which outlive the table; a temporary
        // put here would leave it dangling.
        const Placement& placement;
    };
    // The class follows from width divided by height: 1080x2160 gives 0.5 and is tall, 1280x1920
    // gives about 0.667 and is 2:3. 1080x2340 gives about 0.46, which lies below the tall class
    // and so shares the class of 16:9. A landscape screen gives more than 1 and lands in the last
    // class.
    const Case cases[] = {
        {1080, 2160, AspectRatios::ASPECT_9_18, tall},       // 18:9
        {49, 100, AspectRatios::ASPECT_9_18, tall},          // 0.49 as a float lies above 0.49
        {1080, 1920, AspectRatios::ASPECT_9_16, unchanged},  // 16:9
        {1000, 1600, AspectRatios::ASPECT_9_16, unchanged},  // 16:10: never its own class
        {1080, 2340, AspectRatios::ASPECT_9_16, unchanged},  // 19.5:9 without a notch
        {1280, 1920, AspectRatios::ASPECT_2_3, tablet},      // 3:2
        {1200, 1800, AspectRatios::ASPECT_2_3, tablet},
        {66, 100, AspectRatios::ASPECT_2_3, tablet},
        {1536, 2048, AspectRatios::ASPECT_3_4, unchanged},  // 4:3
        {73, 100, AspectRatios::ASPECT_3_4, unchanged},
        {1920, 1080, AspectRatios::ASPECT_3_4, unchanged},  // landscape screens too
        {2400, 1080, AspectRatios::ASPECT_3_4, unchanged},
    };
    for (const Case& c : cases) {
        std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        ResponsiveRig rig(c.width, c.height);
        rig.Load(AlignerScene(false));
        EXPECT_EQ(rig.Get<ObjectsAligner>("Canvas/Main").aspectRatio, c.expected) << where;
        ExpectPlacement(rig, c.placement, where);
        // 1280x1920 belongs to the 2:3 class. An aligner that classified again would therefore
        // give the tall, 16:9 and 4:3 cases the tablet placement, which the check after two more
        // frames would report.
        rig.Screen(1280, 1920);  // a later change of the screen is not followed
        rig.Frame(2);
        ExpectPlacement(rig, c.placement, where + " after a resize");
    }
}

// The bounds of the tall class are strict and double-precision numbers, the others compare
// as they read: 0.51 as a single-precision number is 0.50999999, inside the tall class; the
// next float up is outside.
TEST(ObjectsAlignerTest, TheClassBoundsAreStrictInDoublePrecision) {
    struct Case {
        float aspect;
        AspectRatios expected;
    };
    // These are the direct float neighbours of the two bounds. 0.51f is about 0.50999999 and the
    // next float up about 0.51000005, so one step crosses 0.51. 0.49f is about 0.49000001 and the
    // next float down about 0.48999998, so one step crosses 0.49.
    const float above51 = std::nextafter(0.51f, 1.0f);
    const float below49 = std::nextafter(0.49f, 0.0f);
    // The 9:16 class is what remains on both sides of the tall one: below49 and above51 both
    // belong to it, and it runs up to 0.66. The pairs 0.6599 and 0.66, then 0.7299 and 0.73, pin
    // the other two changes of class. 2.2 shows that the last class has no upper end within the
    // range of screens.
    for (const Case& c : {Case{0.5f, AspectRatios::ASPECT_9_18}, Case{0.49f, AspectRatios::ASPECT_9_18},
                          Case{below49, AspectRatios::ASPECT_9_16}, Case{0.51f, AspectRatios::ASPECT_9_18},
                          Case{above51, AspectRatios::ASPECT_9_16}, Case{9.0f / 16.0f, AspectRatios::ASPECT_9_16},
                          Case{0.625f, AspectRatios::ASPECT_9_16}, Case{0.6599f, AspectRatios::ASPECT_9_16},
                          Case{0.66f, AspectRatios::ASPECT_2_3}, Case{2.0f / 3.0f, AspectRatios::ASPECT_2_3},
                          Case{0.7299f, AspectRatios::ASPECT_2_3}, Case{0.73f, AspectRatios::ASPECT_3_4},
                          Case{0.75f, AspectRatios::ASPECT_3_4}, Case{2.2f, AspectRatios::ASPECT_3_4}})
        EXPECT_EQ(ObjectsAligner::Classify(c.aspect), c.expected) << std::setprecision(9) << c.aspect;
}

TEST(ObjectsAlignerTest, ANotchMovesTheTopBarsDownAndSqueezesThePictureBeforeTheClassDecides) {
    // The notch lowers both top bars and the camera label by 109: 0 becomes -109 and -309 becomes
    // -418, with x untouched. The logo and the piano positions keep the values of the scene.
    Placement notch;
    notch.topBar = {5, -109};
    notch.topBar3D = {6, -109};
    notch.cameraLabel = {7, -418};
    // The height goes from 0.6 to 0.62 and the depth to 0. At 1125x2436 the aspect is about 0.46,
    // class 9:16, which adds nothing, so the values of the notch remain.
    notch.flute = {0.6f, 0.62f, 0};
    Placement tallNotch = notch;
    tallNotch.flute = {0.6f, 0.6f, 0};  // 0.62 first, then 0.6
    struct Case {
        const char* how;
        int width, height;
        AspectRatios expected;
        const Placement& placement;
    };
    // Three ways lead to the same flag. Only the "scene" cases write true into the scene; the
    // other two load it with false, so a true flag there can only have come from the override or
    // the safe area.
    for (const Case& c : {Case{"scene", 1125, 2436, AspectRatios::ASPECT_9_16, notch},
                          Case{"scene", 1080, 2160, AspectRatios::ASPECT_9_18, tallNotch},
                          Case{"--set", 1125, 2436, AspectRatios::ASPECT_9_16, notch},
                          Case{"safe area", 1125, 2436, AspectRatios::ASPECT_9_16, notch}}) {
        std::string where = std::string(c.how) + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
        ResponsiveRig rig(c.width, c.height);
        // The override has to be in place before Load, because it replaces the scene's value while
        // the component's fields are read.
        if (std::string(c.how) == "--set")
            engine::SceneDocument::SetFieldOverrides({{"ObjectsAligner", "isIphoneX", true}});
        if (std::string(c.how) == "safe area") rig.platform.SetSafeAreaInsets({.top = 132, .bottom = 102});
        rig.Load(AlignerScene(std::string(c.how) == "scene"));
        // The overrides are static and would outlive this rig. Left set, they would give the
        // safe-area case its flag without any insets, and later tests a notch they never asked
        // for.
        engine::SceneDocument::SetFieldOverrides({});
        const ObjectsAligner& aligner = rig.Get<ObjectsAligner>("Canvas/Main");
        EXPECT_TRUE(aligner.isIphoneX) << where;
        EXPECT_EQ(aligner.aspectRatio, c.expected) << where << ": the class always decides last";
        ExpectPlacement(rig, c.placement, where);
    }
    // Insets only at the sides (a landscape notch) or none: no top notch.
    ResponsiveRig side(2436, 1125);
    // The bottom inset of 63 is there on purpose: a bottom inset alone does not count as a notch
    // either. The aspect of about 2.17 is in the last class, which moves nothing, so the whole
    // placement must equal the scene.
    side.platform.SetSafeAreaInsets({.left = 132, .right = 132, .bottom = 63});
    side.Load(AlignerScene(false));
    EXPECT_FALSE(side.Get<ObjectsAligner>("Canvas/Main").isIphoneX);
    ExpectPlacement(side, Placement{}, "side insets");
}

TEST(ObjectsAlignerTest, ChineseShrinksTheVariantLabelAndTheTitleAtTheFirstFrameOnly) {
    for (const char* language : {"Chinese", "English", "German"}) {
        // The table is empty, so the scale can depend only on the name of the language and not on
        // any translated text. It is set before the rig exists because the first frame reads it.
        Localization::SetTable(language, {});
        ResponsiveRig rig;
        rig.Load(AlignerScene(false));
        EXPECT_EQ(rig.Rect("Canvas/Variant").LocalScale(), (Vec3{1, 1, 1})) << language << ": not at creation";
        rig.Frame();
        bool chinese = std::string(language) == "Chinese";
        // The two labels have factors of their own, and other languages leave both at 1. The
        // comparisons below are exact, since the scale must be the very float given here.
        float variant = chinese ? 0.6881534f : 1, title = chinese ? 0.5436874f : 1;
        EXPECT_EQ(rig.Rect("Canvas/Variant").LocalScale(), (Vec3{variant, variant, variant})) << language;
        EXPECT_EQ(rig.Rect("Canvas/Title").LocalScale(), (Vec3{title, title, title})) << language;
        // The switch goes both ways: from Chinese to English, where the labels must stay small,
        // and from the others to Chinese, where they must not shrink.
        Localization::SetTable(chinese ? "English" : "Chinese", {});  // switching later changes nothing
        rig.Frame(2);
        EXPECT_EQ(rig.Rect("Canvas/Title").LocalScale(), (Vec3{title, title, title})) << language;
    }
    // The table is global state, so it goes back to English for the tests that follow in the same
    // process.
    Localization::SetTable("English", {});
}

TEST(ObjectsAlignerTest, TheClassIsInTheDumpAndNotReadFromTheScene) {
    ResponsiveRig rig(1280, 1920);
    // The scene tries to set the class to 3 and names no rectangles. The class must still come
    // from the 1280x1920 screen.
    rig.Load(R"([{"name": "Main", "components": [{"type": "ObjectsAligner", "aspectRatio": 3}]}])");
    ObjectsAligner& aligner = rig.Get<ObjectsAligner>("Canvas/Main");
    EXPECT_EQ(aligner.aspectRatio, AspectRatios::ASPECT_2_3);  // no rectangles: nothing to move, no fault
    engine::WriteContext dump;
    // The class is a runtime value rather than a setting of the scene, so the dump is asked for
    // with runtime fields. It is written as the integer of the enum.
    dump.includeRuntime = true;
    EXPECT_EQ(engine::SceneDocument::WriteComponentFields(aligner, dump).at("aspectRatio"),
              static_cast<int>(AspectRatios::ASPECT_2_3));
}

}  // namespace
