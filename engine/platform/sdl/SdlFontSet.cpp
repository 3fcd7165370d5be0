#include "engine/platform/sdl/SdlFontSet.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Glyph coverage does not depend on size; this size serves the coverage questions.
constexpr int COVERAGE_SIZE = 16;
}  // namespace

SdlFontSet::SdlFontSet(const std::vector<FontLocator::Family>& chain) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start SDL2_ttf: ") + TTF_GetError());
        return;
    }
    ttfStarted = true;
    std::string missing;
    for (const auto& family : chain) {
        auto regular = FontLocator::Find(family, false);
        if (!regular) {
            missing += (missing.empty() ? "" : ", ") + family.name;
            continue;
        }
        auto bold = FontLocator::Find(family, true);
        faces.push_back({family.name, *regular, bold.value_or(*regular), !bold.has_value()});
    }
    if (faces.empty())
        Log::Error("No text font found (looked for " + missing +
                   "): install fonts-inter, fonts-dejavu-core and fonts-noto-cjk; text is not drawn");
    else if (!missing.empty())
        Log::Warning("Text fonts not found: " + missing + "; their characters may not be drawn");
}

SdlFontSet::~SdlFontSet() {
    for (auto& [key, entry] : open) TTF_CloseFont(entry.font);
    if (ttfStarted) TTF_Quit();
}

int SdlFontSet::FontFor(char32_t c) {
    auto known = fontOfCharacter.find(c);
    if (known != fontOfCharacter.end()) return known->second;
    int chosen = 0;
    for (int i = 0; i < Count(); ++i) {
        const Open* font = Opened(i, COVERAGE_SIZE, false);
        if (font && TTF_GlyphIsProvided32(font->font, static_cast<Uint32>(c))) {
            chosen = i;
            break;
        }
    }
    fontOfCharacter.emplace(c, chosen);
    return chosen;
}

SdlFontSet::Open* SdlFontSet::Opened(int font, int pixelSize, bool bold) {
    Key key{font, bold};
    auto it = open.find(key);
    if (it != open.end()) return &it->second;
    const Face& face = faces[static_cast<size_t>(font)];
    const FontFace& file = bold ? face.bold : face.regular;
    TTF_Font* opened = TTF_OpenFontIndex(file.file.c_str(), pixelSize, file.index);
    if (!opened) {
        Log::Warning("Could not open the font '" + file.file.string() + "': " + TTF_GetError());
        return nullptr;
    }
    if (bold && face.synthesiseBold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    return &open.emplace(key, Open{opened, pixelSize}).first->second;
}

TTF_Font* SdlFontSet::Font(int font, int pixelSize, bool bold) {
    if (font < 0 || font >= Count() || pixelSize <= 0) return nullptr;
    Open* opened = Opened(font, pixelSize, bold);
    if (!opened) return nullptr;
    if (opened->pixelSize != pixelSize) {
        const bool sized = TTF_SetFontSize(opened->font, pixelSize) == 0;
        opened->pixelSize = sized ? pixelSize : 0;  // a failed sizing is tried again at the next use
        if (!sized) {
            Log::Warning("Could not size a font to " + std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            return nullptr;
        }
    }
    return opened->font;
}

}  // namespace engine
