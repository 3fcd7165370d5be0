// The main scene that ships (assets/Scenes/MainScene.json with its templates), in the headless
// rig: it loads cleanly, starts in the Normal display mode with the piano hidden, every hole
// marker lies on its hole of the art in both display modes, and the keyboard's keys sit as on a
// piano and are touched where they are drawn (the layout check of every screen and state is
// ShippedLayoutCheckTest).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

#include "CanvasBoxes.h"
#include "MainSceneFixture.h"
#include "app/main_scene/KeyProperty.h"
#include "app/main_scene/LongPressButton.h"
#include "engine/core/FileText.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "sdk/localization/Localization.h"

namespace {

namespace fs = std::filesystem;
using boxes::Box;
using boxes::RectOf;
using boxes::WorldBox;
using engine::Vec2;
using engine::Vec3;
using mainscene::MainSceneRig;
using mainscene::ShippedRig;

constexpr const char* TAB_PIANO = "Canvas/TopBar/Inner/Tabs/Piano";

float WorldAngle(const engine::Transform& t) {
    float z = std::fmod(t.EulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
}

// The holes of an instrument picture, by hole number: the centre of the hole (of the large
// hole of a double hole) in the picture's units, whether it is double, and the picture's size.
struct ArtHoles {
    float width = 0, height = 0;
    std::map<int, Vec2> centre;
    std::map<int, bool> isDouble;
};

ArtHoles ReadArt(const fs::path& svg) {
    auto text = engine::ReadWholeFile(svg);
    EXPECT_TRUE(text.Ok()) << text.Error();
    std::string s = text ? *text : std::string();
    ArtHoles art;
    std::smatch m;
    if (std::regex_search(s, m, std::regex("<svg[^>]*width=\"([0-9.]+)\"[^>]*height=\"([0-9.]+)\"")))
        art.width = std::stof(m[1]), art.height = std::stof(m[2]);
    std::regex circle("<circle[^>]*id=\"hole-([0-9]+)(a?)(b?)\"[^>]*>");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), circle); it != std::sregex_iterator(); ++it) {
        if ((*it)[3].length() > 0) continue;  // the small hole of a pair
        std::string e = it->str();
        std::smatch cx, cy;
        std::regex_search(e, cx, std::regex("cx=\"([-0-9.]+)\""));
        std::regex_search(e, cy, std::regex("cy=\"([-0-9.]+)\""));
        int n = std::stoi((*it)[1]);
        art.centre[n] = {std::stof(cx[1]), std::stof(cy[1])};
        art.isDouble[n] = (*it)[2].length() > 0;
    }
    return art;
}

class ShippedMainSceneTest : public ::testing::Test {
protected:
    std::unique_ptr<MainSceneRig> rig = mainscene::ShippedRig();
};

TEST_F(ShippedMainSceneTest, LoadsAndStartsWithoutAnErrorOrWarning) {
    for (const auto& e : rig->log.Entries()) EXPECT_TRUE(e.level == engine::LogLevel::Info) << e.text;
    EXPECT_EQ(rig->Controller().CurrentFluteName(), "SopranoBaroque");
    EXPECT_EQ(rig->TextOf("Canvas/TopBar/Inner/Title/Label"), "Soprano (baroque)");
    EXPECT_EQ(rig->TextOf("Canvas/Safe/Content/Info/Note/Label"), "C");
    EXPECT_EQ(rig->HoleStates(), "xoxooooo");  // C6: "0 2"
}

TEST_F(ShippedMainSceneTest, StartsInTheNormalModeWithThePianoHidden) {
    OutputController& out = rig->Output();
    for (const InstrumentView& view : out.instruments) {
        ASSERT_TRUE(view.rect) << view.fluteName;
        EXPECT_NEAR(WorldAngle(*view.rect), 183, 1e-3) << view.fluteName;
        EXPECT_EQ(view.rect->Pivot().y, 0) << view.fluteName;
        EXPECT_EQ(view.rect->AnchoredPosition().y, 0) << view.fluteName;
        for (const auto& hole : view.holes) EXPECT_NEAR(WorldAngle(*hole->GetTransform()), 180, 1e-3) << hole->Path();
    }
    EXPECT_NEAR(WorldAngle(*out.rectBtnImgPhoto), 180, 1e-3);
    EXPECT_EQ(out.rectBtnImgPhoto->Pivot().y, 0);
    EXPECT_FALSE(out.piano->ActiveSelf());
    ASSERT_EQ(out.toRepositionPianoObjects.size(), out.objectsPianoPositions.size());
    for (size_t j = 0; j < out.toRepositionPianoObjects.size(); ++j)
        EXPECT_EQ(out.toRepositionPianoObjects[j]->AnchoredPosition(), out.objectsPianoPositions[j]) << j;
    for (const auto& o : out.toDisablePianoObjects) EXPECT_TRUE(o->ActiveSelf()) << o->Path();
    EXPECT_FALSE(out.fingeringPage->ActiveSelf());
    EXPECT_FALSE(out.namingPage->ActiveSelf());
    EXPECT_FALSE(rig->Controller().dataErrorMessage->ActiveSelf());

    // One staff picture per file, named after it; only the current note's is shown.
    std::set<std::string> files, shown, children;
    for (const auto& f : fs::directory_iterator(fs::path(SORVANE_ASSETS) / "Sprites/Staff"))
        if (f.path().extension() == ".svg") files.insert(f.path().stem().string());
    engine::Transform* notes = out.staffNotesParent.Get();
    for (size_t i = 0; i < notes->ChildCount(); ++i) {
        engine::GameObject* staff = notes->GetChild(i)->GetGameObject();
        children.insert(staff->Name());
        if (staff->ActiveSelf()) shown.insert(staff->Name());
    }
    EXPECT_EQ(children, files);
    EXPECT_EQ(shown, std::set<std::string>{rig->CurrentNote().staffNoteName});
}

// Each marker's reference hole (the centre of a single marker, the large hole of a double
// one) is where the art has the hole, for every instrument, in both display modes; a half
// marker keeps its covered half towards the foot.
TEST_F(ShippedMainSceneTest, EveryMarkerLiesOnItsHoleOfTheArtInBothModes) {
    OutputController& out = rig->Output();
    for (const Flute& flute : rig->Controller().Flutes()) {
        rig->Controller().SetFluteByName(flute.name, true);
        rig->Frame();
        ASSERT_EQ(out.holes.size(), flute.name == "TinWhistleD" ? 6u : 8u) << flute.name;
        engine::GameObject* art = out.rectFlute->GetGameObject()->Child(0);
        auto* image = art->GetComponent<engine::Image>();
        ArtHoles holes = ReadArt(image->GetSprite()->File());
        ASSERT_EQ(holes.centre.size(), out.holes.size()) << flute.name;
        engine::RectTransform& artRect = RectOf(*art);
        for (bool rotated : {false, true}) {
            ASSERT_EQ(out.DisplayMode() == InstrumentDisplayKind::Rotated, rotated);
            const float tolerance = rotated ? 0.05f : 1.0f;  // Normal turns the art 3 degrees more than the markers
            for (size_t n = 0; n < out.holes.size(); ++n) {
                Vec2 c = holes.centre[int(n)];
                Vec3 expected = artRect.TransformPoint({(c.x / holes.width - 0.5f) * artRect.RectWidth(),
                                                        (0.5f - c.y / holes.height) * artRect.RectHeight(), 0});
                engine::GameObject* open = out.holes[n]->Child(0);
                engine::RectTransform& openRect = RectOf(*open);
                float reference = holes.isDouble[int(n)] ? (54.0f / 160.0f - 0.5f) * openRect.RectWidth() : 0;
                Vec3 actual = openRect.TransformPoint({reference, 0, 0});
                std::string where = flute.name + " hole " + std::to_string(n) + (rotated ? " rotated" : " normal");
                EXPECT_NEAR(actual.x, expected.x, tolerance) << where;
                EXPECT_NEAR(actual.y, expected.y, tolerance) << where;
                // The half picture's lower half points where the art's foot does.
                engine::RectTransform& half = RectOf(*out.holes[n]->Child(1)->Child(0));
                Vec3 halfDown = half.TransformPoint({0, -1, 0}) - half.TransformPoint({0, 0, 0});
                Vec3 artDown = artRect.TransformPoint({0, -1, 0}) - artRect.TransformPoint({0, 0, 0});
                EXPECT_GT(halfDown.x * artDown.x + halfDown.y * artDown.y, 0.99f * halfDown.Length() * artDown.Length())
                    << where;
            }
            out.ToggleInstrumentDisplaying();
        }
    }
}

TEST_F(ShippedMainSceneTest, BothSopranosShowTheirSharedPicture) {
    OutputController& out = rig->Output();
    for (const char* name : {"SopranoGerman", "SopranoBaroque", "TenorBaroque", "SopranoGerman"}) {
        rig->Controller().SetFluteByName(name, true);
        int shown = 0;
        for (const InstrumentView& view : out.instruments) shown += view.picture->ActiveSelf() ? 1 : 0;
        EXPECT_TRUE(out.rectFlute->GetGameObject()->ActiveSelf()) << name;
        EXPECT_EQ(shown, std::string(name) == "TenorBaroque" ? 1 : 2) << name;  // two entries share the soprano's
    }
}

// A black key straddles the boundary between the white key below it and its own white key,
// its top flush with theirs and its bottom above their labels; every key's collider covers
// exactly the key as drawn.
TEST_F(ShippedMainSceneTest, KeysSitAsOnAPianoAndAreTouchedWhereTheyAreDrawn) {
    rig->Tap(TAB_PIANO);
    rig->Frame();
    KeyboardController& keyboard = rig->Keyboard();
    ASSERT_EQ(keyboard.WhiteKeys().size(), 16u);  // soprano C5..D7
    ASSERT_EQ(keyboard.BlackKeys().size(), 11u);
    for (const auto& key : keyboard.BlackKeys()) {
        Box black = WorldBox(*key->Rect());
        auto* upper = dynamic_cast<engine::RectTransform*>(key->GetTransform()->Parent());
        ASSERT_NE(upper, nullptr);
        Box white = WorldBox(*upper);
        EXPECT_LT(black.left, white.left) << key->noteName;
        EXPECT_GT(black.right, white.left) << key->noteName;
        EXPECT_NEAR(black.left + black.right, 2 * (white.left + 13), 1e-2) << key->noteName;
        EXPECT_NEAR(black.top, white.top, 1e-2) << key->noteName;
        EXPECT_NEAR(black.bottom, white.bottom + 100.3f, 1e-2) << key->noteName;
    }
    for (const auto* list : {&keyboard.WhiteKeys(), &keyboard.BlackKeys()})
        for (const auto& key : *list) {
            EXPECT_TRUE(key->GetGameObject()->CompareTag("PianoKey"));
            auto* collider = key->GetComponent<engine::BoxCollider2D>();
            ASSERT_NE(collider, nullptr);
            Box drawn = WorldBox(*key->Rect());
            Vec3 centre = key->GetTransform()->TransformPoint(Vec3(collider->Offset()));
            EXPECT_NEAR(centre.x, (drawn.left + drawn.right) / 2, 1e-2) << key->noteName;
            EXPECT_NEAR(centre.y, (drawn.bottom + drawn.top) / 2, 1e-2) << key->noteName;
            EXPECT_NEAR(collider->Size().x, drawn.Width(), 1e-2) << key->noteName;
            EXPECT_NEAR(collider->Size().y, drawn.Height(), 1e-2) << key->noteName;
        }
}

// The keyboard is wider than the screen: it opens with the current note's key in sight, and
// a keyboard rebuilt for another instrument brings that instrument's current key into sight.
TEST_F(ShippedMainSceneTest, ThePianoOpensWithTheCurrentNotesKeyInSight) {
    auto inSight = [&] {
        for (const auto* list : {&rig->Keyboard().WhiteKeys(), &rig->Keyboard().BlackKeys()})
            for (const auto& key : *list)
                if (key->noteName == rig->CurrentNote().name) {
                    Box k = WorldBox(*key->Rect());
                    Box view = WorldBox(RectOf(rig->Object("Canvas/Safe/Piano/Panel/Viewport")));
                    return k.left >= view.left && k.right <= view.right;
                }
        return false;
    };
    rig->Tap(TAB_PIANO);
    EXPECT_EQ(rig->CurrentNote().name, "C6");
    EXPECT_TRUE(inSight());
    rig->Controller().SetFluteByName("TenorBaroque", true);  // C5, further left
    rig->Frame(2);
    EXPECT_TRUE(inSight());
}

}  // namespace
