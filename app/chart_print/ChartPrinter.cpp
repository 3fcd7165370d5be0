#include "app/chart_print/ChartPrinter.h"

#include "engine/core/FileText.h"
#include "engine/platform/AtomicFile.h"

#include <cmath>
#include <memory>

namespace {

struct Rgb {
    double r, g, b;
};
// The app's palette: ink, muted text, the card lines.
constexpr Rgb INK{0x2B / 255.0, 0x2A / 255.0, 0x33 / 255.0};
constexpr Rgb MUTED{0x8C / 255.0, 0x84 / 255.0, 0x78 / 255.0};
constexpr Rgb LINE{0xE4 / 255.0, 0xDA / 255.0, 0xCB / 255.0};

constexpr double TITLE_SIZE = 20, CONVENTION_SIZE = 11, LEGEND_SIZE = 9, FOOTER_SIZE = 8;
constexpr double NAME_SIZE = 14, VARIANT_SIZE = 8;
constexpr double LEGEND_MARKER = 14;
// Inside a cell: the staff note on top, the name and the variant under it, the fingering below.
constexpr double STAFF_HEIGHT = 66, NAME_BASELINE = 86, VARIANT_BASELINE = 100, PICTURE_TOP = 106;

const char* const MARKERS[3] = {"Marker_Closed", "Marker_Half", "Marker_Open"};

void SetColour(const PrintLibrary& cairo, cairo_t* cr, Rgb c) { cairo.setSourceRgb(cr, c.r, c.g, c.b); }

void RoundedRectangle(const PrintLibrary& cairo, cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo.newSubPath(cr);
    cairo.arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo.arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo.arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo.arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo.closePath(cr);
}

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

std::string FingeringKey(const std::string& fluteName, const std::string& holes) {
    return "fingering:" + fluteName + ":" + holes;
}

}  // namespace

std::optional<ChartPrinter::Format> ChartPrinter::FormatNamed(const std::string& name) {
    if (name == "pdf") return Format::Pdf;
    if (name == "svg") return Format::Svg;
    if (name == "png") return Format::Png;
    return std::nullopt;
}

std::optional<ChartPages::Paper> ChartPrinter::PaperNamed(const std::string& name) {
    if (name == "a4") return ChartPages::Paper::A4;
    if (name == "letter") return ChartPages::Paper::Letter;
    return std::nullopt;
}

std::string ChartPrinter::Extension(Format format) {
    return format == Format::Pdf ? ".pdf" : format == Format::Svg ? ".svg" : ".png";
}

ChartPrinter::ChartPrinter(const PrintLibrary& cairo, const InstrumentArt& art, std::filesystem::path assets)
    : cairo(cairo), art(art), assets(std::move(assets)), fonts(cairo), svgs(cairo) {}

engine::Result<void> ChartPrinter::LoadArt(const ChartContent& chart) {
    auto loadFile = [&](const std::string& key, const std::filesystem::path& file) -> engine::Result<void> {
        if (svgs.Has(key)) return {};
        auto text = engine::ReadWholeFile(file);
        if (!text) return engine::Failure{text.Error()};
        return svgs.Load(key, *text);
    };
    for (const char* marker : MARKERS) {
        if (auto loaded = loadFile(marker, assets / "Sprites/Markers" / (std::string(marker) + ".svg")); !loaded)
            return loaded;
    }
    for (const ChartContent::Cell& cell : chart.cells) {
        // A staff picture that is missing leaves its place empty, as on screen.
        std::filesystem::path staff = assets / "Sprites/Staff" / (cell.staffNoteName + ".svg");
        if (std::filesystem::exists(staff)) {
            if (auto loaded = loadFile(cell.staffNoteName, staff); !loaded) return loaded;
        }
        const std::string key = FingeringKey(chart.fluteName, cell.holesIndexes);
        if (svgs.Has(key)) continue;
        try {
            if (auto loaded = svgs.Load(key, art.FingeringSvg(chart.fluteName, cell.holesIndexes)); !loaded)
                return loaded;
        } catch (const std::exception& e) {
            return engine::Failure{cell.noteName + ": " + e.what()};
        }
    }
    return {};
}

engine::Result<int> ChartPrinter::Print(const ChartContent& chart, const Options& options,
                                        const std::filesystem::path& file) {
    if (!fonts.Available()) return engine::Failure{"no text font found (install fonts-inter or fonts-dejavu-core)"};
    if (auto loaded = LoadArt(chart); !loaded) return engine::Failure{loaded.Error()};
    std::vector<int> groups;
    for (const ChartContent::Cell& cell : chart.cells)
        if (cell.variant == 0) groups.push_back(cell.variantCount);
    const bool paged = options.format == Format::Pdf;
    const ChartPages layout(groups, options.paper, paged);
    const auto& pages = layout.Pages();
    const ChartPages::Size first = pages.front().size;

    std::string bytes;
    Surface surface(nullptr, cairo.surfaceDestroy);
    double scale = 1;
    if (options.format == Format::Pdf) {
        surface.reset(cairo.pdfSurfaceCreateForStream(AppendTo, &bytes, first.width, first.height));
        cairo.pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_TITLE, chart.title.c_str());
        cairo.pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, chart.footer.c_str());
    } else if (options.format == Format::Svg) {
        surface.reset(cairo.svgSurfaceCreateForStream(AppendTo, &bytes, first.width, first.height));
    } else {
        scale = options.pngPixelsPerPoint;
        surface.reset(cairo.imageSurfaceCreate(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(first.width * scale)),
                                               static_cast<int>(std::ceil(first.height * scale))));
    }
    {
        Context cr(cairo.create(surface.get()), cairo.destroy);
        cairo.scale(cr.get(), scale, scale);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (options.format == Format::Pdf)
                cairo.pdfSurfaceSetSize(surface.get(), pages[i].size.width, pages[i].size.height);
            DrawPage(cr.get(), chart, pages[i], static_cast<int>(i) + 1, static_cast<int>(pages.size()), paged);
            cairo.showPage(cr.get());
        }
        if (cairo.status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return engine::Failure{std::string("drawing failed: ") + cairo.statusToString(cairo.status(cr.get()))};
    }
    if (options.format == Format::Png) {
        cairo.surfaceWriteToPngStream(surface.get(), AppendTo, &bytes);
    } else {
        cairo.surfaceFinish(surface.get());
    }
    if (cairo.surfaceStatus(surface.get()) != CAIRO_STATUS_SUCCESS)
        return engine::Failure{std::string("cannot write the chart: ") +
                               cairo.statusToString(cairo.surfaceStatus(surface.get()))};
    if (auto written = engine::AtomicFile::Replace(file, bytes); !written) return engine::Failure{written.Error()};
    // A chart is for sharing and printing: readable by others, as a saved document is.
    std::error_code ignored;
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 ignored);
    return static_cast<int>(pages.size());
}

void ChartPrinter::DrawPage(cairo_t* cr, const ChartContent& chart, const ChartPages::Page& page, int number, int count,
                            bool paged) const {
    cairo.setSourceRgb(cr, 1, 1, 1);
    cairo.paint(cr);
    DrawHeader(cr, chart, page.size.width);
    for (const ChartPages::Placed& placed : page.cells)
        DrawCell(cr, chart.cells[static_cast<size_t>(placed.cell)], chart.fluteName, placed.x, placed.y);
    const double baseline = page.size.height - ChartPages::MARGIN;
    SetColour(cairo, cr, MUTED);
    fonts.Draw(cr, chart.footer, ChartPages::MARGIN, baseline, FOOTER_SIZE, false);
    if (paged) {
        const std::string text = chart.PageText(number, count);
        fonts.Draw(cr, text, page.size.width - ChartPages::MARGIN - fonts.Width(cr, text, FOOTER_SIZE, false), baseline,
                   FOOTER_SIZE, false);
    }
}

void ChartPrinter::DrawHeader(cairo_t* cr, const ChartContent& chart, double width) const {
    const double top = ChartPages::MARGIN;
    SetColour(cairo, cr, INK);
    fonts.Draw(cr, chart.title, ChartPages::MARGIN, top + TITLE_SIZE, TITLE_SIZE, true);
    SetColour(cairo, cr, MUTED);
    fonts.Draw(cr, chart.convention, ChartPages::MARGIN, top + TITLE_SIZE + 20, CONVENTION_SIZE, false);

    // The legend, right-aligned on the convention's line: a marker and its word for each state.
    const std::string* labels[3] = {&chart.legendClosed, &chart.legendHalf, &chart.legendOpen};
    double x = width - ChartPages::MARGIN;
    const double baseline = top + TITLE_SIZE + 20;
    for (int i = 2; i >= 0; --i) {
        const double textWidth = fonts.Width(cr, *labels[i], LEGEND_SIZE, false);
        x -= textWidth;
        SetColour(cairo, cr, INK);
        fonts.Draw(cr, *labels[i], x, baseline, LEGEND_SIZE, false);
        x -= LEGEND_MARKER + 4;
        svgs.Draw(cr, MARKERS[i], x, baseline - LEGEND_MARKER + 3, LEGEND_MARKER, LEGEND_MARKER);
        x -= 14;
    }
    SetColour(cairo, cr, LINE);
    cairo.setLineWidth(cr, 1);
    cairo.moveTo(cr, ChartPages::MARGIN, top + ChartPages::HEADER_HEIGHT - 12);
    cairo.lineTo(cr, width - ChartPages::MARGIN, top + ChartPages::HEADER_HEIGHT - 12);
    cairo.stroke(cr);
}

void ChartPrinter::DrawCell(cairo_t* cr, const ChartContent::Cell& cell, const std::string& fluteName, double x,
                            double y) const {
    const double w = ChartPages::CELL_WIDTH, h = ChartPages::CELL_HEIGHT;
    SetColour(cairo, cr, LINE);
    cairo.setLineWidth(cr, 0.75);
    RoundedRectangle(cairo, cr, x + 2, y, w - 4, h, 6);
    cairo.stroke(cr);
    svgs.Draw(cr, cell.staffNoteName, x + 5, y + 2, w - 10, STAFF_HEIGHT);
    SetColour(cairo, cr, INK);
    fonts.DrawCentred(cr, cell.displayedName, x + w / 2, y + NAME_BASELINE, NAME_SIZE, true);
    SetColour(cairo, cr, MUTED);
    fonts.DrawCentred(cr, cell.variantLabel, x + w / 2, y + VARIANT_BASELINE, VARIANT_SIZE, false);
    svgs.Draw(cr, FingeringKey(fluteName, cell.holesIndexes), x + 4, y + PICTURE_TOP, w - 8, h - PICTURE_TOP - 6);
}
