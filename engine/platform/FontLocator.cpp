#include "engine/platform/FontLocator.h"

namespace engine {

namespace {

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

const std::vector<FontLocator::Family>& FontLocator::DefaultChain() {
    static const std::vector<Family> chain = {
        {"Inter",
         {"/usr/share/fonts/opentype/inter/Inter-Regular.otf", 0},
         {"/usr/share/fonts/opentype/inter/Inter-Bold.otf", 0}},
        {"DejaVu Sans",
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0}},
        // Face 2 of Noto's CJK collections is the simplified Chinese one.
        {"Noto Sans CJK SC",
         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2}},
    };
    return chain;
}

std::optional<FontFace> FontLocator::Find(const Family& family, bool bold) {
    const FontFace& known = bold ? family.bold : family.regular;
    if (Exists(known.file)) return known;
    auto asked = AskFontconfig(family.name, bold);
    if (asked && Exists(asked->file)) return asked;
    return std::nullopt;
}

}  // namespace engine
