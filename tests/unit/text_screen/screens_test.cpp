/*
 * Draws the text screens into a grid of cells and checks characters, roles, cursor and click
 * targets, with no terminal involved. The main menu, the help and the pop-up each have drawing
 * functions and matching hit functions, and the tests pin both to the same coordinates, so a
 * change to the layout has to be made on both sides. The layout is a block of 80 x 24 cells,
 * centred on a larger screen and refused on a smaller one. Help texts are checked as wrapped
 * lines, mostly in German, with one test that runs only when the language is English.
 */
#include "text_screen/screens.h"

#include "engine/help_texts.h"
#include "engine/main_window_logic.h"
#include "platform/build_platform.h"
#include "text/translate.h"
#include "text_screen/terminal_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace winkvor::term {
namespace {

// Page 01 "Werkzeuge" with "Editor" (1), "&Rechner" (2) and "Grüße" (6, Windows-1252).
MenuModel sampleMenu() {
    MenuModel menu;
    // Labels take one Windows-1252 byte at a time; the cast keeps bytes from 0x80 up from turning
    // negative where char is signed.
    const auto put = [](LabelText& target, const std::string& bytes) {
        for (const char c : bytes) {
            target.append(static_cast<std::uint8_t>(c));
        }
    };
    put(menu.pageTitle(0), "Werkzeuge");
    put(menu.buttonLabel(0, 1), "Editor");
    put(menu.buttonLabel(0, 2), "&Rechner");
    // The literal is split so that the "e" is not read as a further hex digit of \xDF.
    put(menu.buttonLabel(0, 6), "Gr\xFC\xDF"
                                "e");
    return menu;
}

MainMenuView viewOf(const MenuModel& menu, int selection, bool timeout = false) {
    MainMenuView view;
    // The view only points to the menu, so the caller's menu must outlive it; a temporary passed
    // here would leave the pointer dangling.
    view.menu = &menu;
    view.nav.selection = selection;
    view.nav.timeout_marker = timeout;
    // Selection and highlight are separate fields and normally agree; tests that need them apart
    // change the highlight afterwards.
    view.highlighted = selection;
    return view;
}

std::string cells(const Grid& grid, int col, int row, int width) {
    std::string out;
    for (int i = 0; i < width; ++i) {
        // Characters beyond ASCII become "#", so tests that care about an umlaut look at its cell
        // directly.
        out += static_cast<char>(grid.at(col + i, row).ch < 0x80 ? grid.at(col + i, row).ch : '#');
    }
    return out;
}

TEST(MainMenuLayout, At80x24EveryPartHasItsCells) {
    const MenuModel menu = sampleMenu();
    Grid grid(80, 24);
    drawMainMenu(grid, viewOf(menu, 2, true));

    EXPECT_EQ(cells(grid, 0, 0, 12), "[01] 02  03 ");
    EXPECT_EQ(grid.at(0, 0).role, Role::CurrentTab);
    EXPECT_EQ(grid.at(4, 0).role, Role::Tab);
    // Twenty tabs of 4 cells fill the 80 columns, so the last one starts at 19 x 4 = 76.
    EXPECT_EQ(cells(grid, 76, 0, 4), " 20 ");
    // The title is centred: (80 - 9) / 2 rounds down to column 35 for the nine letters.
    EXPECT_EQ(cells(grid, 35, 2, 10), "Werkzeuge ");
    EXPECT_EQ(grid.at(0, 2).role, Role::Panel);
    // Position 1 (digit 0) at row 5, position 2 highlighted at row 7, position 6 beside 1.
    EXPECT_EQ(cells(grid, 0, 5, 10), " 0  Editor");
    EXPECT_EQ(grid.at(1, 5).role, Role::Number);
    // The digit is the position less one, and the "&" is not drawn but underlines the letter after
    // it.
    EXPECT_EQ(cells(grid, 0, 7, 11), ">1< Rechner");
    EXPECT_EQ(grid.at(1, 7).role, Role::Highlight);
    EXPECT_TRUE(grid.at(4, 7).underline) << "the accelerator R";
    EXPECT_FALSE(grid.at(5, 7).underline);
    // Positions 6 to 10 form the right half from column 40, on the same rows as 1 to 5.
    EXPECT_EQ(cells(grid, 40, 5, 4), " 5  ");
    EXPECT_EQ(grid.at(44, 5).ch, U'G');
    EXPECT_EQ(grid.at(46, 5).ch, U'ü');
    EXPECT_EQ(grid.at(47, 5).ch, U'ß');
    EXPECT_EQ(cells(grid, 0, 13, 3), " 4 ");
    EXPECT_EQ(cells(grid, 40, 13, 3), " 9 ");
    EXPECT_EQ(cells(grid, 0, 21, 36), "[?]   [<----]  [>ESC<]  [---->]  [O]");
    EXPECT_EQ(cells(grid, 75, 22, 5), " 2 * ") << "status: number and time-out marker";
    EXPECT_EQ(grid.at(79, 22).role, Role::Panel);
    EXPECT_EQ(grid.at(0, 23).ch, U'0') << "the key hint";
}

// Without UTF-8 a label of 36 characters with umlauts grows when they are spelled out: it is
// cut with a mark and a blank to spare, instead of reaching the next button's digit.
TEST(MainMenuLayout, ASpelledOutLabelStaysInsideItsColumn) {
    MenuModel menu;
    // The pieces are split where a letter such as "b" or "e" follows an escape and would count as
    // a hex digit.
    for (const char c : std::string("\xDC"
                                    "bersicht \xFC"
                                    "ber Gr\xF6\xDF"
                                    "en in /dev (ls)  ")) {
        menu.buttonLabel(0, 1).append(static_cast<std::uint8_t>(c));
    }
    for (const bool unicode : {true, false}) {
        Grid grid(80, 24);
        // Position 6 is highlighted so that its ">" marks the first cell of the right half, column
        // 40, which the label must not touch.
        MainMenuView view = viewOf(menu, 6);
        view.unicode = unicode;
        drawMainMenu(grid, view);
        if (unicode) {
            // The 36 characters start at column 4 and end at column 39, so the whole label just
            // fits.
            EXPECT_EQ(cells(grid, 29, 5, 13), "/dev (ls)  >5");
        } else {
            // Four letters become two each, which makes 40. The label is cut to 34, and "~" and a
            // blank bring it back to 36 cells.
            EXPECT_EQ(cells(grid, 4, 5, 38), "Uebersicht ueber Groessen in /dev ~ >5");
        }
    }
}

TEST(MainMenuLayout, ALargerScreenCentresTheBlock) {
    const MenuModel menu = sampleMenu();
    Grid grid(100, 30);
    drawMainMenu(grid, viewOf(menu, 1));
    // The margins are (100 - 80) / 2 = 10 columns and (30 - 24) / 2 = 3 rows, so column 9 is still
    // outside the block.
    EXPECT_EQ(grid.at(9, 3).ch, U' ');
    EXPECT_EQ(cells(grid, 10, 3, 4), "[01]");
    EXPECT_EQ(cells(grid, 10, 8, 10), ">0< Editor");
    // Status row 22 moves to 25, and the block's last column 79 to 89; the next two checks find
    // column 90 plain again.
    EXPECT_EQ(cells(grid, 87, 25, 3), " 1 ") << "status at the block's right end";
    EXPECT_EQ(grid.at(90, 25).ch, U' ');
    EXPECT_EQ(grid.at(90, 25).role, Role::Plain);
}

// Screen readers and braille displays follow the terminal's cursor: it stands on the digit of
// the highlighted button, on the current help tab, on the pop-up's highlighted item.
TEST(Cursor, StandsOnWhatIsSelected) {
    const MenuModel menu = sampleMenu();
    Grid main(100, 30);
    drawMainMenu(main, viewOf(menu, 7));
    EXPECT_EQ(main.at(main.cursorCol(), main.cursorRow()).ch, U'6');
    // The layout's rows are relative to the block, hence the top margin of 3 added here.
    EXPECT_EQ(main.cursorRow(), 3 + layout::buttonRow(7));

    Grid help(80, 24);
    drawHelp(help, {3, 0, false});
    EXPECT_EQ(help.cursorRow(), help_layout::kTabsRow);
    // The cursor stands on the first letter, behind the opening bracket, so the 15 cells read from
    // there include only the closing one.
    EXPECT_EQ(
        help.rowText(help_layout::kTabsRow).substr(static_cast<std::size_t>(help.cursorCol()), 15),
        "Programmierung]");

    PopupView popup;
    popup.unicode = false;
    popup.anchor_col = 70;
    popup.anchor_row = 8;
    // With -1 nothing is highlighted yet, and the cursor waits on the first item.
    for (const int item : {-1, 0, 1}) {
        popup.highlighted = item;
        Grid grid(80, 24);
        drawMainMenu(grid, viewOf(menu, 1));
        drawPopup(grid, popup);
        // The items are two rows apart, 9 and 11; row 10 between them belongs to neither.
        EXPECT_EQ(grid.cursorRow(), item == 1 ? 11 : 9) << "item " << item;
        EXPECT_EQ(grid.cursorCol(), 38);
    }
}

TEST(MainMenuLayout, NoHighlightWhileTheHelpIsOpen) {
    const MenuModel menu = sampleMenu();
    Grid grid(80, 24);
    MainMenuView view = viewOf(menu, 3);
    // The selection stays at 3, so the checks below show that digits and status follow the
    // highlight and not the selection.
    view.highlighted = 0;
    drawMainMenu(grid, view);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(grid.at(layout::numberCol(k) + 1, layout::buttonRow(k)).role, Role::Number);
    }
    EXPECT_EQ(cells(grid, 76, 22, 4), "  0 ") << "page index x 10 + 0";
}

TEST(MainMenuLayout, ErrorModeShowsTheCodeAndCauseInsteadOfTheButtons) {
    Grid grid(80, 24);
    // The view gets no menu, so error mode has to be drawn without one.
    MainMenuView view;
    view.nav.error_code = 2;
    view.highlighted = 1;
    view.error_caption = errorCaption(2);
    view.cause = "WinKvor: Fehler 02: Die Menüdatei \"x\" existiert nicht.";
    drawMainMenu(grid, view);
    EXPECT_EQ(cells(grid, 0, layout::kErrorRow, 10), "Fehler 02:");
    EXPECT_EQ(grid.rowText(layout::kErrorRow + 1).find(">> HILFE <<") != std::string::npos, true);
    EXPECT_NE(grid.rowText(layout::kErrorRow + 3).find("existiert nicht"), std::string::npos);
    // The close button is gone here, and the hit table below expects its cells to give nothing in
    // error mode.
    EXPECT_EQ(grid.rowText(layout::kButtonsRow).find("[>ESC<]"), std::string::npos);
    EXPECT_EQ(cells(grid, 0, 23, 8), "F1 Hilfe");
}

TEST(TooSmall, BelowEightyByTwentyFourAsksForMore) {
    EXPECT_FALSE(tooSmall(80, 24));
    // One column or one row less than the minimum is enough to refuse.
    EXPECT_TRUE(tooSmall(79, 24));
    EXPECT_TRUE(tooSmall(80, 23));
    Grid grid(40, 10);
    // Unicode is off, so the request comes with its umlaut spelled out.
    drawTooSmall(grid, false);
    EXPECT_NE(grid.rowText(4).find("Bitte das Terminal vergroessern"), std::string::npos);
}

struct HitCase {
    const char* name;
    int cols, rows;
    bool error_mode;
    int col, row;
    Hit hit;
};

class MainMenuHit : public testing::TestWithParam<HitCase> {};

TEST_P(MainMenuHit, ClickLandsOnItsTarget) {
    const HitCase& c = GetParam();
    // Clicks are checked against screen coordinates, margins included: on 100 x 30 the click at
    // 11,8 is cell 1,5 of the block and so position 1. A default Hit means that nothing was
    // struck, as between two button rows, in the margin or on a screen that is too small. Several
    // cases sit on a target's last cell, such as column 39 for position 5 and column 30 for the
    // next-page button.
    EXPECT_EQ(hitMainMenu(c.cols, c.rows, c.error_mode, c.col, c.row), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MainMenuHit,
    testing::Values(HitCase{"FirstPage", 80, 24, false, 0, 0, {Target::Page, 0}},
                    HitCase{"LastPage", 80, 24, false, 79, 0, {Target::Page, 19}},
                    HitCase{"NumberOfPosition1", 80, 24, false, 1, 5, {Target::Button, 1}},
                    HitCase{"LabelEndOfPosition5", 80, 24, false, 39, 13, {Target::Button, 5}},
                    HitCase{"LabelOfPosition10", 80, 24, false, 79, 13, {Target::Button, 10}},
                    HitCase{"BetweenRows", 80, 24, false, 10, 6, {}},
                    HitCase{"Help", 80, 24, false, 1, 21, {Target::Help}},
                    HitCase{"Previous", 80, 24, false, 8, 21, {Target::Previous}},
                    HitCase{"Close", 80, 24, false, 16, 21, {Target::Close}},
                    HitCase{"Next", 80, 24, false, 30, 21, {Target::Next}},
                    HitCase{"Menu", 80, 24, false, 34, 21, {Target::Menu}},
                    HitCase{"BesideTheButtons", 80, 24, false, 40, 21, {}},
                    HitCase{"ErrorModeHidesClose", 80, 24, true, 16, 21, {}},
                    HitCase{"ErrorButton", 80, 24, true, 40, 17, {Target::Help}},
                    HitCase{"CentredPosition1", 100, 30, false, 11, 8, {Target::Button, 1}},
                    HitCase{"LeftOfTheCentredBlock", 100, 30, false, 5, 8, {}},
                    HitCase{"TooSmall", 60, 20, false, 1, 5, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Help, LinesFitTheTextAreaAndKeepTheirBreaks) {
    for (int page = 0; page < 6; ++page) {
        const auto lines = helpLines(page, true);
        ASSERT_FALSE(lines.empty()) << page;
        for (const auto& line : lines) {
            // Lines hold whole code points, so the size is the number of characters and an umlaut
            // counts once.
            EXPECT_LE(static_cast<int>(line.size()), help_layout::kTextWidth) << page;
            for (const char32_t c : line) {
                // Tabs and line ends must have been turned into blanks and separate lines by now;
                // one left over would upset the grid.
                EXPECT_GE(c, U' ') << "page " << page << ": a control character";
            }
        }
    }
    EXPECT_GT(maxHelpScroll(3, true), 0) << "Programmierung is longer than the area";
}

// A table row "key<TAB>meaning" puts the meaning at the tab column, after a longer key one
// blank further, and wraps a long meaning under itself.
TEST(Help, TableRowsLineUpAtTheTabColumn) {
    const auto navigation = helpLines(1, true);
    // The tab column is 22: the key of 20 characters still has two blanks before its meaning.
    for (const std::u32string& row : {std::u32string(U"Pos1                  erste Seite"),
                                      std::u32string(U"- oder PU (Bild auf)  vorige Seite"),
                                      std::u32string(U"F2                    das kleine Menü")}) {
        EXPECT_NE(std::find(navigation.begin(), navigation.end(), row), navigation.end())
            << std::string(row.begin(), row.end());
    }
    const auto programming = helpLines(3, true);
    // Only the start is compared, because the rest of the line depends on where it wraps.
    const auto first = std::find_if(programming.begin(), programming.end(), [](const auto& l) {
        return l.starts_with(U"1 bis 200             die Nummer der Schaltfläche");
    });
    ASSERT_NE(first, programming.end());
    // The following line is read next, so there has to be one.
    ASSERT_NE(first + 1, programming.end());
    const std::u32string& next = *(first + 1);
    EXPECT_EQ(next.substr(0, kHelpTabColumn), std::u32string(kHelpTabColumn, U' '));
    EXPECT_NE(next.at(kHelpTabColumn), U' ') << "the meaning wraps under itself";
}

// A list item ("- " or "1. ") wraps under its text, not under its mark.
TEST(Help, ListItemsWrapUnderTheirText) {
    struct Case {
        int page;
        std::u32string first; // the start of the item's first line
        std::u32string indent;
    };
    // The indent is as wide as the mark: two blanks for "- ", three for a number with its dot and
    // blank.
    for (const Case& c : {Case{2, U"- Die Beschriftungen der Schaltflächen", U"  "},
                          Case{3, U"1. der Name der Textdatei", U"   "},
                          Case{3, U"2. die Zeit in Sekunden", U"   "}}) {
        const auto lines = helpLines(c.page, true);
        const auto first = std::find_if(lines.begin(), lines.end(),
                                        [&](const auto& l) { return l.starts_with(c.first); });
        ASSERT_NE(first, lines.end()) << c.page;
        ASSERT_NE(first + 1, lines.end()) << c.page;
        const std::u32string& next = *(first + 1);
        // Both halves are needed: at least the indent, and then text at once, so a deeper indent
        // fails too.
        EXPECT_TRUE(next.starts_with(c.indent) && next.at(c.indent.size()) != U' ')
            << c.page << ": " << std::string(next.begin(), next.end());
    }
}

// The example files are shown line for line, so that a line copied from the screen is a line
// of the file: from the first file's dashed head on, no line is wider than the text area, on
// either platform (in German here, in English in the ".english" run).
TEST(Help, ExampleFilesFitTheTextArea) {
    constexpr int kExamplePage = 4;
    for (const bool windows : {false, true}) {
        // The text is taken before any wrapping, since wrapped lines would fit in any case and
        // hide a line that is too wide.
        const std::u32string text =
            decodeUtf8(helpPageText(kExamplePage, windows, HelpPlace::TextScreen));
        std::size_t start = text.find(U"\r\n------");
        ASSERT_NE(start, std::u32string::npos) << windows;
        int lines = 0;
        // Skipping the line break puts the start on the dashed head itself, which is measured as
        // well.
        for (start += 2; start < text.size(); ++lines) {
            std::size_t end = text.find(U"\r\n", start);
            // The last line may end without a line break; it then runs to the end of the text.
            end = end == std::u32string::npos ? text.size() : end;
            EXPECT_LE(end - start, static_cast<std::size_t>(help_layout::kTextWidth))
                << (windows ? "Windows: " : "POSIX: ")
                << std::string(text.begin() + static_cast<std::ptrdiff_t>(start),
                               text.begin() + static_cast<std::ptrdiff_t>(end));
            start = end + 2;
        }
        // Makes sure that the loop really went through the example and did not stop after a few
        // lines.
        EXPECT_GT(lines, 40) << windows;
    }
}

// Every page ends with the lines the window shows beside every page, the version among them.
TEST(Help, EveryPageEndsWithTheMakersLines) {
    for (int page = 0; page < 6; ++page) {
        const auto lines = helpLines(page, true);
        // Guards the subtractions below, which would wrap round to huge indices on a short page.
        ASSERT_GT(lines.size(), 7U) << page;
        EXPECT_EQ(lines[lines.size() - 7], U"") << page;
        EXPECT_EQ(lines[lines.size() - 6], U"Freie Software unter der MIT-Lizenz") << page;
        // Ten characters reach just past "Version: ", so a new version number does not break the
        // test.
        EXPECT_EQ(lines[lines.size() - 4].substr(0, 10), U"Version: w") << page;
        EXPECT_EQ(lines.back(),
                  platform::kWindowsBuild ? U"Aufruf: WinKvor --help" : U"Mehr: man WinKvor")
            << page;
    }
    EXPECT_EQ(helpLines(0, false)[helpLines(0, false).size() - 5], U"(c) The WinKvor developers")
        << "the copyright sign in a terminal without Unicode";
}

TEST(Help, DrawsTabsTextScrollMarksAndOk) {
    Grid grid(80, 24);
    // Page index 3, scrolled down by one line, which is why the mark for text above appears at the
    // top right.
    drawHelp(grid, {3, 1, false});
    EXPECT_NE(grid.rowText(help_layout::kTabsRow).find("[Programmierung]"), std::string::npos);
    EXPECT_EQ(grid.at(78, help_layout::kTextTop).ch, U'^');
    EXPECT_EQ(grid.at(2, help_layout::kTextTop).role, Role::Panel);
    // The button is 6 cells wide and centred: (80 - 6) / 2 = 37. The click at column 40 in the
    // next line falls inside it.
    EXPECT_EQ(grid.rowText(help_layout::kOkRow).substr(37, 6), "[ OK ]");
    EXPECT_TRUE(hitHelpOk(80, 24, 40, help_layout::kOkRow));
    EXPECT_EQ(hitHelpTab(80, 24, false, 2, help_layout::kTabsRow), 0);
    EXPECT_EQ(hitHelpTab(80, 24, false, 60, help_layout::kTabsRow), 4);
}

// The English help at 80 x 24 (engine_tests.english runs these with LANG=en_US.UTF-8): the
// lines of tables, code and menu files stay whole, the tabs fit one row, and the maker's lines
// close every page.
TEST(HelpInEnglish, TablesAndCodeStayWholeLines) {
    if (text::language() != "en") {
        GTEST_SKIP() << "runs in engine_tests.english";
    }
    struct Case {
        int page;
        const char* line; // ASCII
    };
    // The key tables line up at the tab column, on the text screen of this build's platform.
    const bool windows = platform::kWindowsBuild;
    // Whole lines are compared, so a row that wraps or misses the tab column is not found.
    for (const Case& c :
         {Case{1, "+, -, PgUp, PgDn, Home, End, Esc, 0..9"},
          Case{1, "+ or PgDn             next page"},
          Case{1, "- or PgUp             previous page"},
          Case{1, "0..9                  choose the button with that digit"},
          Case{1, "F1 or ?               this help"},
          Case{1, "F2                    the small menu"},
          Case{3, windows ? "The errorlevels:" : "The exit codes:"},
          Case{3, "0                     Esc and the like"},
          Case{3, windows ? "1001                  the time ran out (a POSIX shell sees 233)"
                          : "1001                  the time ran out; the shell sees 233"},
          Case{3, "#Name of program group 1"}, Case{3, "      :"},
          Case{4,
               windows
                   ? "------------------------------ example.bat -------------------------------"
                   : "------------------------------ example.sh --------------------------------"},
          Case{4, windows ? "if errorlevel 1001 goto menu" : "main_menu"},
          Case{4, "#     <<   Simple commands (1)  >>"},
          Case{4, "--------------------------------------------------------------------------"},
          Case{5, "01..no parameters were given,"},
          Case{5, "02..the menu file could not be read."}}) {
        const auto lines = helpLines(c.page, true);
        std::u32string line;
        // Widening byte by byte is right for ASCII only, so the expected lines must not hold other
        // characters.
        for (const char* p = c.line; *p != '\0'; ++p) {
            line += static_cast<char32_t>(*p);
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << c.page << ": " << c.line;
    }
    for (int page = 0; page < 6; ++page) {
        const auto lines = helpLines(page, false);
        for (const auto& line : lines) {
            EXPECT_LE(static_cast<int>(line.size()), help_layout::kTextWidth) << page;
        }
        EXPECT_EQ(lines[lines.size() - 6], U"Free software under the MIT licence") << page;
        EXPECT_EQ(lines.back(), windows ? U"Command line: WinKvor --help" : U"More: man WinKvor")
            << page;
    }
    Grid grid(80, 24);
    drawHelp(grid, {5, 0, false});
    const std::string tabs = grid.rowText(help_layout::kTabsRow);
    // The current tab has brackets where the others have blanks, so the row keeps its width
    // whichever page is open.
    EXPECT_NE(
        tabs.find(" Info   Navigation   Compatibility   Programming   Example  [Error codes]"),
        std::string::npos)
        << tabs;
}

TEST(Popup, UpAndDownAsInTheWindow) {
    constexpr Key Down = Key::Down;
    constexpr Key Up = Key::Up;
    // From -1, no item, Down enters at the first and Up at the last; with two items each further
    // step wraps round.
    EXPECT_EQ(popupMove(-1, Down), 0);
    EXPECT_EQ(popupMove(-1, Up), 1);
    EXPECT_EQ(popupMove(0, Down), 1);
    EXPECT_EQ(popupMove(1, Down), 0);
    EXPECT_EQ(popupMove(0, Up), 1);
    EXPECT_EQ(popupMove(1, Up), 0);
    // Other keys leave the highlight where it is.
    EXPECT_EQ(popupMove(0, Key::Left), 0);
}

TEST(Popup, ItemsWhereTheyAreDrawnAndHit) {
    Grid grid(80, 24);
    PopupView view;
    view.highlighted = 0;
    view.on_top = true;
    view.unicode = false;
    view.anchor_col = 70; // moved in so that it fits
    view.anchor_row = 8;
    drawPopup(grid, view);
    // The anchor at column 70 leaves too little room, so the frame starts at column 37 instead.
    EXPECT_EQ(grid.rowText(9).substr(37, 15), "|  Toggle Style");
    EXPECT_EQ(grid.at(40, 9).role, Role::Selected);
    // The "x" shows the on-top setting, which the text screen displays but marks as disabled.
    EXPECT_NE(grid.rowText(11).find("x Immer im Vordergrund (nur im Fenster)"), std::string::npos);
    EXPECT_EQ(grid.at(40, 11).role, Role::Disabled);
    // The hit test gets the same view as the drawing, because the anchor decides where the pop-up
    // ends up.
    EXPECT_EQ(hitPopup(80, 24, view, 45, 9), 0);
    // A disabled item is still reported as hit; only the row between the items and cells outside
    // the frame give -1.
    EXPECT_EQ(hitPopup(80, 24, view, 45, 11), 1);
    EXPECT_EQ(hitPopup(80, 24, view, 45, 10), -1);
    EXPECT_EQ(hitPopup(80, 24, view, 20, 9), -1);
}

} // namespace
} // namespace winkvor::term
