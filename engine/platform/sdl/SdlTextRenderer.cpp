#include "engine/platform/sdl/SdlTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/sdl/TextLayout.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// The sharp and flat signs come from a fallback font whose signs are smaller and lighter than
// the letters of the UI font beside them: they are drawn this much larger, so that they stand
// as tall and as heavy as the letters.
constexpr float SIGN_SCALE = 1.35f;
// In bold text their strokes are thickened by a pixel for every this many pixels of font size.
constexpr float SIGN_WEIGHT_SIZE = 28.0f;
constexpr float MIN_FIT_SCALE = 0.5f;

bool IsAllSigns(const std::string& utf8) {
    std::u32string text = TextLayout::Decode(utf8);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U'\u266D' || c == U'\u266F'; });
}

// A wrapped text fits its box when its widest word does: the text with every word on a line of
// its own (Chinese, Japanese and Korean characters, which may wrap between any two, each alone).
std::string OneWordALine(const std::string& utf8) {
    std::u32string words;
    for (char32_t c : TextLayout::Decode(utf8)) {
        const bool breaksAnywhere = (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
                                    (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
        if (c == U' ') {
            words += U'\n';
        } else if (breaksAnywhere) {
            words += U'\n';
            words += c;
            words += U'\n';
        } else {
            words += c;
        }
    }
    return TextLayout::Encode(words);
}

// Vertical metrics of the fonts that a text uses, relative to the first font of the chain,
// whose line height spaces the lines.
struct Metrics {
    int lineSkip = 0;
    int ascent = 0;      // of the first font: the baseline's distance from a line's top
    int extraAbove = 0;  // how far a taller fallback font reaches above the first line's box
    int extraBelow = 0;  // and below the last line's box
};

// `used`: the fonts of the runs with the pixel size of each.
Metrics MeasureFonts(SdlFontSet& fonts, const std::set<std::pair<int, int>>& used, int size, bool bold) {
    Metrics m;
    TTF_Font* first = fonts.Font(0, size, bold);
    if (!first) return m;
    m.lineSkip = TTF_FontLineSkip(first);
    m.ascent = TTF_FontAscent(first);
    int descent = -TTF_FontDescent(first);
    for (auto [index, runSize] : used) {
        TTF_Font* font = fonts.Font(index, runSize, bold);
        if (!font) continue;
        m.extraAbove = std::max(m.extraAbove, TTF_FontAscent(font) - m.ascent);
        m.extraBelow = std::max(m.extraBelow, -TTF_FontDescent(font) - descent);
    }
    return m;
}

// How a glyph's coverage meets what is already on the text surface.
enum class Coverage {
    Stronger,  // the stronger of the two: neighbouring runs never cut into each other
    Added,     // the sum: copies laid side by side make a thin, half-covered stroke solid
};

// Copies glyph coverage into the text surface in the text's colour.
void CopyCoverage(SDL_Surface* glyphs, SDL_Surface* target, int x, int y, uint32_t rgb, Coverage how) {
    SDL_Surface* source = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) return;
    for (int row = 0; row < source->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= target->h) continue;
        auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + row * source->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
        for (int col = 0; col < source->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= target->w) continue;
            Uint32 alpha = how == Coverage::Added ? std::min<Uint32>(255, (from[col] >> 24) + (to[tx] >> 24))
                                                  : std::max(from[col] >> 24, to[tx] >> 24);
            to[tx] = (alpha << 24) | rgb;
        }
    }
    SDL_FreeSurface(source);
}

}  // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* r, SdlFontSet& f) : renderer(r), fonts(f) {}
SdlTextRenderer::~SdlTextRenderer() = default;

std::optional<SdlTextRenderer::Image> SdlTextRenderer::Get(const DrawCommand& command, float boxWidth,
                                                           float boxHeight) {
    if (command.text.empty() || !fonts.Available()) return std::nullopt;
    int size = std::max(1, static_cast<int>(std::lround(command.fontSizePixels)));
    // A box without width has nothing to wrap to: its text stays on its lines.
    int wrapWidth = command.wrap && boxWidth >= 1 ? static_cast<int>(std::lround(boxWidth)) : 0;
    if (command.bestFit && boxWidth >= 1)
        size = FittingSize(command.wrap ? OneWordALine(command.text) : command.text, size, command.bold, boxWidth);
    int column = std::clamp(command.alignment, 0, 8) % 3;
    int row = std::clamp(command.alignment, 0, 8) / 3;
    auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    uint32_t rgb = channel(command.color.r) << 16 | channel(command.color.g) << 8 | channel(command.color.b);
    Key key{command.text, size, command.bold, wrapWidth, column, rgb};
    auto it = entries.find(key);
    if (it == entries.end()) {
        auto made = Render(command.text, size, command.bold, wrapWidth, column, rgb);
        if (!made) return std::nullopt;
        bytes += static_cast<size_t>(made->width) * static_cast<size_t>(made->height) * 4;
        it = entries.emplace(std::move(key), std::move(*made)).first;
    }
    Entry& entry = it->second;
    entry.lastUsed = frame;
    float x = (boxWidth - static_cast<float>(entry.width)) * static_cast<float>(column) * 0.5f;
    float blockY = (boxHeight - static_cast<float>(entry.blockHeight)) * static_cast<float>(row) * 0.5f;
    return Image{entry.texture.get(), entry.width, entry.height, {x, blockY - static_cast<float>(entry.blockTop)}};
}

int SdlTextRenderer::RunSize(int font, const std::string& utf8, int size) {
    return font != 0 && IsAllSigns(utf8) ? static_cast<int>(std::lround(static_cast<float>(size) * SIGN_SCALE)) : size;
}

int SdlTextRenderer::SignWeight(int font, const std::string& utf8, int size, bool bold) {
    if (!bold || font == 0 || !IsAllSigns(utf8)) return 0;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) / SIGN_WEIGHT_SIZE)));
}

std::vector<TextLayout::Line> SdlTextRenderer::Lay(const std::string& text, int size, bool bold, int wrapWidth) {
    auto pick = [this](char32_t c) { return fonts.FontFor(c); };
    auto measure = [&](int font, const std::string& utf8) {
        int w = 0, h = 0;
        TTF_Font* f = fonts.Font(font, RunSize(font, utf8, size), bold);
        if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
        return w + SignWeight(font, utf8, size, bold);
    };
    return TextLayout::Lay(text, wrapWidth, pick, measure);
}

int SdlTextRenderer::FittingSize(const std::string& text, int size, bool bold, float boxWidth) {
    auto widestAt = [&](int pixels) {
        int widest = 0;
        for (const auto& line : Lay(text, pixels, bold, 0)) widest = std::max(widest, line.width);
        return widest;
    };
    const int widest = widestAt(size);
    if (widest <= boxWidth) return size;
    const int smallest = static_cast<int>(std::ceil(static_cast<float>(size) * MIN_FIT_SCALE));
    // Glyph advances do not scale exactly with the size: the estimate is checked, a pixel at a time.
    int fitted = std::max(smallest, static_cast<int>(std::floor(static_cast<float>(size) * boxWidth / widest)));
    while (fitted > smallest && widestAt(fitted) > boxWidth) --fitted;
    return fitted;
}

std::optional<SdlTextRenderer::Entry> SdlTextRenderer::Render(const std::string& text, int size, bool bold,
                                                              int wrapWidth, int column, uint32_t rgb) {
    std::vector<TextLayout::Line> lines = Lay(text, size, bold, wrapWidth);
    std::set<std::pair<int, int>> used;
    int width = 1;
    for (const auto& line : lines) {
        width = std::max(width, line.width);
        for (const auto& run : line.runs) used.emplace(run.font, RunSize(run.font, run.utf8, size));
    }
    Metrics m = MeasureFonts(fonts, used, size, bold);
    if (m.lineSkip <= 0) return std::nullopt;
    Entry entry;
    entry.blockTop = m.extraAbove;
    entry.blockHeight = m.lineSkip * static_cast<int>(lines.size());
    entry.width = width;
    entry.height = m.extraAbove + entry.blockHeight + m.extraBelow;
    if (entry.width > MAX_SIDE || entry.height > MAX_SIDE) {
        Log::Warning("Text too large to draw (" + std::to_string(entry.width) + " x " + std::to_string(entry.height) +
                     " pixels)");
        return std::nullopt;
    }
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, entry.width, entry.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return std::nullopt;
    SDL_FillRect(surface.get(), nullptr, rgb);
    static constexpr SDL_Color WHITE{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        int baseline = entry.blockTop + static_cast<int>(i) * m.lineSkip + m.ascent;
        int x = (entry.width - lines[i].width) * column / 2;
        for (const auto& run : lines[i].runs) {
            TTF_Font* font = fonts.Font(run.font, RunSize(run.font, run.utf8, size), bold);
            if (SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, run.utf8.c_str(), WHITE) : nullptr) {
                // Signs drawn heavier: their coverage laid down again a little to the right and
                // below, added up so that their thin stems come out as solid as the letters'.
                const int heavier = SignWeight(run.font, run.utf8, size, bold);
                const Coverage how = heavier > 0 ? Coverage::Added : Coverage::Stronger;
                for (int dy = 0; dy <= heavier; ++dy)
                    for (int dx = 0; dx <= heavier; ++dx)
                        CopyCoverage(glyphs, surface.get(), x + dx, baseline - TTF_FontAscent(font) + dy, rgb, how);
                SDL_FreeSurface(glyphs);
            }
            x += run.width;
        }
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!entry.texture) {
        Log::Warning(std::string("Could not make a text texture: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    return entry;
}

void SdlTextRenderer::Evict(Entries::iterator it) {
    bytes -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height) * 4;
    entries.erase(it);
}

void SdlTextRenderer::EndFrame() {
    for (auto it = entries.begin(); it != entries.end();) {
        auto next = std::next(it);
        if (it->second.lastUsed + KEEP_FRAMES < frame) Evict(it);
        it = next;
    }
    // Over the budget, the least recently drawn go first (those of this frame last).
    while (bytes > BYTE_BUDGET && !entries.empty()) {
        auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        Evict(oldest);
    }
    ++frame;
}

}  // namespace engine
