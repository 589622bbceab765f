/*
 * Draws the text-mode menu, its help and its pop-up into a Grid, and maps a screen cell back to
 * the tab, button or item shown there. Drawing and hit testing both start from blockOrigin() and
 * share layout constants, tab columns and the button table, so picture and click areas move
 * together. Nothing is kept between calls: page, highlight, scroll and character set come in as
 * arguments, and a hit test must get the values the drawing used. Text is decoded before it is
 * wrapped or centred, because a string's size is taken as its width in cells.
 */
#include "text_screen/screens.h"

#include "engine/help_texts.h"
#include "engine/main_window_logic.h"
#include "text/translate.h"
#include "text_screen/terminal_text.h"

#include <algorithm>

namespace winkvor::term {

namespace {

// Both borders count, so 41 cells are left for an item.
constexpr int kPopupWidth = 43;
// Border, first item, separator, second item, border: drawPopup() and hitPopup() rely on the items
// being at rows 1 and 3.
constexpr int kPopupHeight = 5;

// Callers take size() of the result as its width on screen, so measure the converted string, never
// the UTF-8 bytes: "ä" is two bytes but one cell.
std::u32string u32(std::string_view utf8, bool unicode) {
    return forTerminal(decodeUtf8(utf8), unicode);
}

char32_t lineChar(bool unicode) {
    return unicode ? U'\u2500' : U'-';
}

void rule(Grid& grid, Origin o, int row, bool unicode) {
    for (int c = 0; c < kBlockCols; ++c) {
        grid.put(o.col + c, o.row + row, lineChar(unicode), Role::Plain);
    }
}

// A caption with its accelerator underlined, cut to `width` cells.
void caption(Grid& grid, int col, int row, const ShownCaption& shown, Role role, int width) {
    const int n = std::min(width, static_cast<int>(shown.text.size()));
    // An accelerator index outside the drawn part matches no i, so a caption without one, or one
    // cut before it, simply has no underline.
    for (int i = 0; i < n; ++i) {
        grid.put(col + i, row, shown.text[static_cast<std::size_t>(i)], role,
                 i == shown.accelerator);
    }
}

// One line of text as terminal lines of at most `width` cells: words wrap, a longer word is cut.
void wrapLine(std::u32string_view paragraph, std::size_t width,
              std::vector<std::u32string>& lines) {
    // The test comes last so that an empty paragraph still gives one empty line; wrap() needs that
    // to keep blank lines. `width` must be at least 1, since a cut of 0 would never shorten the
    // paragraph.
    do {
        if (paragraph.size() <= width) {
            lines.emplace_back(paragraph);
            break;
        }
        // The search includes index `width` itself, so a word that ends exactly at the edge stays
        // whole: "abcde fg" at width 5 finds the blank at 5 and gives "abcde" and "fg".
        std::size_t cut = paragraph.rfind(U' ', width);
        // A blank at index 0 is no use as a break, as it would give an empty line; the text is cut
        // at the full width instead.
        if (cut == std::u32string_view::npos || cut == 0) {
            cut = width;
        }
        lines.emplace_back(paragraph.substr(0, cut));
        paragraph.remove_prefix(cut);
        // The blanks at the break are dropped so that the next line starts with a word. If only
        // blanks were left, the loop ends without adding an empty line.
        while (!paragraph.empty() && paragraph.front() == U' ') {
            paragraph.remove_prefix(1);
        }
    } while (!paragraph.empty());
}

// A key table's row "key<TAB>meaning": the meaning starts at kHelpTabColumn (one blank after a
// longer key) and wraps under itself. False when the row has no tab or no room for that.
bool wrapTableRow(std::u32string_view line, std::size_t width, bool unicode,
                  std::vector<std::u32string>& lines) {
    const std::size_t tab = line.find(U'\t');
    // Both refusals come before anything is added to `lines`, so wrap() can lay out the same row
    // as ordinary text.
    if (tab == std::u32string_view::npos) {
        return false;
    }
    std::u32string key = forTerminal(line.substr(0, tab), unicode);
    const std::u32string meaning = forTerminal(line.substr(tab + 1), unicode);
    // The larger value wins: a key of kHelpTabColumn cells or more pushes its own meaning to the
    // right, and the other rows keep the common column.
    const std::size_t indent = std::max<std::size_t>(kHelpTabColumn, key.size() + 1);
    // Keeps width - indent at 1 or more, as wrapLine() requires.
    if (indent >= width) {
        return false;
    }
    std::vector<std::u32string> parts;
    wrapLine(meaning, width - indent, parts);
    key.resize(indent, U' ');
    // There is at least one part even for an empty meaning, so the key is shown in any case.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        lines.push_back((i == 0 ? key : std::u32string(indent, U' ')) + parts[i]);
    }
    return true;
}

// The width of a list item's mark, "- " or "1. ", under whose end the item's text wraps; 0 for
// any other line.
std::size_t listMarkWidth(std::u32string_view line) {
    if (line.starts_with(U"- ")) {
        return 2;
    }
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= U'0' && line[digits] <= U'9') {
        ++digits;
    }
    // The mark counts the digits, the dot and the blank: "12. Text" gives 4. "1.5 cm" has no blank
    // after the dot and "2024" no dot, so both give 0.
    return digits > 0 && line.substr(digits).starts_with(U". ") ? digits + 2 : 0;
}

// A line of text as terminal lines; a list item's text wraps under itself.
void wrapTextLine(std::u32string_view line, std::size_t width, std::vector<std::u32string>& lines) {
    const std::size_t mark = listMarkWidth(line);
    // A mark that takes half the width or more would leave too narrow a column, so such a line
    // wraps from the left edge. The test also keeps width - mark above 0.
    if (mark == 0 || mark >= width / 2) {
        wrapLine(line, width, lines);
        return;
    }
    std::vector<std::u32string> parts;
    // With "1. " and a width of 75 the text wraps at 72 cells, and the lines after the first begin
    // with three blanks.
    wrapLine(line.substr(mark), width - mark, parts);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        lines.push_back(
            (i == 0 ? std::u32string(line.substr(0, mark)) : std::u32string(mark, U' ')) +
            parts[i]);
    }
}

// UTF-8 text as terminal lines: each line break starts a line, words wrap into lines of at
// most `width` cells, and a longer word is cut.
std::vector<std::u32string> wrap(std::string_view utf8, int width, bool unicode) {
    const std::u32string decoded = decodeUtf8(utf8);
    const std::u32string_view text = decoded;
    std::vector<std::u32string> lines;
    const auto w = static_cast<std::size_t>(width);
    std::size_t start = 0;
    // `<=` lets an empty text, or the empty piece after a final line break, through once: "a\n"
    // gives "a" and an empty line. The break at the end of the text stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) {
            end = text.size();
        }
        std::u32string_view line = text.substr(start, end - start);
        // Lines may end in CR LF; the CR would otherwise count as a cell and be drawn.
        if (!line.empty() && line.back() == U'\r') {
            line.remove_suffix(1);
        }
        // The row is passed unconverted, because wrapTableRow() has to find the tab first and
        // converts key and meaning separately.
        if (!wrapTableRow(line, w, unicode, lines)) {
            wrapTextLine(forTerminal(line, unicode), w, lines);
        }
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// A button of the bottom row, with its column inside the block. drawBottom() and hitMainMenu()
// both read the table, and the length of `text` is also the width of the click area.
struct BottomButton {
    int col;
    const char32_t* text;
    Target target;
};
constexpr BottomButton kBottomButtons[] = {
    {layout::kHelpCol, U"[?]", Target::Help},
    {layout::kPreviousCol, U"[<----]", Target::Previous},
    {layout::kCloseCol, U"[>ESC<]", Target::Close},
    {layout::kNextCol, U"[---->]", Target::Next},
    {layout::kMenuCol, U"[O]", Target::Menu},
};

// Where the error button's text goes: two rows from kErrorRow.
std::vector<std::u32string> errorLines(const MainMenuView& view) {
    return wrap(view.error_caption, kBlockCols, view.unicode);
}

// A tab is four cells: mark, two-digit number, mark. The closing mark has a fixed place at col +
// 3, so a longer page number would be overwritten.
void drawTabs(Grid& grid, Origin o, int page_index) {
    for (int i = 0; i < kPageCount; ++i) {
        const bool current = i == page_index;
        const std::u32string number = decodeUtf8(pageCaption(i));
        const int col = o.col + i * layout::kTabWidth;
        const Role role = current ? Role::CurrentTab : Role::Tab;
        grid.put(col, o.row + layout::kTabsRow, current ? U'[' : U' ', role);
        grid.text(col + 1, o.row + layout::kTabsRow, number, role);
        grid.put(col + 3, o.row + layout::kTabsRow, current ? U']' : U' ', role);
    }
}

// Positions count from 1 but are labelled from 0: position 1 shows "0" and position 10 shows "9".
// With `highlighted` 0 no position is lit and the cursor is not set here.
void drawButtons(Grid& grid, Origin o, const MainMenuView& view) {
    for (int k = 1; k <= kPositionsPerPage; ++k) {
        const int row = o.row + layout::buttonRow(k);
        const bool lit = k == view.highlighted;
        const Role number_role = lit ? Role::Highlight : Role::Number;
        const int col = o.col + layout::numberCol(k);
        grid.put(col, row, lit ? U'>' : U' ', number_role);
        // One digit only, so this holds for at most ten positions a page.
        grid.put(col + 1, row, static_cast<char32_t>(U'0' + static_cast<unsigned>(k - 1)),
                 number_role);
        grid.put(col + 2, row, lit ? U'<' : U' ', number_role);
        if (lit) {
            grid.setCursor(col + 1, row);
        }
        // The full label width is coloured first, so a short or missing label still looks like a
        // button.
        grid.fill(o.col + layout::labelCol(k), row, layout::kLabelWidth, Role::Button);
        if (view.menu != nullptr) {
            // Menu labels are in code page 1252, unlike the UTF-8 texts of the program, and so
            // take their own way to the screen.
            const ShownCaption label = fittedCaption(
                shownCaption(fromCp1252(view.menu->buttonLabel(view.nav.page_index, k).view()),
                             view.unicode),
                layout::kLabelWidth);
            caption(grid, o.col + layout::labelCol(k), row, label, Role::Button,
                    layout::kLabelWidth);
        }
    }
}

void drawBottom(Grid& grid, Origin o, const MainMenuView& view) {
    const bool error_mode = !view.error_caption.empty();
    if (error_mode) {
        const auto lines = errorLines(view);
        int row = o.row + layout::kErrorRow;
        for (const auto& line : lines) {
            grid.text(o.col, row++, line, Role::Button);
        }
        for (const auto& line : wrap(view.cause, kBlockCols, view.unicode)) {
            // `row` is already the row after the caption, and the increment before use leaves that
            // one blank: a one-line caption at row 16 puts the cause at row 18.
            grid.text(o.col, ++row, line, Role::Plain);
        }
    } else {
        for (const BottomButton& b : kBottomButtons) {
            grid.text(o.col + b.col, o.row + layout::kButtonsRow, b.text, Role::Button);
        }
    }
    grid.fill(o.col, o.row + layout::kStatusRow, kBlockCols, Role::Panel);
    const std::u32string status = decodeUtf8(statusText(view.nav, view.highlighted));
    grid.text(o.col, o.row + layout::kStatusRow, U" Errorlevel", Role::Panel);
    // Right-aligned by its own length: a status of 10 cells starts at block column 70.
    grid.text(o.col + kBlockCols - static_cast<int>(status.size()), o.row + layout::kStatusRow,
              status, Role::Panel);
    const std::u32string hint =
        error_mode ? u32(tr("F1 Hilfe   Esc Ende"), view.unicode)
                   : u32(tr("0..9 Enter wählen   Pfeile   Bild↑ Bild↓ Seite   F1 Hilfe   F2 "
                            "Menü   Esc Ende"),
                         view.unicode);
    grid.text(o.col, o.row + layout::kHintRow, hint, Role::Plain, kBlockCols);
}

} // namespace

// On a screen of 100 x 30 the block starts at (10, 3). On one smaller than the block the origin
// stays at 0 instead of turning negative.
Origin blockOrigin(int cols, int rows) {
    return {std::max(0, (cols - kBlockCols) / 2), std::max(0, (rows - kBlockRows) / 2)};
}

// One short side is enough; exactly 80 x 24 is still large enough.
bool tooSmall(int cols, int rows) {
    return cols < kBlockCols || rows < kBlockRows;
}

// Without a menu the frame is drawn all the same, with an empty title bar and blank labels.
void drawMainMenu(Grid& grid, const MainMenuView& view) {
    const Origin o = blockOrigin(grid.cols(), grid.rows());
    drawTabs(grid, o, view.nav.page_index);
    rule(grid, o, layout::kTabsRow + 1, view.unicode);
    grid.fill(o.col, o.row + layout::kTitleRow, kBlockCols, Role::Panel);
    if (view.menu != nullptr) {
        const ShownCaption title = shownCaption(
            fromCp1252(view.menu->pageTitle(view.nav.page_index).view()), view.unicode);
        const int width = static_cast<int>(title.text.size());
        // A title of 20 cells starts at column 30; one wider than the block starts at 0 and is cut
        // by caption().
        caption(grid, o.col + std::max(0, (kBlockCols - width) / 2), o.row + layout::kTitleRow,
                title, Role::Panel, kBlockCols);
    }
    drawButtons(grid, o, view);
    // Must come before drawBottom(): in error mode the third line of a cause that starts at row 18
    // falls on this rule's row 20 and has to be written over it.
    rule(grid, o, layout::kButtonsRow - 1, view.unicode);
    drawBottom(grid, o, view);
}

void drawTooSmall(Grid& grid, bool unicode) {
    const std::u32string lines[] = {
        u32(tr("Bitte das Terminal vergrößern:"), unicode),
        u32(tr("mindestens 80 x 24 Zeichen."), unicode),
    };
    // Centred on the whole grid and not on the block, which does not fit here.
    const int top = std::max(0, grid.rows() / 2 - 1);
    for (int i = 0; i < 2; ++i) {
        const int width = static_cast<int>(lines[i].size());
        grid.text(std::max(0, (grid.cols() - width) / 2), top + i, lines[i], Role::Plain);
    }
}

// Tests areas in screen order and returns the first hit; a default Hit means nothing was there.
// Keep it in step with drawMainMenu().
Hit hitMainMenu(int cols, int rows, bool error_mode, int col, int row) {
    if (tooSmall(cols, rows)) {
        return {};
    }
    const Origin o = blockOrigin(cols, rows);
    const int c = col - o.col;
    const int r = row - o.row;
    if (c < 0 || c >= kBlockCols) {
        return {};
    }
    if (r == layout::kTabsRow) {
        // Integer division by the tab width: columns 8 to 11 give page index 2.
        return {Target::Page, c / layout::kTabWidth};
    }
    for (int k = 1; k <= kPositionsPerPage; ++k) {
        // The area runs from the number to the end of the label, including the blank cell between
        // them: columns 0 to 39 for positions 1 to 5, 40 to 79 for the rest. The rows between
        // buttons hit nothing.
        if (r == layout::buttonRow(k) && c >= layout::numberCol(k) &&
            c < layout::labelCol(k) + layout::kLabelWidth) {
            return {Target::Button, k};
        }
    }
    // Comes after the position loop, so the menu's positions can still be clicked in error mode,
    // but before the bottom buttons, which are not drawn then.
    if (error_mode) {
        // The wide error button opens the help, as "?" does.
        if (r == layout::kErrorRow || r == layout::kErrorRow + 1) {
            return {Target::Help};
        }
        return {};
    }
    if (r == layout::kButtonsRow) {
        for (const BottomButton& b : kBottomButtons) {
            const int width = static_cast<int>(std::u32string_view(b.text).size());
            // "[<----]" at column 6 is hit from 6 to 12; the gaps between buttons give no target.
            if (c >= b.col && c < b.col + width) {
                return {b.target};
            }
        }
    }
    return {};
}

// The page's text, then, as the window shows them beside every page, the maker's lines.
std::vector<std::u32string> helpLines(int page, bool unicode) {
    std::vector<std::u32string> lines =
        wrap(helpPageText(page, winkvor::HelpPlace::TextScreen), help_layout::kTextWidth, unicode);
    if (lines.empty()) {
        return lines;
    }
    lines.emplace_back();
    for (const std::string& line : helpMakerLines()) {
        // These lines are added as they are, without wrapping, so each has to fit the text area by
        // itself.
        lines.push_back(u32(line, unicode));
    }
    return lines;
}

// The largest first line that still fills the area: 40 lines in 17 rows give 23. A page that fits
// gives 0. The page is wrapped again on each call, as its length depends on language and character
// set.
int maxHelpScroll(int page, bool unicode) {
    return std::max(0, static_cast<int>(helpLines(page, unicode).size()) - help_layout::kTextRows);
}

namespace {
// The help tabs' columns: "[Info] Navigation  ...", each caption with a cell either side.
std::vector<int> helpTabCols(bool unicode) {
    std::vector<int> cols;
    int col = 1;
    for (int i = 0; i < kHelpPageCount; ++i) {
        cols.push_back(col);
        // Two cells for the brackets and one as a gap: "Info" at column 1 takes 1 to 6, and the
        // next tab starts at 8.
        col += static_cast<int>(u32(helpTabCaption(i), unicode).size()) + 3;
    }
    // One entry more than there are tabs, so that hitHelpTab() can read the column after the last
    // one too.
    cols.push_back(col);
    return cols;
}
} // namespace

void drawHelp(Grid& grid, const HelpView& view) {
    const Origin o = blockOrigin(grid.cols(), grid.rows());
    const std::u32string title = u32(tr("Programm - Manager - Hilfe"), view.unicode);
    grid.text(o.col + (kBlockCols - static_cast<int>(title.size())) / 2, o.row, title, Role::Plain);
    const std::vector<int> tab_cols = helpTabCols(view.unicode);
    for (int i = 0; i < kHelpPageCount; ++i) {
        const bool current = i == view.page;
        const Role role = current ? Role::CurrentTab : Role::Tab;
        const int col = o.col + tab_cols[static_cast<std::size_t>(i)];
        const int row = o.row + help_layout::kTabsRow;
        const std::u32string name = u32(helpTabCaption(i), view.unicode);
        grid.put(col, row, current ? U'[' : U' ', role);
        grid.text(col + 1, row, name, role);
        grid.put(col + 1 + static_cast<int>(name.size()), row, current ? U']' : U' ', role);
        if (current) {
            grid.setCursor(col + 1, row);
        }
    }
    rule(grid, o, help_layout::kTabsRow + 1, view.unicode);
    const auto lines = helpLines(view.page, view.unicode);
    for (int i = 0; i < help_layout::kTextRows; ++i) {
        const int row = o.row + help_layout::kTextTop + i;
        // Each text row is filled even past the end of the page, so a short page still shows the
        // whole panel.
        grid.fill(o.col + 1, row, kBlockCols - 2, Role::Panel);
        const auto index = static_cast<std::size_t>(view.scroll + i);
        if (index < lines.size()) {
            grid.text(o.col + help_layout::kTextCol, row, lines[index], Role::Panel);
        }
    }
    // The last panel column, 78, lies to the right of the text, which ends at 76, so the scroll
    // marks cover no letters.
    const int scroll_col = o.col + kBlockCols - 2;
    if (view.scroll > 0) {
        grid.put(scroll_col, o.row + help_layout::kTextTop, view.unicode ? U'\u25B2' : U'^',
                 Role::Panel);
    }
    // Uses the same limit as scrolling does, so the lower mark disappears exactly when the last
    // line is in view.
    if (view.scroll < maxHelpScroll(view.page, view.unicode)) {
        grid.put(scroll_col, o.row + help_layout::kTextTop + help_layout::kTextRows - 1,
                 view.unicode ? U'\u25BC' : U'v', Role::Panel);
    }
    grid.text(o.col + help_layout::kOkCol, o.row + help_layout::kOkRow, U"[ OK ]", Role::Button);
    grid.text(o.col, o.row + kBlockRows - 1,
              u32(tr("← → Seite   ↑ ↓ Bild↑ Bild↓ Pos1 Ende blättern   Esc Enter schließen"),
                  view.unicode),
              Role::Plain, kBlockCols);
}

// `unicode` must be the value given to drawHelp(), since the converted captions decide where the
// tabs are.
int hitHelpTab(int cols, int rows, bool unicode, int col, int row) {
    const Origin o = blockOrigin(cols, rows);
    if (tooSmall(cols, rows) || row - o.row != help_layout::kTabsRow) {
        return -1;
    }
    const std::vector<int> tab_cols = helpTabCols(unicode);
    const int c = col - o.col;
    for (int i = 0; i < kHelpPageCount; ++i) {
        // The last cell before the next tab is the gap and belongs to neither.
        if (c >= tab_cols[static_cast<std::size_t>(i)] &&
            c < tab_cols[static_cast<std::size_t>(i) + 1] - 1) {
            return i;
        }
    }
    return -1;
}

// The 6 is the length of "[ OK ]" in drawHelp(); the two have to change together.
bool hitHelpOk(int cols, int rows, int col, int row) {
    const Origin o = blockOrigin(cols, rows);
    return !tooSmall(cols, rows) && row - o.row == help_layout::kOkRow &&
           col - o.col >= help_layout::kOkCol && col - o.col < help_layout::kOkCol + 6;
}

namespace {
// Moves the anchor so that the whole menu stays inside the block: at most column 37 and row 19, so
// an anchor at column 50 becomes 37. Drawing and hit testing share it and agree on a moved menu.
Origin popupCorner(int cols, int rows, const PopupView& view) {
    const Origin o = blockOrigin(cols, rows);
    const int col = std::clamp(view.anchor_col, 0, kBlockCols - kPopupWidth);
    const int row = std::clamp(view.anchor_row, 0, kBlockRows - kPopupHeight);
    return {o.col + col, o.row + row};
}
} // namespace

void drawPopup(Grid& grid, const PopupView& view) {
    const Origin p = popupCorner(grid.cols(), grid.rows(), view);
    const char32_t h = view.unicode ? U'\u2500' : U'-';
    const char32_t v = view.unicode ? U'\u2502' : U'|';
    for (int r = 0; r < kPopupHeight; ++r) {
        // Row 2 is the separator; its ends join the sides as tees where rows 0 and 4 have corners.
        const bool border = r == 0 || r == kPopupHeight - 1 || r == 2;
        for (int c = 0; c < kPopupWidth; ++c) {
            const bool side = c == 0 || c == kPopupWidth - 1;
            char32_t ch = U' ';
            if (border && side) {
                ch = view.unicode ? (r == 0   ? (c == 0 ? U'\u250C' : U'\u2510')
                                     : r == 2 ? (c == 0 ? U'\u251C' : U'\u2524')
                                              : (c == 0 ? U'\u2514' : U'\u2518'))
                                  : U'+';
            } else if (border) {
                ch = h;
            } else if (side) {
                ch = v;
            }
            grid.put(p.col + c, p.row + r, ch, Role::Plain);
        }
    }
    // One cell in each case, so the caption does not shift when the option is switched.
    const std::u32string check = view.on_top ? (view.unicode ? U"\u2713" : U"x") : U" ";
    const std::u32string items[2] = {
        U"  " + u32(tr("Toggle Style"), view.unicode),
        U" " + check + U" " + u32(tr("Immer im Vordergrund (nur im Fenster)"), view.unicode),
    };
    const int item_rows[2] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        // The highlight is tested first, so the second item looks disabled only while it is not
        // selected.
        const Role role = view.highlighted == i ? Role::Selected
                          : i == 1              ? Role::Disabled
                                                : Role::Plain;
        grid.fill(p.col + 1, p.row + item_rows[i], kPopupWidth - 2, role);
        grid.text(p.col + 1, p.row + item_rows[i], items[i], role, kPopupWidth - 2);
    }
    // On the highlighted item, or on the first before one is.
    grid.setCursor(p.col + 1, p.row + item_rows[view.highlighted == 1 ? 1 : 0]);
}

int hitPopup(int cols, int rows, const PopupView& view, int col, int row) {
    const Origin p = popupCorner(cols, rows, view);
    // The side borders belong to no item; between them the whole row counts, blanks included.
    if (col <= p.col || col >= p.col + kPopupWidth - 1) {
        return -1;
    }
    if (row == p.row + 1) {
        return 0;
    }
    return row == p.row + 3 ? 1 : -1;
}

// With two items one comparison covers both moving and wrapping: Down leads to 1 only from 0, Up
// to 0 only from 1. Other keys leave the highlight as it is.
int popupMove(int highlighted, Key key) {
    if (key == Key::Down) {
        return highlighted == 0 ? 1 : 0;
    }
    if (key == Key::Up) {
        return highlighted == 1 ? 0 : 1;
    }
    return highlighted;
}

} // namespace winkvor::term
