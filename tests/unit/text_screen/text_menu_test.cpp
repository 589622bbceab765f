// The text screen over the engine: keys and mouse reports as a terminal or a console sends
// them, with no terminal: which mode each sequence leaves and how it ends.

#include "engine/help_texts.h"
#include "engine/menu_engine.h"
#include "engine_files.h"
#include "text_screen/screens.h"
#include "text_screen/text_menu.h"

#include <gtest/gtest.h>

#include <vector>

namespace winkvor {
namespace {

using MenuEngineTable = test::EngineFiles;

namespace tm = term;

tm::InputEvent press(tm::Key k) {
    tm::InputEvent e;
    e.key = k;
    return e;
}
// The key stays at its default, so the event is recognised by its character alone; Alt is a flag
// on that same event, not a separate key before it.
tm::InputEvent text(char32_t c, bool alt = false) {
    tm::InputEvent e;
    e.character = c;
    e.alt = alt;
    return e;
}
// Buttons are numbered as a terminal reports them: the table below uses 0 for the left button and
// 2 for the right.
tm::InputEvent mouse(tm::MouseAction action, int button, int col, int row) {
    tm::InputEvent e;
    e.key = tm::Key::Mouse;
    e.mouse = {action, button, col, row};
    return e;
}
// A left click, press and release, on the cell.
std::vector<tm::InputEvent> clickAt(int col, int row) {
    return {mouse(tm::MouseAction::Press, 0, col, row),
            mouse(tm::MouseAction::Release, 0, col, row)};
}

// What a sequence of events leaves behind. The defaults describe an untouched main screen on page
// index 0 with no ending, so an empty {} in the table means "nothing happened", and a row names
// members only up to the last one that differs.
struct Screen {
    Ending ending = Ending::None;
    int number = 0;
    tm::Mode mode = tm::Mode::Main;
    int page = 0;
    friend bool operator==(const Screen&, const Screen&) = default;
};
// GoogleTest finds this by its name and argument type when a comparison fails; without it the
// message would show the struct as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << "ending " << static_cast<int>(s.ending) << " number " << s.number << " mode "
        << static_cast<int>(s.mode) << " page " << s.page;
}

TEST_F(MenuEngineTable, TextScreenModesAndMouse) {
    using tm::Key;
    using tm::Mode;
    namespace L = tm::layout;
    // One cell past the start of the label, so the click lands within the button for position 3.
    // Both coordinates come from the layout, so the test follows when buttons are moved.
    const int button_col = L::labelCol(3) + 1;
    const int button_row = L::buttonRow(3);
    // The size defaults to the full block and error mode to off. Since the members are filled in
    // order, a row that turns error mode on must also spell out its columns and rows.
    struct Case {
        const char* name;
        std::vector<tm::InputEvent> input;
        Screen seen;
        int cols = tm::kBlockCols;
        int rows = tm::kBlockRows;
        bool error_mode = false;
    };
    const std::vector<tm::InputEvent> click_button = clickAt(button_col, button_row);
    // The typed digit is not the chosen number: 2 gives 3 here, and Alt+W gives 2. A fresh small
    // menu has no item highlighted, hence the Down before Enter, and running the style item
    // returns to the main screen. Column 2 * kTabWidth + 1 falls in the third tab, page index 2.
    // The sizes 79 by 24 and 80 by 23 each miss the needed block by a single cell in one
    // direction; there and in error mode Esc still ends the menu.
    const Case cases[] = {
        {"digit 2 chooses position 3", {text(U'2')}, {Ending::Choose, 3}},
        {"? opens the help", {text(U'?')}, {Ending::None, 0, Mode::Help}},
        {"F1 opens the help", {press(Key::F1)}, {Ending::None, 0, Mode::Help}},
        {"Esc closes the help", {press(Key::F1), press(Key::Escape)}, {}},
        {"keys in the help do not choose",
         {press(Key::F1), text(U'3'), press(Key::Down)},
         {Ending::None, 0, Mode::Help}},
        {"Esc leaves", {press(Key::Escape)}, {Ending::Close}},
        {"Alt and a letter chooses", {text(U'w', true)}, {Ending::Choose, 2}},
        {"Alt and a digit does nothing", {text(U'3', true)}, {}},
        {"F2 opens the small menu", {press(Key::F2)}, {Ending::None, 0, Mode::Popup}},
        {"Enter with no item does nothing",
         {press(Key::F2), press(Key::Enter)},
         {Ending::None, 0, Mode::Popup}},
        {"Down, Enter runs the style item",
         {press(Key::F2), press(Key::Down), press(Key::Enter)},
         {}},
        {"Esc closes the small menu", {press(Key::F2), press(Key::Escape)}, {}},
        {"a click on a button chooses", click_button, {Ending::Choose, 3}},
        {"press on one button, release on another",
         {mouse(tm::MouseAction::Press, 0, button_col, button_row),
          mouse(tm::MouseAction::Release, 0, button_col, L::buttonRow(4))},
         {}},
        {"a click on the page tab",
         clickAt(2 * L::kTabWidth + 1, L::kTabsRow),
         {Ending::None, 0, Mode::Main, 2}},
        {"a click on the next button",
         clickAt(L::kNextCol + 2, L::kButtonsRow),
         {Ending::None, 0, Mode::Main, 1}},
        {"a click on the close button", clickAt(L::kCloseCol + 2, L::kButtonsRow), {Ending::Close}},
        {"a click on ?", clickAt(L::kHelpCol + 1, L::kButtonsRow), {Ending::None, 0, Mode::Help}},
        {"the right button opens the small menu",
         {mouse(tm::MouseAction::Press, 2, 10, 10)},
         {Ending::None, 0, Mode::Popup}},
        {"too small: a digit does nothing", {text(U'3'), press(Key::F1)}, {}, 79, 24},
        {"too small: Esc leaves", {press(Key::Escape)}, {Ending::Close}, 80, 23},
        {"error mode: Esc leaves", {press(Key::Escape)}, {Ending::Close}, 80, 24, true},
        {"error mode: no small menu", {press(Key::F2)}, {}, 80, 24, true},
        {"error mode: a digit does nothing", {text(U'3')}, {}, 80, 24, true},
    };
    for (const Case& c : cases) {
        // Each row gets its own engine and screen, so a page turned or a style changed by one row
        // cannot affect the next.
        MenuEngine engine = started({}, c.error_mode);
        tm::TextMenu screen(engine, true);
        screen.resize(c.cols, c.rows);
        MenuUpdate last;
        for (const tm::InputEvent& e : c.input) {
            // Overwritten by each event: ending and number come from the last event's update,
            // while mode and page are read afterwards and reflect the whole sequence.
            last = screen.input(e);
        }
        // The outer parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(
            (Screen{last.ending, last.number(), screen.mode(), engine.navigation().page_index}),
            c.seen)
            << c.name;
    }
}

TEST_F(MenuEngineTable, TextScreenHelpTurnsAndScrollsWithinItsPages) {
    MenuEngine engine = started();
    tm::TextMenu screen(engine, true);
    screen.input(press(tm::Key::F1));
    screen.input(press(tm::Key::BackTab));
    EXPECT_EQ(engine.helpPage(), kHelpPageCount - 1); // wraps to the last page
    screen.input(press(tm::Key::Tab));
    EXPECT_EQ(engine.helpPage(), 0);
    // End reaches the largest scroll offset of page 0, and Down from there must stay on it; Home
    // and Up check the same at offset 0.
    screen.input(press(tm::Key::End));
    EXPECT_EQ(screen.helpScroll(), tm::maxHelpScroll(0, true));
    screen.input(press(tm::Key::Down));
    EXPECT_EQ(screen.helpScroll(), tm::maxHelpScroll(0, true));
    screen.input(press(tm::Key::Home));
    screen.input(press(tm::Key::Up));
    EXPECT_EQ(screen.helpScroll(), 0);
    screen.input(press(tm::Key::Enter));
    EXPECT_EQ(screen.mode(), tm::Mode::Main);
    // Tab, Down and the other keys went to the help alone: back on the main screen the highlight
    // is still on the engine's selection.
    EXPECT_EQ(engine.highlighted(), engine.navigation().selection);
}

} // namespace
} // namespace winkvor
