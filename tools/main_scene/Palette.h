#pragma once

// The colours of docs/art.md, as the scene documents write them.
namespace Palette {
constexpr const char* Background = "#F5EFE4";
constexpr const char* Surface = "#FFFCF6";
constexpr const char* Line = "#E4DACB";
constexpr const char* Track = "#EFE6D6";  // the darker end of the background gradient
constexpr const char* Primary = "#2E7D6B";
constexpr const char* PrimaryLight = "#49A58F";  // an icon button whose view is open, under its ink glyph
constexpr const char* Ink = "#2B2A33";
constexpr const char* Muted = "#8C8478";
constexpr const char* Dimmer = "#2B2A3359";        // ink at 35 %, behind the picker pages
constexpr const char* Scrim = "#2B2A33A6";         // ink at 65 %, behind a dialog
constexpr const char* CaptionScrim = "#2B2A33B3";  // ink at 70 %, behind light text over a picture
constexpr const char* Clear = "#FFFFFF00";         // a touch area that draws nothing
constexpr const char* White = "#FFFFFF";
constexpr const char* Black = "#000000";
}  // namespace Palette
