#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor::term {

// What a cell is part of; the curses view turns it into colours or attributes.
enum class Role : std::uint8_t {
    Plain,      // background, frames, hints
    Panel,      // page title, status bar and field, help text: the style's panel colour
    Number,     // a number label not highlighted
    Highlight,  // the number label of the highlighted position
    Tab,        // a page number or help tab
    CurrentTab, // the page number or help tab shown
    Button,     // a button caption
    Disabled,   // a pop-up item that does nothing here
    Selected,   // the highlighted pop-up item
};

struct Cell {
    char32_t ch = U' ';
    Role role = Role::Plain;
    bool underline = false; // the accelerator
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A screen's worth of cells, drawn by the pure functions of this folder and copied to the
// terminal by the curses view. Writes outside the grid are dropped.
class Grid {
public:
    Grid(int cols, int rows);
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const Cell& at(int col, int row) const;
    void put(int col, int row, char32_t ch, Role role, bool underline = false);
    // Writes the text from (col, row) on, at most `width` cells (-1: to the end of the row).
    void text(int col, int row, std::u32string_view text, Role role, int width = -1);
    // Fills `width` cells with blanks in the role.
    void fill(int col, int row, int width, Role role);
    // The characters of one row as UTF-8, trailing blanks kept: for tests and messages.
    std::string rowText(int row) const;
    // Where the terminal's cursor goes: on what is selected, for screen readers and braille
    // displays, which follow it. Left where it is set last; (0, 0) until then.
    void setCursor(int col, int row) {
        cursor_col_ = col;
        cursor_row_ = row;
    }
    int cursorCol() const { return cursor_col_; }
    int cursorRow() const { return cursor_row_; }

private:
    int cols_;
    int rows_;
    int cursor_col_ = 0;
    int cursor_row_ = 0;
    std::vector<Cell> cells_;
};

} // namespace winkvor::term
