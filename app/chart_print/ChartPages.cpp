#include "app/chart_print/ChartPages.h"

#include <algorithm>
#include <cmath>

ChartPages::Size ChartPages::PaperSize(Paper paper) {
    // ISO 216 A4 is 210 x 297 mm; US Letter 8.5 x 11 in.
    return paper == Paper::A4 ? Size{595.28, 841.89} : Size{612, 792};
}

ChartPages::ChartPages(const std::vector<int>& groups, Paper paper, bool paged) {
    const Size sheet = PaperSize(paper);
    const double gridWidth = sheet.width - 2 * MARGIN;
    const double gridTop = MARGIN + HEADER_HEIGHT;
    const double gridHeight = sheet.height - gridTop - MARGIN - FOOTER_HEIGHT;
    columns = std::max(1, static_cast<int>(gridWidth / CELL_WIDTH));
    const int rowsPerPage = paged ? std::max(1, static_cast<int>((gridHeight + ROW_GAP) / (CELL_HEIGHT + ROW_GAP))) : 0;
    // Centre the grid across the sheet.
    const double left = (sheet.width - columns * CELL_WIDTH) / 2;

    std::vector<std::vector<int>> rows(1);
    int cell = 0, column = 0;
    for (int count : groups) {
        if (column > 0 && column + count > columns && count <= columns) rows.emplace_back(), column = 0;
        for (int i = 0; i < count; ++i, ++cell) {
            if (column == columns) rows.emplace_back(), column = 0;
            rows.back().push_back(cell);
            ++column;
        }
    }
    const int perPage = paged ? rowsPerPage : static_cast<int>(rows.size());
    for (size_t first = 0; first < rows.size(); first += static_cast<size_t>(perPage)) {
        Page page;
        const size_t last = std::min(rows.size(), first + static_cast<size_t>(perPage));
        page.size = sheet;
        if (!paged)
            page.size.height = gridTop + static_cast<double>(last - first) * (CELL_HEIGHT + ROW_GAP) - ROW_GAP +
                               MARGIN + FOOTER_HEIGHT;
        for (size_t r = first; r < last; ++r) {
            const double y = gridTop + static_cast<double>(r - first) * (CELL_HEIGHT + ROW_GAP);
            for (size_t c = 0; c < rows[r].size(); ++c)
                page.cells.push_back({rows[r][c], left + static_cast<double>(c) * CELL_WIDTH, y});
        }
        pages.push_back(std::move(page));
    }
}
