#pragma once

#include "tools/main_scene/SceneNode.h"

#include <string>

// The parts of the main scene that fit it to the shape of the screen: the layout components
// with their scene values, and the objects they need that the chart itself does not (the safe
// room, the maker's logo, the room kept for the ad banner).
//
// The canvas always holds the 1080 x 1920 reference (Expand), so tall phones get more height
// and tablets and landscape screens more width. The rules:
//   - everything but the background and the top bars sits in "Safe", the canvas less the
//     safe-area insets at the sides and the bottom (SafeAreaFitter); a top notch moves the top
//     bars down instead (ObjectsAligner), and what hangs below the bar follows its bottom edge
//     (RectTransformAttacher; FillBelow for the pages and panels that fill the room below it);
//   - the bottom right keeps the ad banner's room while the chart is shown; the instrument
//     picture fits the height left above it, and the fingering photo grows into a tall
//     screen's height above the keyboard (FitByHeightScaler);
//   - on landscape screens (1.4 and wider) the chart is a row: the instrument picture, the
//     information column, and beside them a column with the legend; the whole grows (ScaleChanger)
//     and is centred (PositionChanger on x), and the buttons under the information column and
//     the fingering photo follow it;
//   - on screens wider than 1.8 (phones held sideways) the previous, play and next buttons
//     stand in that column above the legend, within the right thumb's reach (ToolboxAligner, and
//     PositionChanger to bring them back on a narrower screen);
//   - with the keyboard shown on a 16:9 landscape screen the note's name and the variants
//     stand beside the staff instead of below it (ToolboxPianoAligner);
//   - from 16:9 on the keyboard stands on its side along the right edge, keys running top to
//     bottom, spanning the height below the top bar (TurnAside, RotatedPianoAligner), and the
//     fingering photo grows into the height it leaves (FitPaddingChanger);
//   - with the keyboard shown the play button stands under the fingering photo wherever the
//     photo is (HangUnder); in the 3D variant, which hides the photo, under the 3D view while
//     the keyboard lies along the bottom (under its middle on screens held sideways,
//     CentredOver), and where it stood once the keyboard is on its side;
//   - the 3D view reaches the screen's left edge, behind a notch there; its buttons are placed
//     from the safe room's edge (LeftEdgeFrom).
namespace ScreenAdaptation {

// The room below the canvas's top edge (the top bar's height) and the banner's room.
constexpr double AD_ROOM_WIDTH = 880;
constexpr double AD_ROOM_HEIGHT = 200;

// --- Components ---
Json SafeArea();
// Keeps a rectangle's top at the bottom edge of the rectangle at `target` (same anchoring).
Json AttachBelow(const std::string& target);
// Keeps the top edge of a rectangle that stretches over its parent's height at the bottom edge
// of the rectangle at `target`, its bottom edge where it is: a panel that fills the room below
// the top bar wherever the bar is.
Json FillBelow(const std::string& target);
// The top bar's path, which what hangs below the bar follows.
constexpr const char* TOP_BAR = "Canvas/TopBar";
// Fits the rectangle's height into the room's height less `padding`, scaled up to `max`.
Json FitHeight(const std::string& room, int padding, double max = 1);
// The local position on screens wider than the toolbox's threshold (and back below it).
Json ToolboxAligner(V2 after);
Json ToolboxReturn(V2 after);
// Landscape screens (from LANDSCAPE_ASPECT wide): the chart grows by a uniform scale, its
// parts move to their landscape places (local positions; `LandscapeX` moves x only).
constexpr double LANDSCAPE_ASPECT = 1.4;
Json LandscapeScale(double scale);
Json LandscapePlace(V2 place);
Json LandscapeX(double x);
// Screens from TURNED_PIANO_ASPECT wide (16:9 and wider, where the height is scarce): the
// piano panel stands on its side along the right edge, turned a quarter turn, so that the
// chart keeps the height. The panel's turned placement (anchor, pivot, position against the
// anchor), with what shows only while it is turned or only while it is upright:
constexpr double TURNED_PIANO_ASPECT = 1.666;
Json TurnAside(V2 anchor, V2 pivot, V2 position, double degrees, const std::string& shownWhileTurned,
               const std::string& shownWhileUpright);
// What spans the turned panel along the room's height less `margin` (an object of its own,
// shown while the panel is turned).
SceneNode TurnedLength(const std::string& panel, const std::string& room, int margin);
// The fit padding of the rectangle on screens where the panel is turned aside.
Json PaddingWhenTurned(int padding);
// Keeps a rectangle centred `gap` below the rectangle at `target` while `shown` is shown.
Json HangUnder(const std::string& target, const std::string& shown, double gap);
// Counts a rectangle's left edge from the safe room's instead of its parent's (a parent that
// reaches the screen's left edge, behind a notch there).
Json FromSafeLeft();
// The room inside the safe area, which holds everything but the background and the top bars.
constexpr const char* SAFE_ROOM = "Canvas/Safe";
// Keeps a rectangle's right edge (or with `leftEdge` its left one) `gap` short of the left edge
// of the rectangle at `target`.
Json ReachTo(const std::string& target, double gap, bool leftEdge = false);
// The note card and the variants panel beside the staff while the piano is shown on 16:9.
Json ToolboxPianoAligner(const std::string& piano, const std::string& note, V2 noteBeside, const std::string& variants,
                         V2 variantsBeside);
struct AlignerTargets {
    std::string topBar2D, topBar3D, textPositionCamera3D, flute, velmoraLogo, txtVariant, btnNotesType;
};
Json ObjectsAligner(const AlignerTargets& targets);

// --- Objects ---
// The maker's mark in the bottom left corner, below the instrument picture (`top`: its top
// edge below the room's top on the reference screen).
SceneNode Logo(double top);
// The logo's place in the room's bottom left corner, as it stands on the reference screen.
Placement LogoInCorner();
// Where the ad banner goes: the bottom right corner, free of every control.
SceneNode AdRoom();
// A fill of `color` over its parent that reaches on beyond the parent's sides and bottom edge,
// behind the safe area's insets, so that a panel or a dimmed page inside the safe room still
// covers the screen to its edges.
SceneNode Skirt(const std::string& color);

}  // namespace ScreenAdaptation
