// The menu engine and its text screen, driven by sequences of input as the window and the
// terminal would send them, with no window and no terminal: what each sequence shows and how
// it ends.

#include "engine/help_texts.h"
#include "engine/menu_engine.h"
#include "engine/screens.h"
#include "engine/text_menu.h"
#include "forms_types/types.h"
#include "start_exit/leaving.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace winkvor {
namespace {

namespace fs = std::filesystem;
namespace vk = forms::vk;

// Page 1 "Erste" with "Eins", "&Word" and "&5 Fünf"; page 2 with five labels; the rest empty.
constexpr const char* kMenu = "#Erste\r\nEins\r\n&Word\r\n&5 F\x81nf\r\n"
                              "#Zweite\r\nA\r\nB\r\nC\r\nD\r\nE\r\n";

class EngineFiles : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("winkvor-engine-" + test::processTag() + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "m.dat", std::ios::binary) << kMenu;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return test::utf8Path(dir_ / name); }
    // An engine started on the menu file (or on a missing one) with the given parameters.
    MenuEngine started(std::vector<std::string> after_file = {}, bool missing = false) {
        Parameters params{missing ? path("fehlt.dat") : path("m.dat")};
        params.insert(params.end(), after_file.begin(), after_file.end());
        MenuEngine engine(params, path("winkvor.dat"));
        engine.start(MenuEngine::Clock::time_point{});
        return engine;
    }

    fs::path dir_;
};

// What a sequence leaves: the last call's ending, and the engine's page, selection,
// highlighted position and help.
struct Seen {
    Ending ending = Ending::None;
    int number = 0;
    int page = 0;
    int selection = 1;
    int highlighted = 1;
    bool help = false;
    friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "ending " << static_cast<int>(s.ending) << " number " << s.number << " page " << s.page
        << " selection " << s.selection << " highlighted " << s.highlighted
        << (s.help ? " help open" : "");
}

using Step = std::function<MenuUpdate(MenuEngine&)>;
Step key(int virtual_key) {
    return [=](MenuEngine& e) { return e.key(virtual_key); };
}
Step typed(char32_t c) {
    return [=](MenuEngine& e) { return e.character(c); };
}

Seen run(MenuEngine& engine, const std::vector<Step>& steps) {
    MenuUpdate last;
    for (const Step& step : steps) {
        last = step(engine);
    }
    return {last.ending,
            last.number,
            engine.navigation().page_index,
            engine.navigation().selection,
            engine.highlighted(),
            engine.helpOpen()};
}

using MenuEngineTable = EngineFiles;

TEST_F(MenuEngineTable, KeysAndClicksOfEveryView) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Seen seen;
    };
    const auto click = [](int k) { return Step([=](MenuEngine& e) { return e.clickButton(k); }); };
    const auto point = [](int k) { return Step([=](MenuEngine& e) { return e.point(k); }); };
    const auto tab = [](int p) { return Step([=](MenuEngine& e) { return e.showPage(p); }); };
    const Step previous = [](MenuEngine& e) { return e.previousPage(); };
    const Step next = [](MenuEngine& e) { return e.nextPage(); };
    const Step help = [](MenuEngine& e) { return e.openHelp(); };
    const Step help_closed = [](MenuEngine& e) { return e.closeHelp(); };
    const Step alt_w = [](MenuEngine& e) { return e.accelerator(U'w'); };
    const Step alt_1 = [](MenuEngine& e) { return e.accelerator(U'1'); };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"a click chooses", {click(7)}, {Ending::Choose, 7, 0, 1, 1}},
        {"a click on page 2", {next, click(3)}, {Ending::Choose, 13, 1, 1, 1}},
        {"digit 0 is position 1", {key(vk::Next), typed(U'0')}, {Ending::Choose, 11, 1, 1, 1}},
        {"digit 9 on the last page", {key(vk::End), typed(U'9')}, {Ending::Choose, 200, 19, 1, 1}},
        {"Enter on the selection",
         {key(vk::Right), key(vk::Down), key(vk::Return)},
         {Ending::Choose, 7, 0, 7, 7}},
        {"accelerator, lower case", {typed(U'w')}, {Ending::Choose, 2, 0, 1, 1}},
        {"accelerator, upper case", {typed(U'W')}, {Ending::Choose, 2, 0, 1, 1}},
        {"accelerator wins over the digit table", {typed(U'5')}, {Ending::Choose, 3, 0, 1, 1}},
        {"Alt and a letter", {alt_w}, {Ending::Choose, 2, 0, 1, 1}},
        {"Alt and no accelerator", {alt_1}, {}},
        {"Esc closes", {key(vk::Escape)}, {Ending::Close, 0, 0, 1, 1}},
        {"Up wraps to 10", {key(vk::Up)}, {Ending::None, 0, 0, 10, 10}},
        {"Down wraps to 1", {key(vk::Up), key(vk::Down)}, {Ending::None, 0, 0, 1, 1}},
        {"Left stops in the left column", {key(vk::Left)}, {Ending::None, 0, 0, 1, 1}},
        {"Right, then Right stops", {key(vk::Right), key(vk::Right)}, {Ending::None, 0, 0, 6, 6}},
        {"+ and - turn the page",
         {typed(U'+'), typed(U'+'), typed(U'-')},
         {Ending::None, 0, 1, 1, 1}},
        {"- on page 1 stays", {typed(U'-')}, {}},
        {"Page Up on page 1 stays", {key(vk::Prior)}, {}},
        {"Page Down on page 20 stays", {key(vk::End), key(vk::Next)}, {Ending::None, 0, 19, 1, 1}},
        {"Home", {key(vk::End), key(vk::Home)}, {}},
        {"previous on page 1 stays", {previous}, {}},
        {"next on page 20 stays", {tab(19), next}, {Ending::None, 0, 19, 1, 1}},
        {"a tab outside 0..19 is ignored", {tab(20), tab(-1)}, {}},
        {"pointing previews", {point(8)}, {Ending::None, 0, 0, 1, 8}},
        {"pointing nowhere shows the selection", {point(8), point(0)}, {}},
        {"a page turn shows the selection", {point(8), next}, {Ending::None, 0, 1, 1, 1}},
        {"F1 opens the help", {key(vk::F1)}, {Ending::None, 0, 0, 1, 0, true}},
        {"the open help takes no keys",
         {help, key(vk::Down), typed(U'3'), key(vk::Escape), alt_w},
         {Ending::None, 0, 0, 1, 0, true}},
        {"after the help, the selection",
         {key(vk::Down), help, help_closed},
         {Ending::None, 0, 0, 2, 2}},
        {"a key the menu does not know", {key(vk::Tab), typed(U'x')}, {}},
    };
    for (const Case& c : cases) {
        MenuEngine engine = started();
        EXPECT_EQ(run(engine, c.steps), c.seen) << c.name;
    }
}

TEST_F(MenuEngineTable, ErrorModeChoosesNothingAndClosesOnlyByTheWindowsClose) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Seen seen;
    };
    const Case cases[] = {
        {"Esc does nothing", {key(vk::Escape)}, {}},
        {"a digit does nothing", {typed(U'3')}, {}},
        {"Enter does nothing", {key(vk::Return)}, {}},
        {"a click does nothing", {[](MenuEngine& e) { return e.clickButton(2); }}, {}},
        {"the close box closes", {[](MenuEngine& e) { return e.close(); }}, {Ending::Close}},
    };
    for (const Case& c : cases) {
        MenuEngine engine = started({}, true);
        ASSERT_TRUE(engine.errorMode());
        EXPECT_EQ(run(engine, c.steps), c.seen) << c.name;
    }
}

TEST_F(MenuEngineTable, HelpOpensOnTheErrorCodesInErrorModeAndWhereItWasLeftOtherwise) {
    MenuEngine error = started({}, true);
    error.openHelp();
    EXPECT_EQ(error.helpPage(), kErrorCodesPage);

    MenuEngine plain = started();
    plain.setHelpPage(2);
    plain.openHelp();
    plain.closeHelp();
    plain.openHelp();
    EXPECT_EQ(plain.helpPage(), 2);
}

TEST_F(MenuEngineTable, StyleAndOnTopChangeTheRecordThatIsSaved) {
    MenuEngine engine = started();
    const std::int32_t style = engine.state().style_index;
    const MenuUpdate toggled = engine.toggleStyle();
    EXPECT_TRUE(toggled.colours);
    EXPECT_EQ(engine.state().style_index, nextStyle(style));
    EXPECT_EQ(engine.colours(), paletteRow(engine.state().style_index));

    const bool on_top = engine.onTop();
    EXPECT_TRUE(engine.toggleOnTop().on_top);
    EXPECT_EQ(engine.state().on_top, on_top ? 0 : 1);
    engine.toggleOnTop();
    EXPECT_EQ(engine.onTop(), on_top);
}

TEST_F(MenuEngineTable, TheTimeOutEndsOnlyAfterItsSpanWithoutInput) {
    using namespace std::chrono_literals;
    const MenuEngine::Clock::time_point t0{};
    MenuEngine engine = started({"5"});
    ASSERT_TRUE(engine.timeoutRunning());
    EXPECT_EQ(engine.tick(t0 + 4s).ending, Ending::None);
    engine.userInput(t0 + 4s);
    EXPECT_EQ(engine.tick(t0 + 8s).ending, Ending::None);
    EXPECT_EQ(engine.tick(t0 + 9s).ending, Ending::Timeout);

    MenuEngine without = started();
    EXPECT_FALSE(without.nextTick(t0).has_value());
    EXPECT_EQ(without.tick(t0 + 100000s).ending, Ending::None);
}

std::vector<int> g_ended;
void recordEnd(int code) {
    g_ended.push_back(code);
}

TEST_F(MenuEngineTable, LeavingSavesWhatTheEndingSays) {
    g_ended.clear();
    setProcessEnder(recordEnd);
    MenuEngine engine = started();
    engine.leave(engine.nextPage());
    engine.leave(engine.clickButton(4));
    engine.leave(engine.close());
    setProcessEnder(nullptr);
    EXPECT_EQ(g_ended, std::vector<int>{14});
    std::ifstream saved(dir_ / "winkvor.dat", std::ios::binary);
    EXPECT_TRUE(saved.good());
}

// The text screen over the engine: keys and mouse reports as a terminal or a console sends them.
namespace tm = term;

tm::InputEvent press(tm::Key k) {
    tm::InputEvent e;
    e.key = k;
    return e;
}
tm::InputEvent text(char32_t c, bool alt = false) {
    tm::InputEvent e;
    e.character = c;
    e.alt = alt;
    return e;
}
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

struct Screen {
    Ending ending = Ending::None;
    int number = 0;
    tm::Mode mode = tm::Mode::Main;
    int page = 0;
    friend bool operator==(const Screen&, const Screen&) = default;
};
void PrintTo(const Screen& s, std::ostream* os) {
    *os << "ending " << static_cast<int>(s.ending) << " number " << s.number << " mode "
        << static_cast<int>(s.mode) << " page " << s.page;
}

TEST_F(MenuEngineTable, TextScreenModesAndMouse) {
    using tm::Key;
    using tm::Mode;
    namespace L = tm::layout;
    const int button_col = L::labelCol(3) + 1;
    const int button_row = L::buttonRow(3);
    struct Case {
        const char* name;
        std::vector<tm::InputEvent> input;
        Screen seen;
        int cols = tm::kBlockCols;
        int rows = tm::kBlockRows;
        bool error_mode = false;
    };
    const std::vector<tm::InputEvent> click_button = clickAt(button_col, button_row);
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
        MenuEngine engine = started({}, c.error_mode);
        tm::TextMenu screen(engine, true);
        screen.resize(c.cols, c.rows);
        MenuUpdate last;
        for (const tm::InputEvent& e : c.input) {
            last = screen.input(e);
        }
        EXPECT_EQ((Screen{last.ending, last.number, screen.mode(), engine.navigation().page_index}),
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
    screen.input(press(tm::Key::End));
    EXPECT_EQ(screen.helpScroll(), tm::maxHelpScroll(0, true));
    screen.input(press(tm::Key::Down));
    EXPECT_EQ(screen.helpScroll(), tm::maxHelpScroll(0, true));
    screen.input(press(tm::Key::Home));
    screen.input(press(tm::Key::Up));
    EXPECT_EQ(screen.helpScroll(), 0);
    screen.input(press(tm::Key::Enter));
    EXPECT_EQ(screen.mode(), tm::Mode::Main);
    EXPECT_EQ(engine.highlighted(), engine.navigation().selection);
}

} // namespace
} // namespace winkvor
