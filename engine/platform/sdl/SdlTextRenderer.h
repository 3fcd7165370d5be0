#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Vector.h"
#include "engine/platform/sdl/SdlFontSet.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine {

struct DrawCommand;

// Turns text commands into textures of coloured glyphs: lines laid out and wrapped within
// the layout box, each glyph run in its font of the fallback chain, all runs of a line on one
// baseline. Sharp and flat signs from a fallback font are drawn larger and heavier, to stand
// as the letters beside them do (SdlTextBlock), and a text that shrinks to fit is drawn at the
// largest size at which it fits its box. The colour is in the texture (only the opacity is applied when drawing), which
// keeps the software renderer on its fast path. Textures are cached by text, size, weight,
// wrapping width, horizontal alignment and colour, and released when unused for a while; a
// byte budget bounds them when sizes change every frame (a resized window, a size animation).
class SdlTextRenderer {
public:
    static constexpr uint64_t KEEP_FRAMES = 120;
    static constexpr size_t BYTE_BUDGET = 32u << 20;
    static constexpr int MAX_SIDE = 8192;

    // The text's texture and where its top-left corner goes, relative to the top-left of the
    // layout box, in the box's pixels.
    struct Image {
        SDL_Texture* texture;
        int width;
        int height;
        Vec2 offset;
    };

    SdlTextRenderer(SDL_Renderer* renderer, SdlFontSet& fonts);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // None for empty text, or when no font can draw it.
    std::optional<Image> Get(const DrawCommand& command, float boxWidth, float boxHeight);
    void EndFrame();
    // Drops the textures that the last frame did not draw (the app went still).
    void ReleaseUnseen();
    // Drops every texture (the renderer lost them, as on a device reset).
    void Clear() {
        entries.clear();
        bytes = 0;
    }
    size_t TextureCount() const { return entries.size(); }
    size_t TextureBytes() const { return bytes; }

private:
    // Text, size, bold, wrapping width, column, colour as 0xRRGGBB.
    using Key = std::tuple<std::string, int, bool, int, int, uint32_t>;
    struct Entry {
        SdlTexturePtr texture;
        int width = 0;
        int height = 0;
        int blockTop = 0;     // where the first line's box begins inside the texture
        int blockHeight = 0;  // height of the lines' boxes together
        uint64_t lastUsed = 0;
    };

    using Entries = std::map<Key, Entry>;
    void Evict(Entries::iterator it);
    // Drops the textures not drawn in the last `frames` frames.
    void EvictNotDrawnFor(uint64_t frames);
    std::optional<Entry> Render(const std::string& text, int size, bool bold, int wrapWidth, int column, uint32_t rgb);

    SDL_Renderer* renderer;
    SdlFontSet& fonts;
    Entries entries;
    size_t bytes = 0;  // of the textures, 4 per pixel
    uint64_t frame = 1;
};

}  // namespace engine
