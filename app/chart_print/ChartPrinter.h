#pragma once

#include "app/chart_print/ChartContent.h"
#include "app/chart_print/ChartPages.h"
#include "app/chart_print/PrintFonts.h"
#include "app/chart_print/PrintLibrary.h"
#include "app/chart_print/SvgPainter.h"
#include "app/fingering_art/InstrumentArt.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>

// Prints a whole fingering chart with cairo: a PDF of A4 or US Letter pages, or one SVG or PNG
// sheet of the paper's width. Every page has the instrument's name, the naming convention and
// the legend at the top, the fingerings in a grid (staff note, name, "1 of 2" and the
// fingering drawn with the main display's art) and the footer with the app's name and version
// and, on paper, the page number. Text is real text in the app's fonts.
class ChartPrinter {
public:
    enum class Format { Pdf, Svg, Png };

    struct Options {
        Format format = Format::Pdf;
        ChartPages::Paper paper = ChartPages::Paper::A4;
        double pngPixelsPerPoint = 2.0;  // 144 dots per inch
    };

    // The format named by a file option ("pdf", "svg", "png"), or none.
    static std::optional<Format> FormatNamed(const std::string& name);
    static std::optional<ChartPages::Paper> PaperNamed(const std::string& name);
    static std::string Extension(Format format);

    // `assets`: the folder of the packaged assets (pictures, markers, staff notes); `cairo`:
    // the loaded printing libraries (PrintLibrary::Shared()).
    ChartPrinter(const PrintLibrary& cairo, const InstrumentArt& art, std::filesystem::path assets);

    // Writes the chart to `file` (replacing it whole, never half written); the number of pages.
    engine::Result<int> Print(const ChartContent& chart, const Options& options, const std::filesystem::path& file);

private:
    engine::Result<void> LoadArt(const ChartContent& chart);
    void DrawPage(cairo_t* cr, const ChartContent& chart, const ChartPages::Page& page, int number, int count,
                  bool paged) const;
    void DrawHeader(cairo_t* cr, const ChartContent& chart, double width) const;
    void DrawCell(cairo_t* cr, const ChartContent::Cell& cell, const std::string& fluteName, double x, double y) const;

    const PrintLibrary& cairo;
    const InstrumentArt& art;
    std::filesystem::path assets;
    PrintFonts fonts;
    SvgPainter svgs;
};
