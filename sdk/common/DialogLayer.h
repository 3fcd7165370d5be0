#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

// The SDKs' modal dialogs (the consent forms, the rating prompt, full-screen ads): copies of
// dialog templates on a root canvas of their own that is drawn over everything the app draws
// (and under the scene fader), in the objects that survive scene changes, so that a dialog
// stays while the scene behind it changes. A dialog covers the whole screen and catches every
// touch; one opened later lies over the earlier ones.
namespace DialogLayer {

constexpr int SORTING_ORDER = 30000;

// A copy of the template (a resource path such as "Templates/ConsentForm"), open on the
// layer. Null, with an error line, when the template cannot be loaded.
engine::GameObject* Open(std::string_view templatePath);
// Closes a dialog (at the end of the frame; it counts as closed at once).
void Close(engine::GameObject* dialog);
// Whether a dialog is open.
bool AnyOpen();

}  // namespace DialogLayer
