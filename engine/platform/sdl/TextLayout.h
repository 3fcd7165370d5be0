#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks a UTF-8 text into lines of glyph runs, each run in one font of a fallback chain.
// Lines end at '\n' and, when wrapping, before a word that would pass the width; a word wider
// than the whole width is broken between characters, and Chinese, Japanese and Korean
// characters may be broken between any two. Spaces at a wrapped line's end do not count
// towards its width. Fonts and measuring are given as functions, so the layout needs no fonts.
class TextLayout {
public:
    // The font (index in the chain) that draws a character.
    using FontPicker = std::function<int(char32_t)>;
    // The advance width in pixels of a UTF-8 text drawn in one font.
    using Measure = std::function<int(int font, const std::string& utf8)>;

    struct Run {
        int font = 0;
        std::string utf8;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };

    // `maxWidth` <= 0 means no wrapping.
    static std::vector<Line> Lay(std::string_view utf8, int maxWidth, const FontPicker& pickFont,
                                 const Measure& measure);

    static std::u32string Decode(std::string_view utf8);  // malformed bytes become U+FFFD
    static std::string Encode(std::u32string_view text);
};

}  // namespace engine
