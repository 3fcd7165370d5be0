#include "app/chart_print/PrintFonts.h"

#include "engine/platform/FontLocator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>

namespace {

// One FreeType library for the process; faces are handed to cairo, which closes them.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

const cairo_user_data_key_t FACE_KEY{};

// A cairo face for a font file; it closes the FreeType face when cairo lets it go.
cairo_font_face_t* CairoFace(const PrintLibrary& cairo, FT_Face face) {
    cairo_font_face_t* cairoFace = cairo.ftFontFaceCreateForFtFace(face, 0);
    cairo.fontFaceSetUserData(cairoFace, &FACE_KEY, face, [](void* data) { FT_Done_Face(static_cast<FT_Face>(data)); });
    return cairoFace;
}

FT_Face OpenFace(const std::optional<engine::FontFace>& file) {
    FT_Face face = nullptr;
    if (!file || !Library() || FT_New_Face(Library(), file->file.c_str(), file->index, &face) != 0) return nullptr;
    return face;
}

// The next code point of UTF-8 text from `at`, which moves past it; U+FFFD for a bad byte.
char32_t NextCodePoint(const std::string& text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) c = (c << 6) | (byte(at + static_cast<size_t>(i)) & 0x3F);
    at += static_cast<size_t>(length);
    return c;
}

}  // namespace

PrintFonts::PrintFonts(const PrintLibrary& cairo) : cairo(cairo) {
    for (const engine::FontLocator::Family& family : engine::FontLocator::DefaultChain()) {
        FT_Face regular = OpenFace(engine::FontLocator::Find(family, false));
        if (!regular) continue;
        FT_Face bold = OpenFace(engine::FontLocator::Find(family, true));
        Face face{regular, bold, CairoFace(cairo, regular), nullptr};
        face.bold = bold ? CairoFace(cairo, bold) : cairo.fontFaceReference(face.regular);
        faces.push_back(face);
    }
}

PrintFonts::~PrintFonts() {
    for (Face& face : faces) {
        cairo.fontFaceDestroy(face.regular);
        cairo.fontFaceDestroy(face.bold);
    }
}

std::vector<PrintFonts::Run> PrintFonts::Runs(const std::string& utf8) const {
    std::vector<Run> runs;
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        const char32_t c = NextCodePoint(utf8, at);
        size_t chosen = 0;
        for (size_t f = 0; f < faces.size(); ++f) {
            if (FT_Get_Char_Index(static_cast<FT_Face>(faces[f].ftRegular), c) != 0) {
                chosen = f;
                break;
            }
        }
        if (runs.empty() || runs.back().face != chosen) runs.push_back({chosen, ""});
        runs.back().text.append(utf8, start, at - start);
    }
    return runs;
}

void PrintFonts::Select(cairo_t* cr, const Face& face, double size, bool bold) const {
    cairo.setFontFace(cr, bold ? face.bold : face.regular);
    cairo.setFontSize(cr, size);
}

double PrintFonts::Width(cairo_t* cr, const std::string& utf8, double size, bool bold) const {
    if (faces.empty()) return 0;
    double width = 0;
    for (const Run& run : Runs(utf8)) {
        Select(cr, faces[run.face], size, bold);
        cairo_text_extents_t extents;
        cairo.textExtents(cr, run.text.c_str(), &extents);
        width += extents.x_advance;
    }
    return width;
}

void PrintFonts::Draw(cairo_t* cr, const std::string& utf8, double x, double baseline, double size, bool bold) const {
    if (faces.empty()) return;
    cairo.moveTo(cr, x, baseline);
    for (const Run& run : Runs(utf8)) {
        Select(cr, faces[run.face], size, bold);
        cairo.showText(cr, run.text.c_str());  // moves the current point to the run's end
    }
}

void PrintFonts::DrawCentred(cairo_t* cr, const std::string& utf8, double centreX, double baseline, double size,
                             bool bold) const {
    if (faces.empty()) return;
    Draw(cr, utf8, centreX - Width(cr, utf8, size, bold) / 2, baseline, size, bold);
}
