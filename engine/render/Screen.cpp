#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

int fallbackWidth = Screen::DEFAULT_WIDTH;
int fallbackHeight = Screen::DEFAULT_HEIGHT;

}  // namespace

int Screen::Width() {
    const Platform* platform = Platform::Current();
    return platform ? std::max(1, platform->ScreenWidth()) : fallbackWidth;
}

int Screen::Height() {
    const Platform* platform = Platform::Current();
    return platform ? std::max(1, platform->ScreenHeight()) : fallbackHeight;
}

Platform::Insets Screen::SafeAreaInsets() {
    const Platform* platform = Platform::Current();
    return platform ? platform->SafeAreaInsets() : Platform::Insets{};
}

void Screen::SetFallbackSize(int width, int height) {
    fallbackWidth = std::max(1, width);
    fallbackHeight = std::max(1, height);
}

}  // namespace engine
