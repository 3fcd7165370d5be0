#include "engine/platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int w, int h) { SetScreenSize(w, h); }

void HeadlessPlatform::SetScreenSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
}

bool HeadlessPlatform::WriteScreenshot(const std::filesystem::path& file) {
    Log::Error("No screen to capture for '" + file.string() +
               "': the headless platform draws nothing; run offscreen for screenshots");
    return false;
}

}  // namespace engine
