#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Result.h"
#include "engine/core/Vector.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/render/Sprite.h"

namespace engine {

// The renderer's textures of sprites. SVG pictures are rasterised at exactly the size they are
// drawn with, so they stay sharp at any scale and are copied pixel for pixel (one that changes
// along one axis only is kept as one line of pixels and stretched); PNG files and
// run-time textures are uploaded once and scaled by the renderer. Textures not drawn for a while, or of sprites that
// are gone, are released at the end of a frame; a byte budget bounds the cache during size animations.
class SdlSpriteCache {
public:
    static constexpr uint64_t KEEP_FRAMES = 120;
    static constexpr size_t BYTE_BUDGET = 192u << 20;
    // No SVG is rasterised larger than this a side (64 MiB of pixels at most); a sprite drawn
    // larger is scaled up from that.
    static constexpr int MAX_RASTER_SIDE = 4096;
    // A frame that has rasterised this long looks for a quit before each further picture.
    static constexpr std::chrono::milliseconds RASTER_TIME_BEFORE_EVENTS{100};
    static constexpr unsigned MAX_RASTER_THREADS = 4;

    // What to draw: a texture and the part of it that shows the sprite.
    struct Image {
        SDL_Texture* texture;
        SDL_Rect source;
    };

    explicit SdlSpriteCache(SDL_Renderer* renderer);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // A sprite to be drawn at width x height pixels.
    struct Request {
        std::shared_ptr<Sprite> sprite;
        int width;
        int height;
    };

    // The sprite's image for a destination of width x height pixels; none (after one warning
    // per file) when its picture cannot be loaded.
    std::optional<Image> Get(const std::shared_ptr<Sprite>& sprite, int width, int height);
    // Rasterises the SVG pictures of the requests that have no texture at their size yet, on up
    // to MAX_RASTER_THREADS threads at once, so that Get finds them made (the same pixels).
    void Prepare(const std::vector<Request>& requests);
    // The size of the sprite's part of its picture in pixels (its rect, or the whole picture);
    // zero when the picture cannot be loaded.
    Vec2 SourceSize(const std::shared_ptr<Sprite>& sprite);

    void EndFrame();
    // Drops the textures that the last frame did not draw (the app went still: what it shows
    // stays, what it showed before goes).
    void ReleaseUnseen();
    // Drops every texture (the renderer lost them, as on a device reset).
    void Clear();
    size_t TextureCount() const { return entries.size(); }
    // Textures made since the cache was created (SVG rasterisations and uploads).
    uint64_t TexturesMade() const { return texturesMade; }

private:
    // What a texture shows: a picture (a sprite, or a run-time texture) at one destination
    // size (0 x 0 for pictures that are not rasterised per size).
    using Key = std::tuple<const void*, int, int>;
    struct Entry {
        std::weak_ptr<const void> owner;
        SdlTexturePtr texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    // A picture file as first read: its natural size, and the bytes of an SVG, which is
    // rasterised again for every size it is drawn at, or a bitmap's pixels until uploaded.
    struct Picture {
        bool svg = false;
        bool failed = false;
        std::string svgBytes;
        SdlSurfacePtr decoded;
        int width = 0;
        int height = 0;
    };

    Picture& PictureOf(const Sprite& sprite);
    static Result<Vec2> ReadSvg(const std::filesystem::path& file, std::string& bytes);
    static Result<Vec2> DecodeBitmap(const std::string& path, SdlSurfacePtr& decoded);
    Entry* Find(const Key& key, const std::shared_ptr<const void>& owner);
    Entry& Store(const Key& key, std::shared_ptr<const void> owner, SdlTexturePtr texture);
    std::optional<Image> FromTexture(const std::shared_ptr<Sprite>& sprite);
    std::optional<Image> FromBitmap(const std::shared_ptr<Sprite>& sprite, Picture& picture);
    std::optional<Image> FromSvg(const std::shared_ptr<Sprite>& sprite, Picture& picture, int width, int height);
    static SdlSurfacePtr RasteriseExactly(const Sprite& sprite, const Picture& picture, int width, int height);
    SdlTexturePtr Upload(SDL_Surface* surface);
    void Evict(std::map<Key, Entry>::iterator it);
    // Drops the textures not drawn in the last `frames` frames, and those of sprites that are gone.
    void EvictNotDrawnFor(uint64_t frames);

    SDL_Renderer* renderer;
    std::map<Key, Entry> entries;
    std::map<std::string, Picture> pictures;  // by file path
    size_t bytes = 0;
    uint64_t frame = 1;
    uint64_t texturesMade = 0;
    std::chrono::steady_clock::duration rasterTime{};  // spent rasterising in this frame
};

}  // namespace engine
