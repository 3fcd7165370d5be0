#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

// The persistent root objects of the SDKs: made on first use in the scene of objects that
// survive scene changes, once per world. A root with a canvas draws the SDK's own interface
// (banners, dialogs) over the app's, at its sorting order.
namespace SdkRoot {

// A root without a canvas, for components that only run (LaterFrames).
engine::GameObject& Plain(std::string_view name);
// A root canvas of the reference resolution 1080 x 1920 (expanding to the screen's shape).
engine::GameObject& Canvas(std::string_view name, int sortingOrder);

}  // namespace SdkRoot
