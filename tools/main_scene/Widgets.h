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

}  // namespace Widgets
