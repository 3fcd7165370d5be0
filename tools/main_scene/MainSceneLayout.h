#pragma once

#include "tools/main_scene/InstrumentViews.h"
#include "tools/main_scene/SceneNode.h"
#include "tools/main_scene/SettingsPanel.h"
#include "tools/main_scene/Variant3d.h"

#include <string>
#include <vector>

// The main scene: a portrait screen of 1080 x 1920 canvas units (Canvas, Expand mode).
//
//   TopBar (anchored to the top, full width, 264 high): the instrument's name (a button that
//   opens the instrument list), the settings and video buttons, and three tabs: instrument
//   list, naming list and piano, the first two with the triangle that marks an open page.
//   Content (1080 x 1656, centred in the room below the bar): on the left the instrument
//   picture with its hole markers (a button that turns it); on the right the staff card, the
//   note's name and the variants panel, and below them the previous, play and next buttons.
//   Piano (shown by the piano tab): the keyboard panel along the bottom edge, full width, and
//   the fingering photo, which takes the picture's place on the left while the picture is
//   hidden; the previous and next buttons are hidden too (the keys choose the notes) and the
//   play button moves under the photo.
//   Landscape (1.4 and wider, ScreenAdaptation.h): the content grows a little and is a centred
//   row of the picture, the information and a side column with the legend.
//   FingeringPage, NamingPage: the picker lists as cards over a dimmed screen below the bar.
//   SettingsPanel (SettingsPanel.h): the settings, over the screen below the bar.
//   DataError: the message shown when the chart cannot be loaded.
//   Main: the central object with the main scene's controllers; Audio: the sound library.
class MainSceneLayout {
public:
    // The top bar's height in canvas units.
    static constexpr double TOP_BAR_HEIGHT = 276;

    // What the scene shows of the chart data.
    struct Data {
        std::vector<std::string> staffNames;  // one staff picture per name
        std::string shownFlute;               // shown before the stored choice applies (the default)
        int instrumentCount = 0;              // entries of the two picker lists
        int namingCount = 0;
        std::vector<SettingsPanel::Language> languages;  // of the phrase tables, for the settings
    };

    MainSceneLayout(const InstrumentViews& instruments, Data data);

    // The piano panel's arrangement in the 3D variant.
    static Variant3d::PianoRoom PianoIn3d();

    std::vector<SceneNode> Build() const;

private:
    SceneNode Camera() const;
    SceneNode Canvas() const;
    SceneNode Safe() const;
    SceneNode TopBar() const;
    SceneNode Content() const;
    SceneNode Controls() const;
    SceneNode Info() const;
    SceneNode Piano() const;
    SceneNode PianoPanel() const;
    SceneNode Page(const std::string& name, const std::string& titlePhrase, const std::string& title, int entries,
                   const std::string& triangle) const;
    SceneNode DataError() const;
    SceneNode Main() const;

    const InstrumentViews& instruments;
    Data data;
};
