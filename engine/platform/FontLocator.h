#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One font face on disk: a file and, for a collection (.ttc), the face's index in it.
struct FontFace {
    std::filesystem::path file;
    int index = 0;
};

// Finds the text fonts at run time: first at the paths where Debian's font packages put
// them, then through fontconfig's fc-match. No font files ship with the app.
class FontLocator {
public:
    // One family of the fallback chain, with the Debian paths to try first.
    struct Family {
        std::string name;  // fontconfig family name, e.g. "DejaVu Sans"
        FontFace regular;
        FontFace bold;
    };

    // Inter for Latin text, DejaVu Sans for the sharp and flat signs and Cyrillic, Noto Sans
    // CJK (simplified Chinese face) for Chinese.
    static const std::vector<Family>& DefaultChain();

    // The face of a family, regular or bold; none when neither the known path nor fontconfig
    // has it (fc-match's substitutes of another family are not taken).
    static std::optional<FontFace> Find(const Family& family, bool bold);

private:
    static std::optional<FontFace> AskFontconfig(const std::string& family, bool bold);
};

}  // namespace engine
