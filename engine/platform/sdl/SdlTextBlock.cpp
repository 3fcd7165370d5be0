#include "engine/platform/sdl/SdlTextBlock.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace engine {

namespace {

// The sharp and flat signs come from a fallback font whose signs are smaller and lighter than
// the letters of the UI font beside them: they are drawn this much larger, so that they stand
// as tall as the letters.
constexpr float SIGN_SCALE = 1.35f;
// In bold text their strokes are thickened by a pixel for every this many pixels of font size.
constexpr float SIGN_WEIGHT_SIZE = 28.0f;

bool IsAllSigns(const std::string& utf8) {
    std::u32string text = TextLayout::Decode(utf8);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U'\u266D' || c == U'\u266F'; });
}

// The text with every word on a line of its own (Chinese, Japanese and Korean characters,
// which may wrap between any two, each alone): its widest line is its widest word.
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

}  // namespace

int SdlTextBlock::RunSize(int font, const std::string& utf8, int size) {
    return font != 0 && IsAllSigns(utf8) ? static_cast<int>(std::lround(static_cast<float>(size) * SIGN_SCALE)) : size;
}

int SdlTextBlock::SignWeight(int font, const std::string& utf8, int size, bool bold) {
    if (!bold || font == 0 || !IsAllSigns(utf8)) return 0;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) / SIGN_WEIGHT_SIZE)));
}

std::optional<SdlTextBlock> SdlTextBlock::Lay(SdlFontSet& fonts, const std::string& text, int size, bool bold,
                                              int wrapWidth) {
    TTF_Font* first = fonts.Font(0, size, bold);
    if (!first) return std::nullopt;
    auto pick = [&fonts](char32_t c) { return fonts.FontFor(c); };
    auto measure = [&](int font, const std::string& utf8) {
        int w = 0, h = 0;
        TTF_Font* f = fonts.Font(font, RunSize(font, utf8, size), bold);
        if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
        return w + SignWeight(font, utf8, size, bold);
    };
    SdlTextBlock block;
    block.lines = TextLayout::Lay(text, wrapWidth, pick, measure);
    std::set<std::pair<int, int>> used;  // the fonts of the runs with the pixel size of each
    block.width = 1;
    for (const auto& line : block.lines) {
        block.width = std::max(block.width, line.width);
        for (const auto& run : line.runs) used.emplace(run.font, RunSize(run.font, run.utf8, size));
    }
    block.lineSkip = TTF_FontLineSkip(first);
    block.ascent = TTF_FontAscent(first);
    const int descent = -TTF_FontDescent(first);
    for (auto [index, runSize] : used) {
        TTF_Font* font = fonts.Font(index, runSize, bold);
        if (!font) continue;
        block.extraAbove = std::max(block.extraAbove, TTF_FontAscent(font) - block.ascent);
        block.extraBelow = std::max(block.extraBelow, -TTF_FontDescent(font) - descent);
    }
    return block;
}

int SdlTextBlock::FittingSize(SdlFontSet& fonts, const std::string& text, int size, bool bold, bool wrap, int boxWidth,
                              int boxHeight) {
    const std::string words = wrap ? OneWordALine(text) : std::string();
    auto fits = [&](int s) {
        auto block = Lay(fonts, text, s, bold, wrap ? boxWidth : 0);
        if (!block || block->width > boxWidth || block->BlockHeight() > boxHeight) return false;
        if (!wrap) return true;
        auto widestWord = Lay(fonts, words, s, bold, 0);  // wrapping breaks a word too wide for the box
        return widestWord && widestWord->width <= boxWidth;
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
