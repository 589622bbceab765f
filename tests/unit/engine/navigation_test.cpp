/*
 * Applies single keys and characters to Navigation values and compares both the outcome returned
 * and the state left behind. keyDown and keyPress change the page or the selection in place and
 * tell the caller by a KeyOutcome what to do next, so a row checks both halves. Pages run from 0
 * to 19 and positions from 1 to 10; statusText joins them into the program number.
 */
#include "engine/navigation.h"

#include <gtest/gtest.h>

namespace winkvor {
namespace {

struct KeyCase {
    const char* name;
    int page;
    int selection;
    // Zero is normal running; any other value in these rows puts the Navigation into error mode.
    std::int32_t error_code;
    Key key;
    KeyOutcome expected;
    int page_after;
    int selection_after;
};

class KeyDownTable : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownTable, ChangesPageAndSelection) {
    const KeyCase& c = GetParam();
    // The order of the fields is page, selection, time-out flag and error code; no row here sets
    // the flag.
    Navigation nav{c.page, c.selection, false, c.error_code};
    EXPECT_EQ(keyDown(nav, c.key), c.expected);
    EXPECT_EQ(nav.page_index, c.page_after);
    EXPECT_EQ(nav.selection, c.selection_after);
}

// Nothing for the caller to do; in these tables page and selection then stay as they were.
constexpr KeyOutcome kNone{};
// Returned for a page turn, while moving the selection on the same page asks only for a refresh.
constexpr KeyOutcome kShow{KeyAction::ShowPage};
constexpr KeyOutcome kRefresh{KeyAction::Refresh};

// Left and Right move by five between the columns 1 to 5 and 6 to 10, from 3 to 8 and back, and
// stop at the outer edge. Up and Down run through all ten and wrap round. Home asks for the page
// to be shown even on page 0, where Page Up does nothing. Enter still returns Choose in error
// mode, so refusing the choice is left to the caller.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTable,
    testing::Values(KeyCase{"EscCloses", 3, 4, 0, Key::Escape, {KeyAction::Close}, 3, 4},
                    KeyCase{"EscIgnoredInErrorMode", 0, 1, 2, Key::Escape, kNone, 0, 1},
                    KeyCase{"PageDown", 3, 4, 0, Key::PageDown, kShow, 4, 4},
                    KeyCase{"PageDownOnLastPage", 19, 4, 0, Key::PageDown, kNone, 19, 4},
                    KeyCase{"PageUp", 3, 4, 0, Key::PageUp, kShow, 2, 4},
                    KeyCase{"PageUpOnFirstPage", 0, 4, 0, Key::PageUp, kNone, 0, 4},
                    KeyCase{"HomeOnFirstPageStillShows", 0, 4, 0, Key::Home, kShow, 0, 4},
                    KeyCase{"Home", 7, 4, 0, Key::Home, kShow, 0, 4},
                    KeyCase{"End", 7, 4, 0, Key::End, kShow, 19, 4},
                    KeyCase{"RightFromLeftColumn", 0, 3, 0, Key::Right, kRefresh, 0, 8},
                    KeyCase{"RightAtOuterEdge", 0, 8, 0, Key::Right, kNone, 0, 8},
                    KeyCase{"LeftFromRightColumn", 0, 8, 0, Key::Left, kRefresh, 0, 3},
                    KeyCase{"LeftAtOuterEdge", 0, 3, 0, Key::Left, kNone, 0, 3},
                    KeyCase{"DownWrapsFrom10", 0, 10, 0, Key::Down, kRefresh, 0, 1},
                    KeyCase{"DownFrom5To6", 0, 5, 0, Key::Down, kRefresh, 0, 6},
                    KeyCase{"UpWrapsFrom1", 0, 1, 0, Key::Up, kRefresh, 0, 10},
                    KeyCase{"F1", 1, 4, 0, Key::F1, {KeyAction::Help}, 1, 4},
                    KeyCase{
                        "EnterChoosesSelection", 2, 7, 0, Key::Enter, {KeyAction::Choose, 7}, 2, 7},
                    KeyCase{"EnterInErrorModeStillReachesChoose",
                            0,
                            1,
                            1,
                            Key::Enter,
                            {KeyAction::Choose, 1},
                            0,
                            1},
                    KeyCase{"PageKeysWorkInErrorMode", 0, 1, 1, Key::PageDown, kShow, 1, 1},
                    KeyCase{"TabDoesNothing", 0, 1, 0, Key::Tab, kNone, 0, 1},
                    KeyCase{"LetterDoesNothing", 0, 1, 0, Key::Character, kNone, 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

struct CharCase {
    const char* name;
    int page;
    char32_t character;
    KeyOutcome expected;
    int page_after;
};

class KeyPressTable : public testing::TestWithParam<CharCase> {};

TEST_P(KeyPressTable, ChoosesOrTurnsPage) {
    const CharCase& c = GetParam();
    // The selection starts at 4 in every row, so the last check shows that a chosen digit or a
    // page turn does not move it.
    Navigation nav{c.page, 4, false, 0};
    EXPECT_EQ(keyPress(nav, c.character), c.expected);
    EXPECT_EQ(nav.page_index, c.page_after);
    EXPECT_EQ(nav.selection, 4);
}

// A digit stands for the position one higher, 0 for 1 and 9 for 10. Only the ASCII digits count:
// U+0661 is a digit in Unicode, yet it must do nothing.
INSTANTIATE_TEST_SUITE_P(
    Characters, KeyPressTable,
    testing::Values(CharCase{"Digit0ChoosesPosition1", 0, U'0', {KeyAction::Choose, 1}, 0},
                    CharCase{"Digit9ChoosesPosition10", 19, U'9', {KeyAction::Choose, 10}, 19},
                    CharCase{"Plus", 3, U'+', kShow, 4},
                    CharCase{"PlusOnLastPage", 19, U'+', kNone, 19},
                    CharCase{"Minus", 3, U'-', kShow, 2},
                    CharCase{"MinusOnFirstPage", 0, U'-', kNone, 0},
                    CharCase{"Letter", 3, U'a', kNone, 3},
                    CharCase{"ArabicIndicDigitIsNoDigit", 3, U'\u0661', kNone, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StatusText, ShowsProgramNumberAndTimeoutMarker) {
    struct Case {
        int page;
        int shown;
        bool timeout;
        const char* expected;
    };
    // The number is page * 10 + position, so page 2 with position 7 gives 27, and position 0 on
    // page 1 gives 10. A blank follows it, then "* " while a time-out runs.
    for (const Case& c :
         {Case{2, 7, false, "27 "}, Case{0, 1, true, "1 * "}, Case{1, 0, false, "10 "},
          Case{19, 10, false, "200 "}, Case{1, 2, true, "12 * "}}) {
        // Selection 5 is shown in no row, so the text can only come from the position passed in.
        Navigation nav{c.page, 5, c.timeout, 0};
        EXPECT_EQ(statusText(nav, c.shown), c.expected) << c.page << "/" << c.shown;
    }
}

TEST(Navigation, SelectionIsKeptAcrossPageTurns) {
    Navigation nav{3, 4, false, 0};
    EXPECT_EQ(statusText(nav, nav.selection), "34 ");
    // The page goes from 3 to 4 and position 4 stays, which turns 34 into 44.
    keyDown(nav, Key::PageDown);
    EXPECT_EQ(statusText(nav, nav.selection), "44 ");
}

} // namespace
} // namespace winkvor
