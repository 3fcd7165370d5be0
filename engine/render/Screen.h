#pragma once
#include "engine/core/Vector.h"
#include "engine/platform/Platform.h"

namespace engine {

// The size of the screen (the window's drawable area) in pixels: the current Platform's,
// or a fallback size where no platform exists (unit tests, tools).
namespace Screen {
inline constexpr int DEFAULT_WIDTH = 1080;
inline constexpr int DEFAULT_HEIGHT = 1920;

int Width();
int Height();
inline Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
// The current Platform's safe-area insets in pixels; none where no platform exists.
Platform::Insets SafeAreaInsets();
// The size reported while no Platform exists; sizes below 1 pixel are taken as 1.
void SetFallbackSize(int width, int height);
}  // namespace Screen

}  // namespace engine
