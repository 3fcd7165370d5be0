#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/FontLocator.h"

namespace engine {

// The fonts of the fallback chain, opened through SDL2_ttf. A character is drawn in the first
// font of the chain that has a glyph for it. Each font file is opened once, and set to the
// pixel size asked for at each use: a font opened per size would hold its own copy of the
// file's tables and shaping data (some 300 KiB for each size the text fitting tries). Families
// that are not installed are left out of the chain; with none at all, one error line says
// which packages provide them and text is not drawn.
class SdlFontSet {
public:
    explicit SdlFontSet(const std::vector<FontLocator::Family>& chain = FontLocator::DefaultChain());
    ~SdlFontSet();
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    bool Available() const { return !faces.empty(); }
    int Count() const { return static_cast<int>(faces.size()); }
    const std::string& FamilyName(int font) const { return faces[static_cast<size_t>(font)].family; }
    // The first font of the chain with a glyph for the character; 0 when none has one.
    int FontFor(char32_t c);
    // One font of the chain at a size in pixels; null when it cannot be opened. The font is at
    // that size until the next call: ask again before each use rather than keeping it.
    TTF_Font* Font(int font, int pixelSize, bool bold);
    // Font files opened so far (a regular and a bold file count as two).
    size_t OpenFiles() const { return open.size(); }

private:
    struct Face {
        std::string family;
        FontFace regular;
        FontFace bold;
        bool synthesiseBold = false;  // no bold file: SDL2_ttf emboldens the regular one
    };
    struct Open {
        TTF_Font* font;
        int pixelSize;
    };
    using Key = std::pair<int, bool>;  // the font of the chain, bold

    // The font's file opened (at pixelSize when it is opened now), at whatever size it has.
    Open* Opened(int font, int pixelSize, bool bold);

    std::vector<Face> faces;
    std::map<Key, Open> open;
    std::unordered_map<char32_t, int> fontOfCharacter;
    bool ttfStarted = false;
};

}  // namespace engine
