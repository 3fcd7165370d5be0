#pragma once

#include "tools/main_scene/SceneNode.h"

// The rating prompt's dialog (a template the rating SDK opens): a card over the dimmed screen
// with the app's emblem, the title and the message that the app hands the prompt, "rate" as
// the main button and "later" and "never" side by side below it.
namespace RatingDialog {

SceneNode Build();

}  // namespace RatingDialog
