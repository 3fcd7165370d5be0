// The printed chart: the page grid, and what the files show once another program reads them
// (poppler's pdftoppm for the PDF, librsvg for the SVG, cairo for the PNG).
#include "app/chart_print/ChartContent.h"
#include "app/chart_print/ChartPages.h"
#include "app/chart_print/ChartPrinter.h"
#include "app/chart_print/PrintLibrary.h"
#include "app/chart_print/SvgPainter.h"
#include "app/chart_views/ChartExport.h"
#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"
#include "app/records/RecordDocuments.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>

namespace {

const std::filesystem::path ASSETS = SORVANE_ASSETS;

std::vector<Flute> ShippedFlutes() {
    auto flutes = ReadRecordFile<Flute>(ASSETS / "Json/flutes_settings.json");
    EXPECT_TRUE(flutes) << flutes.Error();
    return flutes ? *flutes : std::vector<Flute>{};
}

std::vector<int> Groups(const Flute& flute) {
    std::vector<int> groups;
    for (const Note& note : flute.notes) groups.push_back(static_cast<int>(note.noteVariants.size()));
    return groups;
}

class TempFolder {
public:
    TempFolder() {
        static int serial = 0;
        path = std::filesystem::temp_directory_path() /
               ("sorvane-print-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface ReadPng(const std::filesystem::path& file) {
    return Surface(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
}

// Whether a pixel is ink or art rather than the white paper.
struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const Surface& image, int x, int y) {
    const auto* row = cairo_image_surface_get_data(image.get()) + y * cairo_image_surface_get_stride(image.get());
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// The instrument pictures are of wood: warm, far redder than blue (the cell lines are not).
bool Wood(const Surface& image, int x, int y) {
    const Rgb p = PixelAt(image, x, y);
    return p.r - p.b > 60;
}

// The instruments crossed by a horizontal line through the middle of a row's pictures: one per
// fingering cell drawn on that row.
int PicturesOnRow(const Surface& image, double rowTop, double pixelsPerPoint) {
    const int y = static_cast<int>((rowTop + 106 + 120) * pixelsPerPoint);
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < cairo_image_surface_get_width(image.get()); ++x) {
        const bool drawn = Wood(image, x, y);
        if (drawn && !inside) ++runs;
        inside = drawn;
    }
    return runs;
}

TEST(ChartPagesTest, TheGridFitsThePaperAndKeepsANotesFingeringsTogether) {
    const struct {
        ChartPages::Paper paper;
        std::vector<int> groups;
        size_t pages;
        int columns;
    } cases[] = {
        {ChartPages::Paper::A4, std::vector<int>(16, 1), 1, 8},  // two full rows of eight
        {ChartPages::Paper::A4, std::vector<int>(17, 1), 2, 8},  // the seventeenth starts a page
        {ChartPages::Paper::Letter, std::vector<int>(16, 1), 1, 8},
        {ChartPages::Paper::A4, {1, 1, 1, 1, 1, 1, 1, 2, 1}, 1, 8},  // the pair moves to row two
    };
    for (const auto& c : cases) {
        ChartPages layout(c.groups, c.paper, true);
        const int cells = std::accumulate(c.groups.begin(), c.groups.end(), 0);
        ASSERT_EQ(layout.Pages().size(), c.pages);
        EXPECT_EQ(layout.Columns(), c.columns);
        int placed = 0;
        const ChartPages::Size paper = ChartPages::PaperSize(c.paper);
        for (const ChartPages::Page& page : layout.Pages()) {
            EXPECT_EQ(page.size.width, paper.width);
            EXPECT_EQ(page.size.height, paper.height);
            for (const ChartPages::Placed& p : page.cells) {
                EXPECT_EQ(p.cell, placed++) << "cells keep the chart's order";
                EXPECT_GE(p.x, ChartPages::MARGIN);
                EXPECT_LE(p.x + ChartPages::CELL_WIDTH, paper.width - ChartPages::MARGIN);
                EXPECT_LE(p.y + ChartPages::CELL_HEIGHT, paper.height - ChartPages::MARGIN - ChartPages::FOOTER_HEIGHT);
            }
        }
        EXPECT_EQ(placed, cells);
    }
    const ChartPages pair({1, 1, 1, 1, 1, 1, 1, 2, 1}, ChartPages::Paper::A4, true);
    const auto& cells = pair.Pages()[0].cells;
    EXPECT_EQ(cells[7].y, cells[8].y) << "both fingerings of the eighth note on one row";
    EXPECT_GT(cells[7].y, cells[6].y);

    const ChartPages sheet(std::vector<int>(35, 1), ChartPages::Paper::A4, false);
    ASSERT_EQ(sheet.Pages().size(), 1u) << "an image is one sheet";
    EXPECT_GT(sheet.Pages()[0].size.height, ChartPages::PaperSize(ChartPages::Paper::A4).height);
}

TEST(SvgPainterTest, AShapesOpacityBecomesTheAlphaOfItsFillAndStroke) {
    const struct {
        const char* svg;
        const char* drawn;
    } cases[] = {
        {R"(<circle r="4" opacity="0.45"/>)", R"(<circle r="4" fill-opacity="0.45" stroke-opacity="0.45"/>)"},
        {R"(<path d="M 0 0" opacity="0.6"/><rect opacity="1"/>)",
         R"(<path d="M 0 0" fill-opacity="0.6" stroke-opacity="0.6"/><rect fill-opacity="1" stroke-opacity="1"/>)"},
        {R"(<g opacity="0.5"><circle r="1"/></g>)", R"(<g opacity="0.5"><circle r="1"/></g>)"},  // a group stays
        {R"(<circle fill-opacity="0.2" opacity="0.5"/>)", R"(<circle fill-opacity="0.2" opacity="0.5"/>)"},
        {R"(<text> opacity="0.5"</text>)", R"(<text> opacity="0.5"</text>)"},  // not an attribute
    };
    for (const auto& c : cases) EXPECT_EQ(SvgPainter::ShapeOpacityAsAlpha(c.svg), c.drawn) << c.svg;
}

TEST(ChartContentTest, OneCellPerFingeringNamedInTheConvention) {
    Flute flute;
    flute.name = "Tiny";
    flute.notes = {{"C5", "Staff_C4", {{"p0", "0 1 2"}}, "Recorder_C5", "72"},
                   {"D5", "Staff_D4", {{"p1", "0 1"}, {"p2", "0 2h"}}, "Recorder_D5", "74"}};
    NamingConventionProperty solfege;
    solfege.name = "European";
    solfege.notes = {{"C5", "Do"}, {"D5", "Re"}};
    ChartContent chart = ChartContent::Of(flute, &solfege, "Sorvane 1.0");
    ASSERT_EQ(chart.cells.size(), 3u);
    EXPECT_EQ(chart.cells[0].displayedName, "Do");
    EXPECT_EQ(chart.cells[0].variantLabel, "") << "a single fingering needs no counter";
    EXPECT_EQ(chart.cells[1].displayedName, "Re");
    EXPECT_EQ(chart.cells[1].variantLabel, "1 of 2");
    EXPECT_EQ(chart.cells[2].variantLabel, "2 of 2");
    EXPECT_EQ(chart.cells[2].holesIndexes, "0 2h");
    EXPECT_EQ(chart.PageText(2, 3), "Page 2 of 3");
    EXPECT_EQ(FillPhrase("{1} / {0} / {1}", {"a", "b"}), "b / a / b");
}

// cairo and librsvg are loaded at the first printed chart: a file that is not the library, or
// none at all, is refused with what is missing instead of failing later in a call.
TEST(ChartPrintTest, ThePrintLibrariesAreLoadedOnlyWhenEveryFunctionIsThere) {
    ASSERT_TRUE(PrintLibrary::Shared()) << PrintLibrary::Shared().Error();
    const struct {
        const char* cairo;
        const char* rsvg;
        const char* named;  // in the reason
    } refused[] = {
        {"libm.so.6", PrintLibrary::RSVG_FILE, "cairo_create"},
        {PrintLibrary::CAIRO_FILE, "libm.so.6", "rsvg_handle_new_from_data"},
        {"libcairo.so.0-absent", PrintLibrary::RSVG_FILE, "libcairo.so.0-absent"},
        {PrintLibrary::CAIRO_FILE, "librsvg.so.0-absent", "librsvg.so.0-absent"},
    };
    for (const auto& c : refused) {
        const engine::Result<PrintLibrary> loaded = PrintLibrary::Load(c.cairo, c.rsvg);
        ASSERT_FALSE(loaded) << c.named;
        EXPECT_NE(loaded.Error().find(c.named), std::string::npos) << loaded.Error();
    }
}

// The longest chart of the shipped instruments (three pages) and the whistle, whose picture
// differs most, as the user prints them.
TEST(ChartPrintTest, ThePdfOpensInPopplerWithOneCellPerFingering) {
    TempFolder folder;
    for (const Flute& flute : ShippedFlutes()) {
        if (flute.name != "AltoBaroque" && flute.name != "TinWhistleD") continue;
        SCOPED_TRACE(flute.name);
        const std::filesystem::path pdf = folder.path / (flute.name + ".pdf");
        ChartPrinter::Options options;
        auto pages = ChartExport::Write(ASSETS, flute, nullptr, options, pdf);
        ASSERT_TRUE(pages) << pages.Error();
        const ChartPages layout(Groups(flute), options.paper, true);
        ASSERT_EQ(*pages, static_cast<int>(layout.Pages().size()));

        const double dpi = 36;  // half a pixel per point: enough to tell the pictures apart
        const std::string command = "pdftoppm -q -r " + std::to_string(static_cast<int>(dpi)) + " -png '" +
                                    pdf.string() + "' '" + (folder.path / flute.name).string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        int fingerings = 0, pictures = 0;
        for (const Note& note : flute.notes) fingerings += static_cast<int>(note.noteVariants.size());
        for (size_t p = 0; p < layout.Pages().size(); ++p) {
            const std::filesystem::path image = folder.path / (flute.name + "-" + std::to_string(p + 1) + ".png");
            Surface page = ReadPng(image);
            ASSERT_EQ(cairo_surface_status(page.get()), CAIRO_STATUS_SUCCESS) << image;
            std::set<double> rows;
            for (const ChartPages::Placed& placed : layout.Pages()[p].cells) rows.insert(placed.y);
            for (double row : rows) pictures += PicturesOnRow(page, row, dpi / 72);
        }
        EXPECT_EQ(pictures, fingerings);
    }
}

// A short chart with every hole state, so that librsvg's reading of the SVG stays quick.
TEST(ChartPrintTest, ThePngAndTheSvgOfAChartAgree) {
    TempFolder folder;
    Flute whistle;
    whistle.name = "TinWhistleD";
    whistle.notes = {{"D5", "Staff_D4", {{"a", "0 1 2 3 4 5"}}, "Whistle_D5", "74"},
                     {"E5", "Staff_E4", {{"b", "0 1 2 3 4h"}, {"c", ""}}, "Whistle_E5", "76"}};
    ChartPrinter::Options options;
    options.format = ChartPrinter::Format::Png;
    options.pngPixelsPerPoint = 1;
    ASSERT_TRUE(ChartExport::Write(ASSETS, whistle, nullptr, options, folder.path / "chart.png"));
    options.format = ChartPrinter::Format::Svg;
    ASSERT_TRUE(ChartExport::Write(ASSETS, whistle, nullptr, options, folder.path / "chart.svg"));

    Surface png = ReadPng(folder.path / "chart.png");
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(png.get()), height = cairo_image_surface_get_height(png.get());
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file((folder.path / "chart.svg").c_str(), &error);
    ASSERT_NE(svg, nullptr) << (error ? error->message : "");
    rsvg_handle_set_dpi(svg, 72);  // the SVG is measured in points
    gdouble svgWidth = 0, svgHeight = 0;
    ASSERT_TRUE(rsvg_handle_get_intrinsic_size_in_pixels(svg, &svgWidth, &svgHeight));
    EXPECT_NEAR(svgWidth, width, 1.0);
    EXPECT_NEAR(svgHeight, height, 1.0);
    Surface drawn(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(drawn.get());
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    ASSERT_TRUE(rsvg_handle_render_document(svg, cr, &viewport, nullptr));
    cairo_destroy(cr);
    g_object_unref(svg);
    cairo_surface_flush(drawn.get());

    // Both show the same thing in the same places: compare the brightness of blocks of a few
    // pixels, which the two rasterisers' antialiasing of an edge changes only a little.
    constexpr int BLOCK = 8;
    const auto brightness = [](const Surface& image, int bx, int by) {
        int sum = 0;
        for (int y = by * BLOCK; y < by * BLOCK + BLOCK; ++y)
            for (int x = bx * BLOCK; x < bx * BLOCK + BLOCK; ++x) {
                const Rgb p = PixelAt(image, x, y);
                sum += p.r + p.g + p.b;
            }
        return sum / (3 * BLOCK * BLOCK);
    };
    int inked = 0, disagreeing = 0, blocks = 0;
    for (int by = 0; by < height / BLOCK; ++by) {
        for (int bx = 0; bx < width / BLOCK; ++bx, ++blocks) {
            const int a = brightness(png, bx, by), b = brightness(drawn, bx, by);
            inked += a < 200;
            disagreeing += std::abs(a - b) > 24;
        }
    }
    EXPECT_GT(inked, blocks / 50) << "the chart is drawn at all";
    // A missing or misplaced cell changes a quarter of them; antialiasing a few.
    EXPECT_LT(disagreeing, inked / 10) << disagreeing << " of " << inked << " inked blocks differ";
}

}  // namespace
