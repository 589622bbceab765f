/*
 * Keeps a screen of cells in one vector, row after row, so that a cell lies at row * cols_ + col.
 * Text and blanks are written through the single-cell method, whose bounds check clips whatever
 * runs over an edge.
 */
#include "text_screen/text_grid.h"

#include "menu/codepage.h"

#include <algorithm>

namespace winkvor::term {

namespace {
// Lives as long as the program, so at() can return a reference to it for a position outside the
// grid.
const Cell kOutside{};
}

// Negative sizes become 0 before the casts, which would turn them into huge counts. cells_ must
// stay declared after cols_ and rows_, whose clamped values it uses.
Grid::Grid(int cols, int rows)
    : cols_(std::max(cols, 0)), rows_(std::max(rows, 0)),
      cells_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_)) {}

const Cell& Grid::at(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) {
        return kOutside;
    }
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                  static_cast<std::size_t>(col)];
}

void Grid::put(int col, int row, char32_t ch, Role role, bool underline) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) {
        return;
    }
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col)] = Cell{ch, role, underline};
}

void Grid::text(int col, int row, std::u32string_view text, Role role, int width) {
    const int n =
        width < 0 ? static_cast<int>(text.size()) : std::min(width, static_cast<int>(text.size()));
    for (int i = 0; i < n; ++i) {
        put(col + i, row, text[static_cast<std::size_t>(i)], role);
    }
}

void Grid::fill(int col, int row, int width, Role role) {
    for (int i = 0; i < width; ++i) {
        put(col + i, row, U' ', role);
    }
}

std::string Grid::rowText(int row) const {
    std::string line;
    for (int col = 0; col < cols_; ++col) {
        line += codePointToUtf8(at(col, row).ch);
    }
    return line;
}

} // namespace winkvor::term
