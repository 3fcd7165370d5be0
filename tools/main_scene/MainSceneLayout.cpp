#include "tools/main_scene/MainSceneLayout.h"

#include "tools/main_scene/ChartLegend.h"
#include "tools/main_scene/ChartViews.h"
#include "tools/main_scene/FirstStartHint.h"
#include "tools/main_scene/Notices.h"
#include "tools/main_scene/OverblowMark.h"
#include "tools/main_scene/Palette.h"
#include "tools/main_scene/Templates.h"
#include "tools/main_scene/Widgets.h"

namespace {

using namespace Components;
using namespace Widgets;

// Canvas units of the reference screen.
constexpr double CANVAS_WIDTH = 1080;
constexpr double CANVAS_HEIGHT = 1920;
constexpr double GAP = 16;

// Top bar: a title row and a row of tabs.
constexpr double TOP_BAR_HEIGHT = 264;
constexpr double ICON_BUTTON = 120;
constexpr double TITLE_TOP = 10;
constexpr double TAB_TOP = 136;
constexpr double TAB_WIDTH = 333;
constexpr double TAB_HEIGHT = 120;

// Content, below the bar: the picture column on the left, the information column on the right.
constexpr double CONTENT_HEIGHT = CANVAS_HEIGHT - TOP_BAR_HEIGHT;
constexpr double COLUMN_TOP = 24;
constexpr double PICTURE_COLUMN_WIDTH = 380;
constexpr double PICTURE_HEIGHT = 1560;
constexpr double INFO_LEFT = MARGIN + PICTURE_COLUMN_WIDTH + MARGIN;
constexpr double INFO_WIDTH = CANVAS_WIDTH - INFO_LEFT - MARGIN;
constexpr double STAFF_CARD_HEIGHT = 700;
constexpr double STAFF_SCALE = 1.85;  // the staff pictures are 290 x 340
constexpr double NOTE_CARD_TOP = STAFF_CARD_HEIGHT + 20;
constexpr double NOTE_CARD_HEIGHT = 170;
constexpr double VARIANTS_TOP = NOTE_CARD_TOP + NOTE_CARD_HEIGHT + 24;
constexpr double VARIANTS_HEIGHT = 130;
constexpr double INFO_HEIGHT = VARIANTS_TOP + VARIANTS_HEIGHT;

// The previous, play and next buttons, centred under the information column and kept at
// the content's bottom edge.
constexpr double CONTROLS_CENTRE_FROM_BOTTOM = 150;
constexpr double CONTROLS_CENTRE_X = INFO_LEFT + INFO_WIDTH / 2;
constexpr double STEP_BUTTON = 180;
constexpr double PLAY_BUTTON = 224;
constexpr double STEP_BUTTON_OFFSET = 216;

// Piano arrangement: the panel along the bottom; the photo (drawn 150 x 800) in the picture column
// with the play button under it.
constexpr double PIANO_TOOLBAR_HEIGHT = 140;
constexpr double PIANO_PANEL_HEIGHT = PIANO_TOOLBAR_HEIGHT + 400 + 12;
constexpr double PHOTO_WIDTH = 142.5;
constexpr double PHOTO_HEIGHT = 760;
constexpr double PICTURE_COLUMN_CENTRE_X = MARGIN + PICTURE_COLUMN_WIDTH / 2;
constexpr double PLAY_UNDER_PHOTO_BOTTOM = CONTENT_HEIGHT - (COLUMN_TOP + PHOTO_HEIGHT + 26) - PLAY_BUTTON;

// Picker pages: cards of list entries.
constexpr double PAGE_CARD_WIDTH = 1000;
constexpr double PAGE_LIST_TOP = 150;
constexpr double PAGE_LIST_SPACING = 10;

constexpr const char* CONTENT = "Canvas/Content";
constexpr const char* INSTRUMENT = "Canvas/Content/Instrument";
constexpr const char* INFO = "Canvas/Content/Info";
constexpr const char* PIANO_PANEL = "Canvas/Piano/Panel";

// The anchored position of a rectangle placed with Placement::BottomLeft.
Json BottomLeftPosition(double left, double bottom) { return Json::array({left, bottom}); }

// A square button of `side` centred at `centreX` and `centreY` above the content's bottom edge.
Placement BottomButton(double centreX, double centreY, double side) {
    return Placement::BottomLeft(centreX - side / 2, centreY - side / 2, side, side);
}

// An icon button of the top bar in the light accent while the view it opens (`view`) is open:
// its ink glyph stays readable on it.
Json OpenIcon(const std::string& view) {
    return {{"type", "TabHighlight"}, {"_page", view}, {"_openColor", Palette::PrimaryLight}};
}

// A tab of the top bar: a light pill with its label, in the accent colour while what it opens
// (`opens`) is open; a page tab carries, as its child 0, the triangle that points down at its
// open page.
SceneNode Tab(const std::string& name, double left, const std::string& phrase, const std::string& english,
              bool pointsAtPage, const std::string& opens) {
    const std::string path = "Canvas/TopBar/Inner/Tabs/" + name;
    SceneNode tab(name);
    tab.Rect(Placement::TopLeft(left, 0, TAB_WIDTH, TAB_HEIGHT))
        .Component(Image(Sprite("Button_Rounded"), "", true))
        .Component(Button())
        .Component({{"type", "TabHighlight"}, {"_page", opens}, {"_label", path + "/Label"}});
    if (pointsAtPage) {
        SceneNode triangle("Triangle");
        triangle.Rect({{0.5, 0}, {0.5, 0}, {0.5, 0.5}, {0, -14}, {52, 52}})
            .Component(Image(Sprite("Icon_PageTriangle")));
        tab.Child(std::move(triangle));
    }
    tab.Child(PhraseLabel("Label", Placement::Fill(8), phrase, english, 38, Align::MiddleCenter, Palette::Ink, true));
    return tab;
}

SceneNode LongPress(const std::string& name, const Placement& where, const std::string& sprite) {
    SceneNode button(name);
    button.Rect(where).Component(Image(Sprite(sprite), "", true)).Component({{"type", "LongPressButton"}});
    return button;
}

}  // namespace

MainSceneLayout::MainSceneLayout(const InstrumentViews& instruments, Data data)
    : instruments(instruments), data(std::move(data)) {}

std::vector<SceneNode> MainSceneLayout::Build() const {
    return {Camera(), Canvas(), Main(), ChartViews::Controllers("Canvas/TopBar/Inner/")};
}

SceneNode MainSceneLayout::Camera() const {
    SceneNode camera("MainCamera");
    camera.Tag("MainCamera")
        .Component({{"type", "Camera"}, {"orthographic", true}, {"backgroundColor", Palette::Background}});
    return camera;
}

SceneNode MainSceneLayout::Canvas() const {
    SceneNode background("Background");
    background.Rect(Placement::Fill()).Component(Image(Sprite("Background")));
    SceneNode canvas("Canvas");
    canvas.Component({{"type", "RectTransform"}})
        .Component({{"type", "Canvas"}, {"referenceResolution", {CANVAS_WIDTH, CANVAS_HEIGHT}}, {"screenMatchMode", 1}})
        .Child(std::move(background))
        .Child(Content())
        .Child(Piano())
        // Under the picker pages, which the top bar opens over them.
        .Child(ChartViews::ChartPanel(TOP_BAR_HEIGHT))
        .Child(ChartViews::ListenerPanel(TOP_BAR_HEIGHT))
        // Each page is titled with its tab's own words.
        .Child(Page("FingeringPage", "TabInstrument", "Instrument", data.instrumentCount,
                    "Canvas/TopBar/Inner/Tabs/Fingering/Triangle"))
        .Child(
            Page("NamingPage", "TabNaming", "Note names", data.namingCount, "Canvas/TopBar/Inner/Tabs/Naming/Triangle"))
        .Child(DataError())
        // Last, so that the bar and its page triangles are drawn over the pages.
        .Child(TopBar())
        .Child(Notices::Toast());
    return canvas;
}

SceneNode MainSceneLayout::TopBar() const {
    // A long instrument name (a Russian one) is drawn smaller rather than under the icons.
    Json titleText = Text("", 54, Align::MiddleLeft, Palette::Ink, true);
    titleText["bestFit"] = true;
    SceneNode title("Title");
    title.Rect(Placement::TopBand(TITLE_TOP, ICON_BUTTON, MARGIN, MARGIN + 4 * (ICON_BUTTON + GAP)))
        .Component(Fill(Palette::Clear, true))
        .Component(Button())
        .Child(SceneNode("Label").Rect(Placement::Fill()).Component(titleText));
    SceneNode tabs("Tabs");
    tabs.Rect({{0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -TAB_TOP}, {CANVAS_WIDTH - 2 * MARGIN, TAB_HEIGHT}})
        .Child(Tab("Fingering", 0, "TabInstrument", "Instrument", true, "Canvas/FingeringPage"))
        .Child(Tab("Naming", TAB_WIDTH + GAP, "TabNaming", "Note names", true, "Canvas/NamingPage"))
        .Child(Tab("Piano", 2 * (TAB_WIDTH + GAP), "TabPiano", "Piano", false, "Canvas/Piano"));
    // The bar spans the screen; what is on it keeps to the content's 1080 units.
    SceneNode inner("Inner");
    inner.Rect({{0.5, 0}, {0.5, 1}, {0.5, 0.5}, {0, 0}, {CANVAS_WIDTH, 0}})
        .Child(std::move(title))
        // No handler yet: the settings panel comes with the settings menu.
        .Child(IconButton("Settings",
                          Placement::TopRight(MARGIN + ICON_BUTTON + GAP, TITLE_TOP, ICON_BUTTON, ICON_BUTTON),
                          "Icon_Settings"))
        .Child(PictureButton("Video", Placement::TopRight(MARGIN, TITLE_TOP, ICON_BUTTON, ICON_BUTTON), "Icon_Video"))
        .Child(ChartViews::ListenButton(MARGIN + 2 * (ICON_BUTTON + GAP), TITLE_TOP, ICON_BUTTON)
                   .Component(OpenIcon("Canvas/ListenerView")))
        .Child(ChartViews::ChartButton(MARGIN + 3 * (ICON_BUTTON + GAP), TITLE_TOP, ICON_BUTTON)
                   .Component(OpenIcon("Canvas/ChartView")))
        .Child(std::move(tabs));
    SceneNode bar("TopBar");
    bar.Rect(Placement::TopBand(0, TOP_BAR_HEIGHT))
        .Component(Image(Sprite("Panel_Bar"), "", true))
        .Child(std::move(inner));
    return bar;
}

SceneNode MainSceneLayout::Content() const {
    SceneNode picture("Instrument");
    picture.Rect(Placement::TopLeft(MARGIN, COLUMN_TOP, PICTURE_COLUMN_WIDTH, CONTENT_HEIGHT - COLUMN_TOP - MARGIN))
        .Component(Fill(Palette::Clear, true))
        .Component(Button());
    // The picture rectangles hang from the column's top edge, so the column starts where they do.
    for (SceneNode& p : instruments.Pictures(data.shownFlute)) picture.Child(std::move(p));
    // At the foot of the picture column, below the lowest hole of every instrument.
    picture.Child(FirstStartHint::Node(Placement::TopLeft(16, 1392, PICTURE_COLUMN_WIDTH - 32, 200),
                                       std::string(INSTRUMENT) + "/TurnHint", INSTRUMENT));

    const double x = CONTROLS_CENTRE_X, y = CONTROLS_CENTRE_FROM_BOTTOM;
    // The whole room below the bar, 1080 wide: taller screens leave their extra height between
    // the information column and the buttons, wider ones at the sides.
    SceneNode content("Content");
    content.Rect({{0.5, 0}, {0.5, 1}, {0.5, 0.5}, {0, -TOP_BAR_HEIGHT / 2}, {CANVAS_WIDTH, -TOP_BAR_HEIGHT}})
        .Child(std::move(picture))
        .Child(Info())
        .Child(LongPress("Previous", BottomButton(x - STEP_BUTTON_OFFSET, y, STEP_BUTTON), "Icon_PreviousNote"))
        .Child(PictureButton("Play", BottomButton(x, y, PLAY_BUTTON), "Icon_Play"))
        .Child(LongPress("Next", BottomButton(x + STEP_BUTTON_OFFSET, y, STEP_BUTTON), "Icon_NextNote"))
        // At the top of the picture column, left of the instrument (and of the photo).
        .Child(OverblowMark::Node(Placement::TopLeft(MARGIN, COLUMN_TOP + 8, 100, 140),
                                  std::string(CONTENT) + "/Overblow"))
        .Child(ChartLegend::Numbers(std::string(CONTENT) + "/HoleNumbers"))
        // In the room under the information column, above the buttons.
        .Child(ChartLegend::Legend(
            Placement::TopLeft(INFO_LEFT, COLUMN_TOP + INFO_HEIGHT + 16, INFO_WIDTH, ChartLegend::HEIGHT),
            std::string(CONTENT) + "/Legend", std::string(CONTENT) + "/HoleNumbers"));
    return content;
}

SceneNode MainSceneLayout::Info() const {
    SceneNode notes("Notes");
    notes.Rect(Placement::Fill());
    for (const std::string& name : data.staffNames)
        notes.Child(SceneNode(name)
                        .Inactive()
                        .Rect(Placement::Centred({0, 0}, {290 * STAFF_SCALE, 340 * STAFF_SCALE}))
                        .Component(Image("Sprites/Staff/" + name, "", false, true)));
    SceneNode staff("Staff");
    staff.Rect(Placement::TopLeft(0, 0, INFO_WIDTH, STAFF_CARD_HEIGHT))
        .Component(Image(Sprite("Panel_Background"), "", true))
        .Component(Button())
        .Child(std::move(notes));

    SceneNode note("Note");
    note.Rect(Placement::TopLeft(0, NOTE_CARD_TOP, INFO_WIDTH, NOTE_CARD_HEIGHT))
        .Component(Image(Sprite("Button_Rounded"), "", true))
        .Component(Button())
        .Child(SceneNode("Label")
                   .Rect(Placement::Fill(10))
                   .Component(Text("", 104, Align::MiddleCenter, Palette::Ink, true)));

    SceneNode variants("Variants");
    variants.Inactive()
        .Rect(Placement::TopLeft(0, VARIANTS_TOP, INFO_WIDTH, VARIANTS_HEIGHT))
        .Child(PictureButton("Previous", {{0, 0.5}, {0, 0.5}, {0, 0.5}, {0, 0}, {124, 124}}, "Icon_VariantPrevious"))
        .Child(
            SceneNode("Label").Rect(Placement::Fill()).Component(Text("", 46, Align::MiddleCenter, Palette::Ink, true)))
        .Child(PictureButton("Next", {{1, 0.5}, {1, 0.5}, {1, 0.5}, {0, 0}, {124, 124}}, "Icon_VariantNext"));

    SceneNode info("Info");
    info.Rect(Placement::TopLeft(INFO_LEFT, COLUMN_TOP, INFO_WIDTH, INFO_HEIGHT))
        .Child(std::move(staff))
        .Child(std::move(note))
        .Child(std::move(variants));
    return info;
}

SceneNode MainSceneLayout::Piano() const {
    // The photo takes the picture's place: the column's centre, hanging from its top edge,
    // placed against the canvas centre as the content is.
    const double photoX = PICTURE_COLUMN_CENTRE_X - CANVAS_WIDTH / 2;
    SceneNode photo("Photo");
    photo
        .Rect(
            {{0.5, 1}, {0.5, 1}, {0.5, 0}, {photoX, -(TOP_BAR_HEIGHT + COLUMN_TOP)}, {PHOTO_WIDTH, PHOTO_HEIGHT}, 180})
        .Component(Fill(Palette::Clear, true))
        .Component(Button())
        // The photos are drawn mouthpiece up, like the instrument art.
        .Child(
            SceneNode("Picture").Rect(Placement::Fill().Turned(180)).Component(Image("", Palette::White, false, true)));
    SceneNode piano("Piano");
    piano.Inactive().Rect(Placement::Fill()).Child(std::move(photo)).Child(PianoPanel());
    return piano;
}

SceneNode MainSceneLayout::PianoPanel() const {
    auto sign = [](const std::string& name, const Placement& where, const std::string& glyph) {
        SceneNode button(name);
        button.Rect(where)
            .Component(Image(Sprite("Button_Circle"), "", true))
            .Component(Button())
            .Child(SceneNode("Label")
                       .Rect(Placement::Fill())
                       .Component(Text(glyph, 64, Align::MiddleCenter, Palette::Ink, true)));
        return button;
    };
    const double button = ICON_BUTTON, buttonTop = (PIANO_TOOLBAR_HEIGHT - button) / 2;
    SceneNode strip("Strip");
    strip.Rect(Placement::TopBand(buttonTop + 10, button - 20, MARGIN + button + GAP, MARGIN + button + GAP))
        .Component(Fill(Palette::Track, true))
        .Component({{"type", "ScrollStrip"},
                    {"content", std::string(PIANO_PANEL) + "/Viewport/Keys"},
                    {"viewport", std::string(PIANO_PANEL) + "/Viewport"},
                    // The wheel anywhere over the panel; the hint only while there is more to see.
                    {"wheelStep", 120},
                    {"wheelArea", PIANO_PANEL},
                    {"hint", std::string(PIANO_PANEL) + "/Strip/Hint"}})
        .Child(PhraseLabel("Hint", Placement::Fill(8), "PianoScrollHint", "\u25C2  Slide here to see more keys  \u25B8",
                           30, Align::MiddleCenter, Palette::Muted, false));
    SceneNode keys("Keys");
    keys.Rect(Placement::Fill())
        .Component({{"type", "HorizontalLayoutGroup"},
                    {"spacing", 4},
                    {"childAlignment", Align::UpperLeft},
                    {"childControlWidth", false},
                    {"childControlHeight", false},
                    {"childForceExpandWidth", false},
                    {"childForceExpandHeight", false}});
    SceneNode viewport("Viewport");
    viewport
        .Rect(Placement::BottomBand(PIANO_PANEL_HEIGHT - PIANO_TOOLBAR_HEIGHT - Templates::WHITE_KEY_HEIGHT,
                                    Templates::WHITE_KEY_HEIGHT))
        // A slide over the keys scrolls them too, once it has gone far enough not to be a press.
        .Component({{"type", "ScrollStrip"},
                    {"content", std::string(PIANO_PANEL) + "/Viewport/Keys"},
                    {"viewport", std::string(PIANO_PANEL) + "/Viewport"},
                    {"dragThreshold", 24}})
        .Child(std::move(keys));
    SceneNode panel("Panel");
    panel.Rect(Placement::BottomBand(0, PIANO_PANEL_HEIGHT))
        .Component(Fill(Palette::Surface, true))
        .Component({{"type", "PianoKeyFocus"}, {"strip", std::string(PIANO_PANEL) + "/Strip"}})
        .Child(SceneNode("Edge").Rect(Placement::TopBand(0, 3)).Component(Fill(Palette::Line)))
        .Child(sign("Minus", Placement::TopLeft(MARGIN, buttonTop, button, button), "\u2212"))
        .Child(std::move(strip))
        .Child(sign("Plus", Placement::TopRight(MARGIN, buttonTop, button, button), "+"))
        .Child(std::move(viewport));
    return panel;
}

SceneNode MainSceneLayout::Page(const std::string& name, const std::string& titlePhrase, const std::string& title,
                                int entries, const std::string& triangle) const {
    const double listHeight = entries * Templates::ENTRY_HEIGHT + (entries - 1) * PAGE_LIST_SPACING;
    SceneNode list("List");
    list.Rect(Placement::TopBand(PAGE_LIST_TOP, listHeight, 40, 40))
        .Component({{"type", "ToggleGroup"}, {"allowSwitchOff", false}})
        .Component({{"type", "VerticalLayoutGroup"},
                    {"spacing", PAGE_LIST_SPACING},
                    {"childAlignment", Align::UpperLeft},
                    {"childControlWidth", true},
                    {"childControlHeight", false},
                    {"childForceExpandWidth", true},
                    {"childForceExpandHeight", false}});
    SceneNode card("Card");
    card.Rect({{0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -32}, {PAGE_CARD_WIDTH, PAGE_LIST_TOP + listHeight + 48}})
        .Component(Image(Sprite("Panel_Background"), "", true))
        .Child(PhraseLabel("Title", Placement::TopBand(36, 84, 56, 160), titlePhrase, title, 48, Align::MiddleLeft,
                           Palette::Ink, true))
        .Child(PictureButton("Close", Placement::TopRight(28, 24, ICON_BUTTON, ICON_BUTTON), "Icon_Close"))
        .Child(std::move(list));
    SceneNode page(name);
    // Over everything below the top bar, so that the bar's buttons still open and close the pages.
    page.Inactive()
        .Rect({{0, 0}, {1, 1}, {0.5, 0.5}, {0, -TOP_BAR_HEIGHT / 2}, {0, -TOP_BAR_HEIGHT}})
        .Component(Fill(Palette::Dimmer, true))
        // A tap on the dimmed screen around the card closes the page.
        .Component({{"type", "BackdropButton"}})
        // The page's triangle on the top bar shows while the page is open.
        .Component({{"type", "LinkIsActive"}, {"_linkedObject", triangle}})
        .Child(std::move(card));
    return page;
}

SceneNode MainSceneLayout::DataError() const {
    SceneNode error("DataError");
    error.Inactive()
        .Rect(Placement::Centred({0, 0}, {900, 420}))
        .Component(Image(Sprite("Panel_Background")))
        .Child(PhraseLabel("Label", Placement::Fill(56), "DataErrorMessage",
                           "The fingering chart could not be loaded. Please reinstall the app.", 46,
                           Align::MiddleCenter, Palette::Ink, false, true));
    return error;
}

SceneNode MainSceneLayout::Main() const {
    const std::string bar = "Canvas/TopBar/Inner/";
    const std::string tabs = bar + "Tabs/";
    const std::string info = INFO;
    const std::string content = CONTENT;
    const std::string picture = instruments.PicturePath(data.shownFlute, INSTRUMENT);
    Json controller = {{"type", "MainSceneController"},
                       {"flutesFingeringPrefab", "Templates/InstrumentEntry"},
                       {"flutesFingeringListParent", "Canvas/FingeringPage/Card/List"},
                       {"namingPrefab", "Templates/NamingEntry"},
                       {"namingListParent", "Canvas/NamingPage/Card/List"},
                       {"dataErrorMessage", "Canvas/DataError"}};
    Json output = {
        {"type", "OutputController"},
        {"txtCurrentNote", info + "/Note/Label"},
        {"holes", instruments.HolePaths(data.shownFlute, INSTRUMENT)},
        {"imgPhoto", "Canvas/Piano/Photo/Picture"},
        {"variantsPanel", info + "/Variants"},
        {"txtVariant", info + "/Variants/Label"},
        {"txnNotesType", bar + "Title/Label"},
        {"fingeringPage", "Canvas/FingeringPage"},
        {"namingPage", "Canvas/NamingPage"},
        {"staffNotesParent", info + "/Staff/Notes"},
        {"btnPlayImage", content + "/Play"},
        {"playButtonImage", Sprite("Icon_Play")},
        {"stopButtonImage", Sprite("Icon_Stop")},
        {"flutePhotosFolder", "FlutePhotos/"},
        {"piano", "Canvas/Piano"},
        {"toDisablePianoObjects", {INSTRUMENT, content + "/Previous", content + "/Next"}},
        {"toRepositionPianoObjects", {content + "/Play"}},
        {"objectsPianoPositions",
         {BottomLeftPosition(CONTROLS_CENTRE_X - PLAY_BUTTON / 2, CONTROLS_CENTRE_FROM_BOTTOM - PLAY_BUTTON / 2)}},
        {"newObjectsPianoPositions",
         {BottomLeftPosition(PICTURE_COLUMN_CENTRE_X - PLAY_BUTTON / 2, PLAY_UNDER_PHOTO_BOTTOM)}},
        {"rectBtnImgPhoto", "Canvas/Piano/Photo"},
        {"rectFlute", picture},
        {"instruments", instruments.Entries(INSTRUMENT)}};
    Json input = {{"type", "InputController"},
                  {"btnNaming", {tabs + "Naming"}},
                  {"btnCurrentNote", info + "/Note"},
                  {"btnFingering", {tabs + "Fingering"}},
                  {"btnYouTube", {bar + "Video"}},
                  {"btnPiano", {tabs + "Piano"}},
                  {"btnImgPhoto", "Canvas/Piano/Photo"},
                  {"btnFlute", INSTRUMENT},
                  {"btnPlay", content + "/Play"},
                  {"btnPlayStaff", info + "/Staff"},
                  {"btnNotesType", bar + "Title"},
                  {"btnHideNamingPage", "Canvas/NamingPage/Card/Close"},
                  {"btnHideFingeringPage", "Canvas/FingeringPage/Card/Close"},
                  {"btnUp", content + "/Next"},
                  {"btnDown", content + "/Previous"},
                  {"btnNextVariant", info + "/Variants/Next"},
                  {"btnPrevVariant", info + "/Variants/Previous"},
                  {"backdropFingeringPage", "Canvas/FingeringPage"},
                  {"backdropNamingPage", "Canvas/NamingPage"}};
    Json keyboard = {{"type", "KeyboardController"},
                     {"whiteKey", "Templates/WhiteKey"},
                     {"blackKey", "Templates/BlackKey"},
                     {"keysParent", std::string(PIANO_PANEL) + "/Viewport/Keys"},
                     {"btnPlus", std::string(PIANO_PANEL) + "/Plus"},
                     {"btnMinus", std::string(PIANO_PANEL) + "/Minus"},
                     {"keysScroll", std::string(PIANO_PANEL) + "/Viewport"}};
    Json rateBox = {{"type", "RateBox"}, {"minSessionCount", 3}, {"minDaysSinceInstall", 2}, {"postponeDays", 5}};
    SceneNode main("Main");
    main.Component(controller)
        .Component(output)
        .Component(input)
        .Component(keyboard)
        .Component({{"type", "AnalyticsManager"}})
        .Component(rateBox);
    return main;
}
