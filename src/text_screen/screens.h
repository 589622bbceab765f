#pragma once

#include "engine/keys.h"
#include "engine/navigation.h"
#include "menu/menu_model.h"
#include "text_screen/text_grid.h"

#include <string>
#include <vector>

namespace winkvor::term {

// Everything is laid out in a block of 80 x 24 cells, centred on a larger screen.
constexpr int kBlockCols = 80;
constexpr int kBlockRows = 24;

struct Origin {
    int col = 0;
    int row = 0;
};
Origin blockOrigin(int cols, int rows);
bool tooSmall(int cols, int rows);

// Rows and columns inside the block.
namespace layout {
constexpr int kTabsRow = 0; // "[01] 02  03 ..."; a page number takes 4 cells
constexpr int kTabWidth = 4;
constexpr int kTitleRow = 2; // the page title, centred on the panel colour
// Position k's number label ("0".."9", three cells) and its 36-cell label.
constexpr int buttonRow(int k) {
    return 5 + 2 * ((k - 1) % 5);
}
constexpr int numberCol(int k) {
    return k <= 5 ? 0 : 40;
}
constexpr int labelCol(int k) {
    return numberCol(k) + 4;
}
constexpr int kLabelWidth = 36;
constexpr int kErrorRow = 16;   // error mode: the wide error button, then the cause
constexpr int kButtonsRow = 21; // "[?]  [<----]  [>ESC<]  [---->]  [O]"
constexpr int kStatusRow = 22;  // the status bar with the status field at its right end
constexpr int kHintRow = 23;    // the keys, in a word each
constexpr int kHelpCol = 0;     // "[?]"
constexpr int kPreviousCol = 6; // "[<----]"
constexpr int kCloseCol = 15;   // "[>ESC<]"
constexpr int kNextCol = 24;    // "[---->]"
constexpr int kMenuCol = 33;    // "[O]"
} // namespace layout

// What the main menu shows; TextMenu fills it from the engine.
struct MainMenuView {
    const MenuModel* menu = nullptr;
    Navigation nav;
    int highlighted = 0;       // the shown position 0..10
    std::string error_caption; // UTF-8; not empty in error mode
    std::string cause;         // error mode: why, as on stderr
    bool unicode = true;       // the terminal shows any character
};

void drawMainMenu(Grid& grid, const MainMenuView& view);
// The request to enlarge a terminal below 80 x 24.
void drawTooSmall(Grid& grid, bool unicode);

enum class Target { None, Page, Button, Help, Previous, Close, Next, Menu };
struct Hit {
    Target target = Target::None;
    int index = 0; // the page index for Page, the position 1..10 for Button
    friend bool operator==(const Hit&, const Hit&) = default;
};
// What a mouse click at (col, row) of a screen of that size hits.
Hit hitMainMenu(int cols, int rows, bool error_mode, int col, int row);

// The help: six pages, a scrollable text area.
namespace help_layout {
constexpr int kTabsRow = 1;
constexpr int kTextTop = 3;
constexpr int kTextRows = 17;
constexpr int kTextCol = 2;
constexpr int kTextWidth = 75;
constexpr int kOkRow = 21;
constexpr int kOkCol = 37; // "[ OK ]"
} // namespace help_layout

struct HelpView {
    int page = 0;   // 0..5
    int scroll = 0; // first text line shown
    bool unicode = true;
};
// The lines of a help page, wrapped to the text area.
std::vector<std::u32string> helpLines(int page, bool unicode);
int maxHelpScroll(int page, bool unicode);
void drawHelp(Grid& grid, const HelpView& view);
// The help tab under (col, row), -1 for none; whether (col, row) is the OK button.
int hitHelpTab(int cols, int rows, bool unicode, int col, int row);
bool hitHelpOk(int cols, int rows, int col, int row);

// The pop-up menu: "Toggle Style", a separator, "Immer im Vordergrund" (kept, not applied: a
// terminal has no windows to stay above).
struct PopupView {
    int highlighted = -1; // -1 none, 0 "Toggle Style", 1 "Immer im Vordergrund"
    bool on_top = false;
    bool unicode = true;
    int anchor_col = 0; // block cell where the menu's top left corner goes
    int anchor_row = 0;
};
void drawPopup(Grid& grid, const PopupView& view);
// The item at (col, row): 0, 1, or -1 outside the items.
int hitPopup(int cols, int rows, const PopupView& view, int col, int row);
// Up and Down as in the window's pop-up: from none, Down highlights the first item and Up the
// last; both wrap around.
int popupMove(int highlighted, Key key);

} // namespace winkvor::term
