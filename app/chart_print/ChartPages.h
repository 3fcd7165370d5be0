#pragma once

#include <vector>

// Where the cells of a printed chart go, in points (1/72 inch) from a sheet's top left corner:
// a grid of equal cells under a header and above a footer. A note's fingerings stay together
// on one row when they fit on a row at all. Paper charts are cut into pages; an image is one
// sheet of the paper's width, as tall as the chart needs.
class ChartPages {
public:
    enum class Paper { A4, Letter };

    static constexpr double MARGIN = 36;
    static constexpr double HEADER_HEIGHT = 64;
    static constexpr double FOOTER_HEIGHT = 24;
    static constexpr double CELL_WIDTH = 64;
    static constexpr double CELL_HEIGHT = 300;
    static constexpr double ROW_GAP = 12;

    struct Size {
        double width = 0;
        double height = 0;
    };
    struct Placed {
        int cell = 0;  // index into the chart's cells
        double x = 0;  // the cell's top left corner
        double y = 0;
    };
    struct Page {
        Size size;
        std::vector<Placed> cells;
    };

    static Size PaperSize(Paper paper);

    // `groups`: the number of fingerings of each note, in chart order.
    ChartPages(const std::vector<int>& groups, Paper paper, bool paged);

    const std::vector<Page>& Pages() const { return pages; }
    int Columns() const { return columns; }

private:
    std::vector<Page> pages;
    int columns = 1;
};
