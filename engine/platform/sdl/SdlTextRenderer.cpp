#include "engine/platform/sdl/SdlTextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlTextBlock.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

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
    if (command.shrinkToFit)
        size = SdlTextBlock::FittingSize(fonts, command.text, size, command.bold, command.wrap,
                                         static_cast<int>(std::lround(boxWidth)),
                                         static_cast<int>(std::lround(boxHeight)));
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

std::optional<SdlTextRenderer::Entry> SdlTextRenderer::Render(const std::string& text, int size, bool bold,
                                                              int wrapWidth, int column, uint32_t rgb) {
    std::optional<SdlTextBlock> block = SdlTextBlock::Lay(fonts, text, size, bold, wrapWidth);
    if (!block || block->lineSkip <= 0) return std::nullopt;
    const std::vector<TextLayout::Line>& lines = block->lines;
    Entry entry;
    entry.blockTop = block->extraAbove;
    entry.blockHeight = block->BlockHeight();
    entry.width = block->width;
    entry.height = block->extraAbove + entry.blockHeight + block->extraBelow;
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
        int baseline = entry.blockTop + static_cast<int>(i) * block->lineSkip + block->ascent;
        int x = (entry.width - lines[i].width) * column / 2;
        for (const auto& run : lines[i].runs) {
            TTF_Font* font = fonts.Font(run.font, SdlTextBlock::RunSize(run.font, run.utf8, size), bold);
            if (SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, run.utf8.c_str(), WHITE) : nullptr) {
                // Signs drawn heavier: their coverage laid down again a little to the right and
                // below, added up so that their thin stems come out as solid as the letters'.
                const int heavier = SdlTextBlock::SignWeight(run.font, run.utf8, size, bold);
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

void SdlTextRenderer::EvictNotDrawnFor(uint64_t frames) {
    for (auto it = entries.begin(); it != entries.end();) {
        auto next = std::next(it);
        if (it->second.lastUsed + frames < frame) Evict(it);
        it = next;
    }
}

void SdlTextRenderer::ReleaseUnseen() { EvictNotDrawnFor(1); }

void SdlTextRenderer::EndFrame() {
    EvictNotDrawnFor(KEEP_FRAMES);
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
