#pragma once

#include "tools/main_scene/SceneNode.h"

// The templates the main scene copies at run time: the keyboard's keys and the entries of the
// two picker lists.
namespace Templates {

// Key geometry shared with the scene's piano panel.
constexpr double WHITE_KEY_WIDTH = 172.65;  // Constants::NORMAL_WHITEKEY_WIDTH
constexpr double BLACK_KEY_WIDTH = 120.0;   // Constants::NORMAL_BLACKKEY_WIDTH
constexpr double WHITE_KEY_HEIGHT = 400.0;
// A black key is placed at (13, 100.3) on the white key a semitone above it
// (Constants::BLACKKEY_SPAWN_POSITION): anchored at that key's lower left corner, with its
// pivot at its own bottom centre, it straddles the boundary of the two white keys, its
// bottom 100.3 above theirs (the white keys' labels sit below it) and its top flush with
// theirs.
constexpr double BLACK_KEY_BOTTOM = 100.3;
constexpr double BLACK_KEY_HEIGHT = WHITE_KEY_HEIGHT - BLACK_KEY_BOTTOM;

constexpr double ENTRY_HEIGHT = 150.0;

SceneNode WhiteKey();
SceneNode BlackKey();
// A list entry: toggle on the root (off), a radio mark on child 0 whose inner disc is the
// toggle's graphic, the label on child 1.
SceneNode ListEntry(const std::string& name);

}  // namespace Templates
