#include "engine/platform/sdl/SdlTextBlock.h"

#include <algorithm>
#include <set>

namespace engine {

std::optional<SdlTextBlock> SdlTextBlock::Lay(SdlFontSet& fonts, const std::string& text, int size, bool bold,
                                              int wrapWidth) {
    TTF_Font* first = fonts.Font(0, size, bold);
    if (!first) return std::nullopt;
    auto pick = [&fonts](char32_t c) { return fonts.FontFor(c); };
    auto measure = [&](int font, const std::string& utf8) {
        int w = 0, h = 0;
        TTF_Font* f = fonts.Font(font, size, bold);
        if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
        return w;
    };
    SdlTextBlock block;
    block.lines = TextLayout::Lay(text, wrapWidth, pick, measure);
    std::set<int> used;
    block.width = 1;
    for (const auto& line : block.lines) {
        block.width = std::max(block.width, line.width);
        for (const auto& run : line.runs) used.insert(run.font);
    }
    block.lineSkip = TTF_FontLineSkip(first);
    block.ascent = TTF_FontAscent(first);
    const int descent = -TTF_FontDescent(first);
    for (int index : used) {
        TTF_Font* font = fonts.Font(index, size, bold);
        if (!font) continue;
        block.extraAbove = std::max(block.extraAbove, TTF_FontAscent(font) - block.ascent);
        block.extraBelow = std::max(block.extraBelow, -TTF_FontDescent(font) - descent);
    }
    return block;
}

int SdlTextBlock::FittingSize(SdlFontSet& fonts, const std::string& text, int size, bool bold, bool wrap, int boxWidth,
                              int boxHeight) {
    auto fits = [&](int s) {
        auto block = Lay(fonts, text, s, bold, wrap ? boxWidth : 0);
        return block && block->width <= boxWidth && block->BlockHeight() <= boxHeight;
    };
    if (size <= 1 || fits(size)) return std::max(1, size);
    // Text grows with its size, so the largest size that fits is found by halving the range.
    int low = 1, high = size;  // fits(low) is assumed, fits(high) is false
    while (high - low > 1) {
        int middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace engine
