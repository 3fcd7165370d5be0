// The layout check of the main scene that ships, on every shape of screen a user meets (phones
// from 16:9 to 20:9 with and without a notch, 3:2 and 4:3 tablets, landscape from 4:3 to 2.2
// with a side notch) and in every state (the chart with its variants, the rotated display, the
// piano, both pages, the chart and listener views, the settings, a long instrument name), in
// English, German and Chinese:
//   - every control (anything that takes the pointer) is at least 120 canvas units each way,
//     whole inside the screen's safe area, and overlaps no other control, the keyboard panel
//     or, wherever the banner may be drawn, the banner's room (a control in a scrolling row
//     counts by its part in sight); the piano's keys count too, upright or turned on their side,
//     and only overlap each other (a black key lies on the white ones by design);
//   - every text drawn fits its box at the size it is drawn (a best-fit label at no less than
//     half its size), measured with the fonts that draw it;
//   - an open page or panel dims the screen out to its edges, behind the safe area's insets too;
//   - the first start's hint covers no control and not the maker's logo;
//   - a window turned to landscape and back ends as it began.
// Controls are found by walking the canvas, so that whatever joins the scene is checked too.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CanvasBoxes.h"
#include "MainSceneFixture.h"
#include "app/main_scene/KeyProperty.h"
#include "app/ui/FollowsTarget.h"
#include "app/ui/ResponsiveLayout.h"
#include "engine/platform/sdl/SdlFontSet.h"
#include "engine/platform/sdl/SdlTextBlock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollStrip.h"
#include "sdk/ads/HouseAdsState.h"

namespace {

using boxes::Box;
using boxes::Overlap;
using boxes::RectOf;
using boxes::WorldBox;
using mainscene::MainSceneRig;
using Screen = mainscene::Shipped;

constexpr float MIN_TOUCH = 120;
constexpr const char* TAB_PIANO = "Canvas/TopBar/Inner/Tabs/Piano";
constexpr const char* TAB_FINGERING = "Canvas/TopBar/Inner/Tabs/Fingering";
constexpr const char* TAB_NAMING = "Canvas/TopBar/Inner/Tabs/Naming";
constexpr const char* FINGERING_PAGE = "Canvas/Safe/FingeringPage";
constexpr const char* NAMING_PAGE = "Canvas/Safe/NamingPage";
constexpr const char* TURN_HINT = "Canvas/Safe/Content/BtnFlute/TurnHint/Panel";
constexpr const char* LOGO = "Canvas/Safe/Logo";
constexpr const char* PANORAMA_3D = "Canvas/ButtonPanorama";
constexpr const char* FREE_CAMERA_3D = "Canvas/View3D/BtnFreeCamera";
constexpr const char* HANDS_3D = "Canvas/View3D/Btn3Dmode";
// What covers the controls below it while it is shown: the keyboard panel (under an open page
// or view), and the banner's room while the banner may be drawn there, whatever is open.
constexpr const char* KEYBOARD = "Canvas/Safe/Piano/Panel";
constexpr const char* BANNER_ROOM = "Canvas/Safe/AdRoom";

// Portrait phones and tablets, landscape screens from 4:3 to 2.2, and notches (an iPhone X and
// an Android phone upright, an iPhone X sideways).
const Screen SCREENS[] = {
    {.width = 1080, .height = 1920},
    {.width = 1080, .height = 2160},
    {.width = 1080, .height = 2340},
    {.width = 1080, .height = 2400},
    {.width = 1125, .height = 2436, .safeArea = {.top = 132, .bottom = 102}},
    {.width = 1080, .height = 2340, .safeArea = {.top = 110}},
    {.width = 1440, .height = 3040},
    {.width = 1280, .height = 1920},
    {.width = 1536, .height = 2048},
    {.width = 2048, .height = 1536},
    {.width = 1400, .height = 1000},
    {.width = 1500, .height = 1000},
    {.width = 1700, .height = 1000},
    {.width = 1920, .height = 1080},
    {.width = 1800, .height = 1000},
    {.width = 2000, .height = 1000},
    {.width = 2200, .height = 1000},
    {.width = 2400, .height = 1080},
    {.width = 2436, .height = 1125, .safeArea = {.left = 132, .right = 132, .bottom = 63}},
};

std::string Name(const Screen& s) {
    const auto& i = s.safeArea;
    std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
    if (i != engine::Platform::Insets{})
        name += " safe " + std::to_string(i.left) + "," + std::to_string(i.top) + "," + std::to_string(i.right) + "," +
                std::to_string(i.bottom);
    return name;
}

bool IsPianoKey(const engine::GameObject& o) { return o.GetComponent<KeyProperty>() != nullptr; }

// The keys sound on a press found by their colliders, not by pointer events.
bool TakesThePointer(const engine::GameObject& o) {
    if (IsPianoKey(o)) return true;
    for (const auto& c : o.Components())
        if (dynamic_cast<const engine::IPointerDownHandler*>(c.get()) ||
            dynamic_cast<const engine::IPointerClickHandler*>(c.get()))
            return true;
    return false;
}

struct Found {
    std::string path;
    Box box;
    bool obstacle;
    bool scrolled;  // in a scrolling row: only the part in its viewport counts
    bool key;
};

std::optional<Box> Clipped(const Box& box, const std::optional<Box>& clip) {
    if (!clip) return box;
    Box b{std::max(box.left, clip->left), std::max(box.bottom, clip->bottom), std::min(box.right, clip->right),
          std::min(box.top, clip->top)};
    if (b.Width() <= 0.5f || b.Height() <= 0.5f) return std::nullopt;
    return b;
}

// The controls that can be touched in this state (with a page or a view open: its own and the
// top bar's, it covers the rest), and the obstacles that are shown. Controls in a scrolling
// row (a strip's content) count by their part inside its viewport, none when scrolled out.
std::vector<Found> Controls(MainSceneRig& rig, const std::string& openPage) {
    std::vector<const engine::RectTransform*> viewports;
    for (engine::ScrollStrip* strip : rig.world.FindObjectsOfType<engine::ScrollStrip>())
        if (strip->content)
            viewports.push_back(strip->viewport ? strip->viewport.Get()
                                : strip->content->Parent()
                                    ? dynamic_cast<engine::RectTransform*>(strip->content->Parent())
                                    : nullptr);
    std::vector<Found> found;
    std::function<void(engine::GameObject&, std::optional<Box>)> walk = [&](engine::GameObject& o,
                                                                            std::optional<Box> clip) {
        if (!o.ActiveSelf()) return;
        std::string path = o.Path();
        const engine::RectTransform& rect = RectOf(o);
        bool obstacle = path == KEYBOARD || path == BANNER_ROOM;
        bool covering = path == KEYBOARD ? openPage.empty() : HouseAdsState::Get().bannerRoomFree;
        bool reachable = openPage.empty() || path.starts_with(openPage) || path.starts_with("Canvas/TopBar");
        std::optional<Box> box = Clipped(WorldBox(rect), clip);
        if (box && ((obstacle && covering) || (TakesThePointer(o) && reachable)))
            found.push_back({path, *box, obstacle, clip.has_value(), IsPianoKey(o)});
        if (std::find(viewports.begin(), viewports.end(), &rect) != viewports.end()) clip = WorldBox(rect);
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i), clip);
    };
    walk(rig.Object("Canvas"), std::nullopt);
    return found;
}

// The safe area on the canvas plane: the canvas less the insets, in canvas units.
Box SafeBox(MainSceneRig& rig, const Screen& screen) {
    Box canvas = WorldBox(RectOf(rig.Object("Canvas")));
    float units = rig.Object("Canvas").GetComponent<engine::Canvas>()->ScaleFactor();
    const auto& i = screen.safeArea;
    return {canvas.left + i.left / units, canvas.bottom + i.bottom / units, canvas.right - i.right / units,
            canvas.top - i.top / units};
}

void ExpectRoomyControls(MainSceneRig& rig, const Screen& screen, const std::string& state,
                         const std::string& openPage = "") {
    const Box safe = SafeBox(rig, screen);
    auto controls = Controls(rig, openPage);
    ASSERT_GT(controls.size(), 3u) << state;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Found& c = controls[i];
        if (!c.obstacle && !c.scrolled) {
            EXPECT_GE(c.box.Width(), MIN_TOUCH - 0.01f) << state << ": " << c.path;
            EXPECT_GE(c.box.Height(), MIN_TOUCH - 0.01f) << state << ": " << c.path;
        }
        if (!c.obstacle) {
            EXPECT_TRUE(c.box.left >= safe.left - 0.5f && c.box.right <= safe.right + 0.5f &&
                        c.box.bottom >= safe.bottom - 0.5f && c.box.top <= safe.top + 0.5f)
                << state << ": " << c.path << " is not whole inside the safe area";
        }
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Found& other = controls[j];
            if (other.path.starts_with(c.path + "/") || c.path.starts_with(other.path + "/")) continue;  // on its card
            if ((c.obstacle && other.obstacle) || (c.key && other.key)) continue;
            // An open page's own dimming takes a tap anywhere outside its card; the banner drawn
            // over it keeps its own taps.
            if ((c.path == BANNER_ROOM && other.path == openPage) || (other.path == BANNER_ROOM && c.path == openPage))
                continue;
            EXPECT_FALSE(Overlap(c.box, other.box)) << state << ": " << c.path << " overlaps " << other.path;
        }
    }
}

// The first start's hint lies over the picture whose tap it explains (and which it lets the tap
// through to), clear of every other control, of the logo and of every instrument's holes.
void ExpectHintCoversNothing(MainSceneRig& rig, const std::string& state, bool shown) {
    ASSERT_EQ(rig.Shown(TURN_HINT), shown) << state;
    if (!shown) return;
    const Box hint = WorldBox(RectOf(rig.Object(TURN_HINT)));
    const std::string picture = "Canvas/Safe/Content/BtnFlute";
    for (const Found& c : Controls(rig, "")) {
        if (c.path != picture && !std::string_view(TURN_HINT).starts_with(c.path + "/")) {
            EXPECT_FALSE(Overlap(hint, c.box)) << state << ": the hint covers " << c.path;
        }
    }
    if (rig.Shown(LOGO)) {
        EXPECT_FALSE(Overlap(hint, WorldBox(RectOf(rig.Object(LOGO))))) << state << ": the hint covers the logo";
    }
    const std::string shownFlute = rig.Controller().CurrentFluteName();
    for (const char* flute : {"SopranoBaroque", "SopranoGerman", "AltoBaroque", "TenorBaroque", "TinWhistleD"}) {
        rig.Controller().SetFluteByName(flute, true);
        rig.Frame();
        for (const auto& hole : rig.Output().holes) {
            if (hole && hole->ActiveInHierarchy()) {
                EXPECT_FALSE(Overlap(hint, WorldBox(RectOf(*hole))))
                    << state << ": the hint covers " << flute << "'s " << hole->Path();
            }
        }
    }
    rig.Controller().SetFluteByName(shownFlute, true);
    rig.Frame();
}

// An open page dims the whole screen below the top bar, out to the screen's edges behind the
// safe area's insets too: a fill of the page (the page or one of its own children) reaches the
// canvas's sides and bottom.
void ExpectDimmedToTheEdges(MainSceneRig& rig, const std::string& state, const std::string& page) {
    const Box canvas = WorldBox(RectOf(rig.Object("Canvas")));
    engine::GameObject& root = rig.Object(page);
    std::vector<engine::GameObject*> parts{&root};
    for (size_t i = 0; i < root.ChildCount(); ++i) parts.push_back(root.Child(i));
    bool covered = false;
    for (engine::GameObject* part : parts) {
        const auto* fill = part->GetComponent<engine::Image>();
        if (!part->ActiveSelf() || !fill || fill->GetSprite() || fill->DrawnColor().a <= 0) continue;
        const Box box = WorldBox(RectOf(*part));
        covered |=
            box.left <= canvas.left + 0.5f && box.right >= canvas.right - 0.5f && box.bottom <= canvas.bottom + 0.5f;
    }
    EXPECT_TRUE(covered) << state << ": " << page << " leaves the screen's edges undimmed";
}

// Every text drawn fits its box: the widest line within its width, the lines within its
// height, at the pixel size the renderer uses.
void ExpectTextsFit(engine::SdlFontSet& fonts, engine::World& world, const std::string& state) {
    engine::DrawList list = engine::DrawListBuilder::Build(world);
    int texts = 0;
    for (const engine::DrawCommand& c : list.commands) {
        if (c.kind != engine::DrawCommand::Kind::Text) continue;
        float width = (c.corners[1] - c.corners[0]).Length(), height = (c.corners[3] - c.corners[0]).Length();
        if (c.clip[2] >= 0 && (c.corners[0].x < c.clip[0] - 0.5f || c.corners[1].x > c.clip[0] + c.clip[2] + 0.5f))
            continue;  // scrolled out of its viewport
        ++texts;
        int size = std::max(1, static_cast<int>(std::lround(c.fontSizePixels)));
        int boxWidth = static_cast<int>(std::lround(width)), boxHeight = static_cast<int>(std::lround(height));
        if (c.shrinkToFit) {
            int fitted = engine::SdlTextBlock::FittingSize(fonts, c.text, size, c.bold, c.wrap, boxWidth, boxHeight);
            EXPECT_GE(2 * fitted, size) << state << ": '" << c.text << "' shrinks below half its size";
            size = fitted;
        }
        auto block = engine::SdlTextBlock::Lay(fonts, c.text, size, c.bold, c.wrap ? boxWidth : 0);
        ASSERT_TRUE(block) << c.text;
        EXPECT_LE(block->width, boxWidth + 1) << state << ": '" << c.text << "' is wider than its box";
        EXPECT_LE(block->BlockHeight(), boxHeight + 1) << state << ": '" << c.text << "' is taller than its box";
    }
    EXPECT_GT(texts, 3) << state;
}

class ShippedLayoutCheckTest : public ::testing::Test {
protected:
    // Every state of one screen in one language.
    void CheckEveryState(const Screen& screen, const std::string& language) {
        std::string name = Name(screen) + (screen.variant3d ? " 3D " : " ") + language;
        Screen shipped = screen;
        shipped.language = language;
        auto rig = mainscene::ShippedRig(shipped);
        auto check = [&](const std::string& state, const std::string& page = "") {
            ExpectRoomyControls(*rig, screen, name + " " + state, page);
            ExpectTextsFit(fonts, rig->world, name + " " + state);
        };
        rig->Controller().SetNoteByName("D6");  // with three fingerings: the variants show
        rig->Frame();
        ASSERT_TRUE(rig->Output().variantsPanel->ActiveSelf()) << rig->CurrentNote().name;
        check("chart");
        ExpectHintCoversNothing(*rig, name + " chart", !screen.variant3d);
        if (screen.variant3d) CheckThe3dView(*rig, name, check);
        rig->Tap(TAB_PIANO);
        check("piano");
        rig->Output().ToggleInstrumentDisplaying();
        rig->Frame();
        check("piano, rotated");
        rig->Tap(TAB_PIANO);
        check("rotated");
        rig->Output().ToggleInstrumentDisplaying();
        rig->Tap(TAB_FINGERING);
        check("instrument page", FINGERING_PAGE);
        ExpectDimmedToTheEdges(*rig, name + " instrument page", FINGERING_PAGE);
        rig->Tap(TAB_NAMING);
        check("naming page", NAMING_PAGE);
        ExpectDimmedToTheEdges(*rig, name + " naming page", NAMING_PAGE);
        rig->Tap(TAB_NAMING);
        rig->Tap("Canvas/TopBar/Inner/Chart");
        check("chart view", "Canvas/Safe/ChartView");
        rig->Tap("Canvas/TopBar/Inner/Listen");
        check("listener view", "Canvas/Safe/ListenerView");
        rig->Tap("Canvas/TopBar/Inner/Listen");
        rig->Tap("Canvas/TopBar/Inner/Settings");
        check("settings", "Canvas/Safe/SettingsPanel");
        ExpectDimmedToTheEdges(*rig, name + " settings", "Canvas/Safe/SettingsPanel");
        rig->Tap("Canvas/TopBar/Inner/Settings");
        // Longer than any instrument's name the bar shows in any language today (19 letters).
        rig->Output().UpdateFluteName("Tenorblockflöte (barock)");
        rig->Frame();
        check("long instrument name");
    }

    // The 3D view's own states: each viewpoint's caption, the free camera with its hint, the
    // hands hidden.
    void CheckThe3dView(MainSceneRig& rig, const std::string& name,
                        const std::function<void(const std::string&)>& check) {
        for (int presses = 1; presses <= 7; ++presses) {
            rig.Tap(PANORAMA_3D);
            ExpectTextsFit(fonts, rig.world, name + " after " + std::to_string(presses) + " panorama presses");
        }
        rig.Tap(FREE_CAMERA_3D);
        check("free camera");
        rig.Tap(FREE_CAMERA_3D);
        rig.Tap(HANDS_3D);
        check("hands hidden");
        rig.Tap(HANDS_3D);
    }

    engine::SdlFontSet fonts;
};

TEST_F(ShippedLayoutCheckTest, EveryScreenAndStateInEnglish) {
    ASSERT_TRUE(fonts.Available());
    for (const Screen& screen : SCREENS) CheckEveryState(screen, "English");
}

// Long German labels and the Chinese ones (which the aligner shrinks), on the narrowest phone, a
// notch, the desktop window and the widest phone held sideways.
TEST_F(ShippedLayoutCheckTest, GermanAndChineseLabelsFit) {
    ASSERT_TRUE(fonts.Available());
    for (const char* language : {"German", "Chinese"})
        for (const Screen& screen : {SCREENS[0], SCREENS[4], SCREENS[12], SCREENS[16]})
            CheckEveryState(screen, language);
}

// The legend's words are read at a glance: in every language each is drawn at no less than four
// fifths of its size (a long word wraps onto a second line first).
TEST_F(ShippedLayoutCheckTest, TheLegendsWordsAreReadableInEveryLanguage) {
    ASSERT_TRUE(fonts.Available());
    for (const char* language : {"English", "German", "French", "Spanish", "Russian", "Chinese"}) {
        auto rig = mainscene::ShippedRig({.language = language});
        engine::Json table = engine::Json::parse(
            std::ifstream(std::filesystem::path(SORVANE_ASSETS) / "Localization" / (std::string(language) + ".json")));
        std::set<std::string> words;
        for (const char* phrase : {"LegendClosed", "LegendHalf", "LegendOpen", "LegendNumbers"})
            words.insert(table[phrase].get<std::string>());
        size_t found = 0;
        for (const engine::DrawCommand& c : engine::DrawListBuilder::Build(rig->world).commands) {
            if (c.kind != engine::DrawCommand::Kind::Text || !words.contains(c.text)) continue;
            ++found;
            int size = static_cast<int>(std::lround(c.fontSizePixels));
            int width = static_cast<int>(std::lround((c.corners[1] - c.corners[0]).Length()));
            int height = static_cast<int>(std::lround((c.corners[3] - c.corners[0]).Length()));
            int drawn = engine::SdlTextBlock::FittingSize(fonts, c.text, size, c.bold, c.wrap, width, height);
            EXPECT_GE(5 * drawn, 4 * size) << language << ": '" << c.text << "' drawn at " << drawn << " of " << size;
        }
        EXPECT_EQ(found, words.size()) << language;
    }
}

// The 3D variant (its view's toolbar, the panorama button, the tab back to 2D, the play button
// beside the piano) on a phone, a tall phone, a phone with a notch (which moves the bar down,
// and the toolbar with it), a tablet upright and sideways, and a screen of each landscape
// arrangement: the piano along the bottom (3:2), on its side with the note buttons under the
// chart (16:9) and beside it (a phone held sideways), and a sideways iPhone X, whose notch
// at the side the toolbar keeps clear of.
TEST_F(ShippedLayoutCheckTest, The3DVariantOnPhonesAndTablets) {
    ASSERT_TRUE(fonts.Available());
    for (Screen screen : {SCREENS[0], SCREENS[3], SCREENS[4], SCREENS[7], SCREENS[9], SCREENS[11], SCREENS[13],
                          SCREENS[17], SCREENS[18]}) {
        screen.variant3d = true;
        CheckEveryState(screen, "English");
    }
}

// The 3D view's captions and its free camera's hint in the languages with the longest words
// (the pages and panels are the 2D chart's, checked in German and Chinese above), on a tall
// phone with a notch, where the view is narrowest, and on a sideways iPhone X.
TEST_F(ShippedLayoutCheckTest, The3DViewsLabelsFitInLongerLanguages) {
    ASSERT_TRUE(fonts.Available());
    for (const char* language : {"German", "French", "Russian"})
        for (Screen screen : {SCREENS[4], SCREENS[18]}) {
            screen.variant3d = true;
            screen.language = language;
            const std::string name = Name(screen) + " 3D " + language;
            auto rig = mainscene::ShippedRig(screen);
            CheckThe3dView(*rig, name, [&](const std::string& state) {
                ExpectRoomyControls(*rig, screen, name + " " + state);
                ExpectTextsFit(fonts, rig->world, name + " " + state);
            });
        }
}

// A window turned from portrait to landscape (with the piano shown on the way) and back ends
// with every rectangle in sight where, as large and as scaled as it began, with the piano hidden
// and shown, to within what the layout rules themselves count as unchanged.
TEST(ShippedLayoutTurnTest, ALiveTurnToLandscapeAndBackEndsWhereItBegan) {
    auto rig = mainscene::ShippedRig(1080, 2340);
    struct Placed {
        std::string path;
        engine::Vec2 position, size;
        engine::Vec3 scale;
    };
    auto inSight = [&] {
        std::vector<Placed> placed;
        rig->Object("Canvas").ForEachInTree([&](engine::GameObject& o) {
            if (!o.ActiveInHierarchy()) return engine::Walk::SkipChildren;
            if (auto* r = dynamic_cast<engine::RectTransform*>(o.GetTransform()))
                placed.push_back({o.Path(), r->AnchoredPosition(), r->SizeDelta(), r->LocalScale()});
            return engine::Walk::Continue;
        });
        return placed;
    };
    auto bothStates = [&] {
        std::vector<Placed> placed = inSight();
        rig->Tap(TAB_PIANO);
        rig->Frame(3);  // the strip's hint follows the keys a frame or two later
        for (Placed& p : inSight()) placed.push_back(std::move(p));
        rig->Tap(TAB_PIANO);
        return placed;
    };
    // The rules that follow another rectangle keep a place within FollowsTarget::PLACE_TOLERANCE.
    auto unchanged = [](engine::Vec2 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) <= FollowsTarget::PLACE_TOLERANCE &&
               std::abs(a.y - b.y) <= FollowsTarget::PLACE_TOLERANCE;
    };
    const std::vector<Placed> before = bothStates();
    for (auto [width, height] : {std::pair{2400, 1080}, std::pair{1920, 1080}, std::pair{1700, 1000}}) {
        rig->platform.SetScreenSize(width, height);
        rig->Frame(2);
        rig->Tap(TAB_PIANO);
        rig->Frame(2);
        rig->Tap(TAB_PIANO);
    }
    rig->platform.SetScreenSize(1080, 2340);
    rig->Frame(2);
    const std::vector<Placed> after = bothStates();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const Placed &b = before[i], &a = after[i];
        ASSERT_EQ(a.path, b.path);
        EXPECT_TRUE(unchanged(a.position, b.position)) << b.path << " moved";
        EXPECT_TRUE(unchanged(a.size, b.size)) << b.path << " changed its size";
        EXPECT_TRUE(ResponsiveLayout::SameVector(a.scale, b.scale)) << b.path << " changed its scale";
    }
}

// Once laid out, a still screen is laid out no more: a rule that wrote every frame (a value
// recomputed a float's step apart) would keep the app drawing sixty frames a second.
TEST(ShippedLayoutTurnTest, AStillScreenWritesNothingInEveryArrangement) {
    for (const Screen& screen : SCREENS) {
        for (bool variant3d : {false, true}) {
            Screen shipped = screen;
            shipped.variant3d = variant3d;
            auto rig = mainscene::ShippedRig(shipped);
            for (const char* state : {"chart", "piano"}) {
                rig->Frame(5);
                const uint64_t writes = ResponsiveLayout::Writes();
                rig->Frame(5);
                EXPECT_EQ(ResponsiveLayout::Writes(), writes)
                    << Name(screen) << (variant3d ? " 3D " : " ") << state << ": a still screen was laid out again";
                rig->Tap(TAB_PIANO);
            }
        }
    }
}

}  // namespace
