// The layout check of the main scene that ships, on every shape of screen a user meets (phones
// from 16:9 to 20:9 with and without a notch, 3:2 and 4:3 tablets, landscape from 4:3 to 2.2
// with a side notch) and in every state (the chart with its variants, the rotated display, the
// piano, both pages, a long instrument name), in English, German and Chinese:
//   - every control (anything that takes the pointer) is at least 120 canvas units each way,
//     whole inside the screen's safe area, and overlaps no other control, the keyboard panel
//     or the banner's room;
//   - every text drawn fits its box at the size it is drawn (a best-fit label at no less than
//     half its size), measured with the fonts that draw it.
// Controls are found by walking the canvas, so that whatever joins the scene is checked too.
#include <functional>
#include <string>
#include <vector>

#include "ShippedScene.h"
#include "engine/platform/sdl/SdlFontSet.h"
#include "engine/platform/sdl/SdlTextBlock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/PointerEvents.h"

namespace {

using mainscene::MainSceneRig;
using shipped::Box;
using shipped::Overlap;
using shipped::RectOf;
using shipped::Screen;
using shipped::WorldBox;

constexpr float MIN_TOUCH = 120;
constexpr const char* TAB_PIANO = "Canvas/TopBar/Inner/Tabs/Piano";
constexpr const char* TAB_FINGERING = "Canvas/TopBar/Inner/Tabs/Fingering";
constexpr const char* TAB_NAMING = "Canvas/TopBar/Inner/Tabs/Naming";
constexpr const char* FINGERING_PAGE = "Canvas/Safe/FingeringPage";
constexpr const char* NAMING_PAGE = "Canvas/Safe/NamingPage";
// What covers the controls below it while it is shown.
constexpr const char* OBSTACLES[] = {"Canvas/Safe/Piano/Panel", "Canvas/Safe/AdRoom"};

// Portrait phones and tablets, landscape screens from 4:3 to 2.2, and notches (an iPhone X and
// an Android phone upright, an iPhone X sideways).
const Screen SCREENS[] = {
    {1080, 1920, {}},
    {1080, 2160, {}},
    {1080, 2340, {}},
    {1080, 2400, {}},
    {1125, 2436, {.top = 132, .bottom = 102}},
    {1080, 2340, {.top = 110}},
    {1280, 1920, {}},
    {1536, 2048, {}},
    {2048, 1536, {}},
    {1400, 1000, {}},
    {1500, 1000, {}},
    {1700, 1000, {}},
    {1920, 1080, {}},
    {1800, 1000, {}},
    {2000, 1000, {}},
    {2200, 1000, {}},
    {2400, 1080, {}},
    {2436, 1125, {.left = 132, .right = 132, .bottom = 63}},
};

std::string Name(const Screen& s) {
    const auto& i = s.safeArea;
    std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
    if (i != engine::Platform::Insets{})
        name += " safe " + std::to_string(i.left) + "," + std::to_string(i.top) + "," + std::to_string(i.right) + "," +
                std::to_string(i.bottom);
    return name;
}

bool TakesThePointer(const engine::GameObject& o) {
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
};

// The controls that can be touched in this state (with a page open: the page's and the top
// bar's, the page dims the rest), and the obstacles that are shown.
std::vector<Found> Controls(MainSceneRig& rig, const std::string& openPage) {
    std::vector<Found> found;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        if (!o.ActiveSelf()) return;
        std::string path = o.Path();
        bool obstacle = std::find(std::begin(OBSTACLES), std::end(OBSTACLES), path) != std::end(OBSTACLES);
        bool reachable = openPage.empty() || path.starts_with(openPage) || path.starts_with("Canvas/TopBar");
        if ((obstacle && openPage.empty()) || (TakesThePointer(o) && reachable))
            found.push_back({path, WorldBox(RectOf(o)), obstacle});
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
    };
    walk(rig.Object("Canvas"));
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
        if (!c.obstacle) {
            EXPECT_GE(c.box.Width(), MIN_TOUCH - 0.01f) << state << ": " << c.path;
            EXPECT_GE(c.box.Height(), MIN_TOUCH - 0.01f) << state << ": " << c.path;
            EXPECT_TRUE(c.box.left >= safe.left - 0.5f && c.box.right <= safe.right + 0.5f &&
                        c.box.bottom >= safe.bottom - 0.5f && c.box.top <= safe.top + 0.5f)
                << state << ": " << c.path << " is not whole inside the safe area";
        }
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Found& other = controls[j];
            if (other.path.starts_with(c.path + "/") || c.path.starts_with(other.path + "/")) continue;  // on its card
            if (c.obstacle && other.obstacle) continue;
            EXPECT_FALSE(Overlap(c.box, other.box)) << state << ": " << c.path << " overlaps " << other.path;
        }
    }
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
        std::string name = Name(screen) + " " + language;
        auto rig = shipped::ShippedRig(screen, language);
        auto check = [&](const std::string& state, const std::string& page = "") {
            ExpectRoomyControls(*rig, screen, name + " " + state, page);
            ExpectTextsFit(fonts, rig->world, name + " " + state);
        };
        rig->Controller().SetNoteByName("D6");  // with three fingerings: the variants show
        rig->Frame();
        ASSERT_TRUE(rig->Output().variantsPanel->ActiveSelf()) << rig->CurrentNote().name;
        check("chart");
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
        rig->Tap(TAB_NAMING);
        check("naming page", NAMING_PAGE);
        rig->Tap(TAB_NAMING);
        // The longest name of the chart in any language.
        rig->Output().UpdateFluteName("Flauta dulce contralto en fa, digitación barroca");
        rig->Frame();
        check("long instrument name");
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

}  // namespace
