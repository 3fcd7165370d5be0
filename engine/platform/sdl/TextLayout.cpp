#include "engine/platform/sdl/TextLayout.h"

namespace engine {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters of scripts written without spaces between words: a line may break around each.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// A piece that stays on one line: a word, a run of spaces, or one such character.
struct Piece {
    std::u32string text;
    bool space = false;
};

std::vector<Piece> SplitPieces(std::u32string_view paragraph) {
    std::vector<Piece> pieces;
    for (char32_t c : paragraph) {
        bool space = IsSpace(c);
        bool alone = BreaksAnywhere(c);
        bool extend = !pieces.empty() && pieces.back().space == space && !alone &&
                      !(pieces.back().text.size() == 1 && BreaksAnywhere(pieces.back().text[0]));
        if (!extend) pieces.push_back({{}, space});
        pieces.back().text.push_back(c);
    }
    return pieces;
}

// Builds lines from pieces; knows the fonts and measures runs.
class LineBuilder {
public:
    LineBuilder(int maxWidth, const TextLayout::FontPicker& pick, const TextLayout::Measure& measure)
        : maxWidth(maxWidth), pickFont(pick), measure(measure) {}

    void AddParagraph(std::u32string_view paragraph) {
        for (const Piece& piece : SplitPieces(paragraph)) Add(piece);
        Finish();
    }
    std::vector<TextLayout::Line> Take() { return std::move(lines); }

private:
    void Add(const Piece& piece) {
        if (piece.space) {
            if (!current.empty() || !wrappedHere) current += piece.text;
            return;
        }
        int width = Width(piece.text);
        if (maxWidth > 0 && HasWord() && Width(Trimmed(current) + piece.text) > maxWidth) Break();
        if (maxWidth > 0 && width > maxWidth) {
            AddByCharacters(piece.text);
            return;
        }
        current += piece.text;
        hasWord = true;
    }

    // A word wider than a whole line: as many characters on each line as fit.
    void AddByCharacters(std::u32string_view word) {
        for (char32_t c : word) {
            std::u32string next = current + c;
            if (HasWord() && Width(next) > maxWidth) {
                Break();
                next = std::u32string(1, c);
            }
            current = std::move(next);
            hasWord = true;
        }
    }

    bool HasWord() const { return hasWord; }

    void Break() {
        Emit(Trimmed(current));
        current.clear();
        hasWord = false;
        wrappedHere = true;
    }

    void Finish() {
        Emit(maxWidth > 0 ? Trimmed(current) : current);
        current.clear();
        hasWord = false;
        wrappedHere = false;
    }

    static std::u32string Trimmed(std::u32string text) {
        while (!text.empty() && IsSpace(text.back())) text.pop_back();
        return text;
    }

    // Runs of one font each; a space keeps the font of the character before it.
    std::vector<TextLayout::Run> Runs(std::u32string_view text) const {
        std::vector<TextLayout::Run> runs;
        std::u32string pending;
        int font = -1;
        for (char32_t c : text) {
            int f = IsSpace(c) && font >= 0 ? font : pickFont(c);
            if (f != font && !pending.empty()) {
                runs.push_back({font, TextLayout::Encode(pending), 0});
                pending.clear();
            }
            font = f;
            pending.push_back(c);
        }
        if (!pending.empty()) runs.push_back({font, TextLayout::Encode(pending), 0});
        for (auto& run : runs) run.width = measure(run.font, run.utf8);
        return runs;
    }

    int Width(std::u32string_view text) const {
        int width = 0;
        for (const auto& run : Runs(text)) width += run.width;
        return width;
    }

    void Emit(std::u32string_view text) {
        TextLayout::Line line;
        line.runs = Runs(text);
        for (const auto& run : line.runs) line.width += run.width;
        lines.push_back(std::move(line));
    }

    int maxWidth;
    const TextLayout::FontPicker& pickFont;
    const TextLayout::Measure& measure;
    std::vector<TextLayout::Line> lines;
    std::u32string current;
    bool hasWord = false;
    bool wrappedHere = false;  // the current line began at a wrap: its leading spaces are dropped
};

}  // namespace

std::vector<TextLayout::Line> TextLayout::Lay(std::string_view utf8, int maxWidth, const FontPicker& pickFont,
                                              const Measure& measure) {
    LineBuilder builder(maxWidth, pickFont, measure);
    std::u32string text = Decode(utf8);
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        std::erase(paragraph, U'\r');
        builder.AddParagraph(paragraph);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return builder.Take();
}

std::u32string TextLayout::Decode(std::string_view utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
        unsigned char lead = byte(i);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            valid = (byte(i + static_cast<size_t>(k)) & 0xC0) == 0x80;
            c = (c << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid) valid = c >= smallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        out.push_back(valid ? c : 0xFFFD);
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

std::string TextLayout::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
