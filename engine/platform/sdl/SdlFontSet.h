#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/platform/FontLocator.h"

namespace engine {

// The fonts of the fallback chain, opened through SDL2_ttf at the pixel sizes asked for.
// A character is drawn in the first font of the chain that has a glyph for it. Families
// that are not installed are left out of the chain; with none at all, one error line says
// which packages provide them and text is not drawn.
class SdlFontSet {
public:
    static constexpr size_t MAX_OPEN_FONTS = 48;

    explicit SdlFontSet(const std::vector<FontLocator::Family>& chain = FontLocator::DefaultChain());
    ~SdlFontSet();
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    bool Available() const { return !faces.empty(); }
    int Count() const { return static_cast<int>(faces.size()); }
    const std::string& FamilyName(int font) const { return faces[static_cast<size_t>(font)].family; }
    // The first font of the chain with a glyph for the character; 0 when none has one.
    int FontFor(char32_t c);
    // One font of the chain at a size in pixels; null when it cannot be opened.
    TTF_Font* Font(int font, int pixelSize, bool bold);

private:
    struct Face {
        std::string family;
        FontFace regular;
        FontFace bold;
        bool synthesiseBold = false;  // no bold file: SDL2_ttf emboldens the regular one
    };
    struct Open {
        TTF_Font* font;
        uint64_t lastUsed;
    };
    using Key = std::tuple<int, int, bool>;

    void CloseLeastRecentlyUsed();

    std::vector<Face> faces;
    std::map<Key, Open> open;
    std::unordered_map<char32_t, int> fontOfCharacter;
    uint64_t uses = 0;
    bool ttfStarted = false;
};

}  // namespace engine
