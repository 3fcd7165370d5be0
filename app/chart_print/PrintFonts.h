#pragma once

#include "app/chart_print/PrintLibrary.h"

#include <string>
#include <vector>

// The app's font chain (engine/platform/FontLocator.h) for cairo: Inter, DejaVu Sans for the
// sharp and flat signs and Cyrillic, Noto Sans CJK for Chinese. Each character is drawn in the
// first font of the chain that has it, as on screen, so that a printed chart shows every
// language the app shows.
class PrintFonts {
public:
    explicit PrintFonts(const PrintLibrary& cairo);
    ~PrintFonts();
    PrintFonts(const PrintFonts&) = delete;
    PrintFonts& operator=(const PrintFonts&) = delete;

    // Whether any font of the chain was found.
    bool Available() const { return !faces.empty(); }

    // Width of the text in the context's user units at `size`.
    double Width(cairo_t* cr, const std::string& utf8, double size, bool bold) const;
    // Draws the text starting at (x, baseline).
    void Draw(cairo_t* cr, const std::string& utf8, double x, double baseline, double size, bool bold) const;
    // Draws it centred on `centreX`.
    void DrawCentred(cairo_t* cr, const std::string& utf8, double centreX, double baseline, double size,
                     bool bold) const;

private:
    struct Face {
        void* ftRegular = nullptr;  // FT_Face
        void* ftBold = nullptr;     // FT_Face; null: the regular face, emboldened by cairo
        cairo_font_face_t* regular = nullptr;
        cairo_font_face_t* bold = nullptr;
    };
    struct Run {
        size_t face;
        std::string text;
    };

    std::vector<Run> Runs(const std::string& utf8) const;
    void Select(cairo_t* cr, const Face& face, double size, bool bold) const;

    const PrintLibrary& cairo;
    std::vector<Face> faces;
};
