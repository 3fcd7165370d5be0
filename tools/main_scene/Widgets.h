#pragma once

#include "tools/main_scene/SceneNode.h"

#include <string>

// Buttons and labels of the main scene's look, shared by its parts.
namespace Widgets {

// The space between the canvas's edges and what stands along them.
constexpr double MARGIN = 24;

// A sprite of Sprites/UI by file name ("Icon_Play").
std::string Sprite(const std::string& file);
// A button drawn by one picture that fills it.
SceneNode PictureButton(const std::string& name, const Placement& where, const std::string& sprite);
// A round light button with a glyph picture on it.
SceneNode IconButton(const std::string& name, const Placement& where, const std::string& icon);
// A label that shows a phrase of the current language (English as written here otherwise).
SceneNode PhraseLabel(const std::string& name, const Placement& where, const std::string& phrase,
                      const std::string& english, double fontSize, int alignment, const std::string& color, bool bold,
                      bool wrap = false);
// A button of a picture (Button_Primary, Button_Rounded) with a phrase on it.
SceneNode TextButton(const std::string& name, const Placement& where, const std::string& sprite,
                     const std::string& phrase, const std::string& english, const std::string& textColor);
// An on/off switch (a toggle, off): its pictures 160 x 96 in a touch area of `where`. `path` is
// the switch's own path in its document, for the toggle's reference to its "On" picture.
SceneNode Switch(const std::string& name, const Placement& where, const std::string& path);
// A full-screen layer that dims what is behind it and catches every touch.
SceneNode Scrim(const std::string& name);
// The radio mark of a list entry (its toggle's graphic is the inner "Check"), `size` square,
// centred on the entry's left edge `left` units in.
SceneNode RadioMark(double left, double size);
// A vertical layout group that sets its children's width and keeps their heights.
Json VerticalList(double spacing);
// A horizontal layout group that lines its children up from the left at their own sizes.
Json HorizontalRow(double spacing);

}  // namespace Widgets
