#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlFontSet.h"
#include "engine/platform/sdl/TextLayout.h"

namespace engine {

// A text laid out as SdlTextRenderer draws it: its lines of glyph runs in the fonts of the
// chain at one pixel size, the widest line, and the vertical metrics that space the lines.
struct SdlTextBlock {
    std::vector<TextLayout::Line> lines;
    int width = 0;       // of the widest line, at least 1
    int lineSkip = 0;    // of the chain's first font: the distance between two lines
    int ascent = 0;      // of the first font: the baseline's distance from a line's top
    int extraAbove = 0;  // how far a taller fallback font reaches above the first line's box
    int extraBelow = 0;  // and below the last line's box

    int BlockHeight() const { return lineSkip * static_cast<int>(lines.size()); }

    // The pixel size of a run: the text's, or larger for a run of sharp and flat signs from a
    // fallback font, whose signs are smaller than the UI font's letters.
    static int RunSize(int font, const std::string& utf8, int size);
    // How many pixels thicker the signs of a bold run are drawn (0 for any other run).
    static int SignWeight(int font, const std::string& utf8, int size, bool bold);

    // None when no font of the chain opens at that size. `wrapWidth` <= 0: no wrapping.
    static std::optional<SdlTextBlock> Lay(SdlFontSet& fonts, const std::string& text, int size, bool bold,
                                           int wrapWidth);
    // The largest size up to `size` at which the text fits a box of that many pixels (the
    // widest line within its width, the lines within its height), wrapping when asked to,
    // and then with no word broken in two; 1 when none does.
    static int FittingSize(SdlFontSet& fonts, const std::string& text, int size, bool bold, bool wrap, int boxWidth,
                           int boxHeight);
};

}  // namespace engine
