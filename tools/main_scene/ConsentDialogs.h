#pragma once

#include "tools/main_scene/SceneNode.h"

// The consent SDK's dialogs (templates that the SDK opens over the app):
//   ConsentForm: a card over the dimmed screen with the title, a close button, the plain
//   explanation, "Reject" and "Accept" side by side (neither more prominent) and "Options",
//   which swaps the explanation and these answers for the two switches (personalised ads,
//   usage statistics, both off) and "Save choices".
//   PrivacyOptionsForm: the title, a close button, a short line, the same switches (set by the
//   SDK to the stored choice) and "Save choices".
namespace ConsentDialogs {

SceneNode ConsentForm();
SceneNode PrivacyOptionsForm();

}  // namespace ConsentDialogs
