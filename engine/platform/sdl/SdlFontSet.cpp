#include "engine/platform/sdl/SdlFontSet.h"

#include <algorithm>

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
        TTF_Font* font = Font(i, COVERAGE_SIZE, false);
        if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
            chosen = i;
            break;
        }
    }
    fontOfCharacter.emplace(c, chosen);
    return chosen;
}

TTF_Font* SdlFontSet::Font(int font, int pixelSize, bool bold) {
    if (font < 0 || font >= Count() || pixelSize <= 0) return nullptr;
    Key key{font, pixelSize, bold};
    auto it = open.find(key);
    if (it != open.end()) {
        it->second.lastUsed = ++uses;
        return it->second.font;
    }
    if (open.size() >= MAX_OPEN_FONTS) CloseLeastRecentlyUsed();
    const Face& face = faces[static_cast<size_t>(font)];
    const FontFace& file = bold ? face.bold : face.regular;
    TTF_Font* opened = TTF_OpenFontIndex(file.file.c_str(), pixelSize, file.index);
    if (!opened) {
        Log::Warning("Could not open the font '" + file.file.string() + "': " + TTF_GetError());
        return nullptr;
    }
    if (bold && face.synthesiseBold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    open.emplace(key, Open{opened, ++uses});
    return opened;
}

void SdlFontSet::CloseLeastRecentlyUsed() {
    auto oldest = std::min_element(open.begin(), open.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    if (oldest == open.end()) return;
    TTF_CloseFont(oldest->second.font);
    open.erase(oldest);
}

}  // namespace engine
