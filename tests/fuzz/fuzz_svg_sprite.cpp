// Feeds arbitrary bytes to the SVG size probe and, as a picture file, to the renderer's sprite
// cache at sizes the app draws (an icon, a button, the instrument), on SDL's offscreen driver.
// Besides crashes and memory errors it checks that an accepted size is finite and within the
// largest picture, and that every raster made has exactly the size it is drawn at.
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/SpriteLoader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

engine::SdlPlatform& Platform() {
    static std::unique_ptr<engine::SdlPlatform> platform = [] {
        engine::Log::SetConsoleEnabled(false);  // warnings for broken pictures are expected
        engine::SdlPlatform::Settings settings;
        settings.width = settings.height = 64;
        settings.offscreen = true;
        return std::make_unique<engine::SdlPlatform>(settings);
    }();
    return *platform;
}

std::filesystem::path PictureFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sorvane-fuzz-svg-" + std::to_string(::getpid()) + ".svg");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view document(reinterpret_cast<const char*>(data), size);
    auto probed = engine::SpriteLoader::DrawableSvgSize(document);
    if (probed) {
        Require(std::isfinite(probed->x) && std::isfinite(probed->y) && probed->x > 0 && probed->y > 0);
        Require(probed->x <= engine::SpriteLoader::MAX_SIDE && probed->y <= engine::SpriteLoader::MAX_SIDE);
    }
    std::ofstream(PictureFile(), std::ios::binary | std::ios::trunc).write(document.data(), std::streamsize(size));
    engine::SdlSpriteCache& cache = Platform().Renderer().Sprites();
    {
        auto sprite = std::make_shared<engine::Sprite>(PictureFile());
        for (auto [width, height] : {std::pair{24, 24}, std::pair{90, 90}, std::pair{120, 480}}) {
            auto image = cache.Get(sprite, width, height);
            Require(!image || (image->source.w == width && image->source.h == height));
        }
    }
    cache.EndFrame();  // the sprite is gone: its textures go too
    Require(cache.TextureCount() == 0);
    return 0;
}
