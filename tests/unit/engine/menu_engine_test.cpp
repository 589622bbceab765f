// The menu engine, driven by sequences of input as the views would send them, with no window
// and no terminal: what each sequence shows and how it ends.

#include "engine/help_texts.h"
#include "engine/menu_driver.h"
#include "engine/menu_engine.h"
#include "engine_files.h"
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

// What a sequence leaves: the last call's ending, and the engine's page, selection,
// highlighted position and help.
struct Seen {
    // The defaults are the state of a freshly started engine, so a row that expects {} says that
    // its steps changed nothing and ended nothing.
    Ending ending = Ending::None;
    int number = 0;
    int page = 0;
    int selection = 1;
    // Zero while the help is open, since no button is highlighted then; otherwise the position
    // pointed at or, failing that, the selection.
    int highlighted = 1;
    bool help = false;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this by argument-dependent lookup; without it a failed comparison would show
// the bytes of the struct instead of its fields.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "ending " << static_cast<int>(s.ending) << " number " << s.number << " page " << s.page
        << " selection " << s.selection << " highlighted " << s.highlighted
        << (s.help ? " help open" : "");
}

using Step = std::function<MenuUpdate(MenuEngine&)>;
// Wraps an input as a function of the engine, because the rows are written before their engine
// exists. The key is captured by value, as the step outlives this call.
Step key(Key k) {
    return [=](MenuEngine& e) { return e.key(k); };
}
Step typed(char32_t c) {
    return [=](MenuEngine& e) { return e.character(c); };
}

// Keeps only the update of the last step, so a row that expects an ending must have the ending
// input last. Page, selection, highlight and help are read from the engine afterwards and so show
// the sum of all steps. Without steps the update stays at its defaults.
Seen run(MenuEngine& engine, const std::vector<Step>& steps) {
    MenuUpdate last;
    for (const Step& step : steps) {
        last = step(engine);
    }
    return {last.ending,
            last.number(),
            engine.navigation().page_index,
            engine.navigation().selection,
            engine.highlighted(),
            engine.helpOpen()};
}

using MenuEngineTable = test::EngineFiles;

// A program number is the page index times 10 plus the position: turning to the next page and
// clicking 3 gives 1 * 10 + 3 = 13. A click or a digit chooses at once and leaves the selection at
// 1; only the arrow keys move it, while pointing changes just the highlight.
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
    // Alt looks for accelerators alone, so Alt+1 does nothing here, although a typed "1" would
    // choose position 2.
    const Step alt_1 = [](MenuEngine& e) { return e.accelerator(U'1'); };
    // Digit 0 stands for position 1 and digit 9 for position 10: on the last page "9" gives 19 *
    // 10 + 10 = 200. An accelerator is looked up first, so "5" chooses position 3, labelled "&5
    // Fünf", and not position 6. Right and then Down lead from 1 over 6 to 7, the number that
    // Enter chooses.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"a click chooses", {click(7)}, {Ending::Choose, 7, 0, 1, 1}},
        {"a click on page 2", {next, click(3)}, {Ending::Choose, 13, 1, 1, 1}},
        {"digit 0 is position 1", {key(Key::PageDown), typed(U'0')}, {Ending::Choose, 11, 1, 1, 1}},
        {"digit 9 on the last page", {key(Key::End), typed(U'9')}, {Ending::Choose, 200, 19, 1, 1}},
        {"Enter on the selection",
         {key(Key::Right), key(Key::Down), key(Key::Enter)},
         {Ending::Choose, 7, 0, 7, 7}},
        {"accelerator, lower case", {typed(U'w')}, {Ending::Choose, 2, 0, 1, 1}},
        {"accelerator, upper case", {typed(U'W')}, {Ending::Choose, 2, 0, 1, 1}},
        {"accelerator wins over the digit table", {typed(U'5')}, {Ending::Choose, 3, 0, 1, 1}},
        {"Alt and a letter", {alt_w}, {Ending::Choose, 2, 0, 1, 1}},
        {"Alt and no accelerator", {alt_1}, {}},
        {"Esc closes", {key(Key::Escape)}, {Ending::Close, 0, 0, 1, 1}},
        {"Up wraps to 10", {key(Key::Up)}, {Ending::None, 0, 0, 10, 10}},
        {"Down wraps to 1", {key(Key::Up), key(Key::Down)}, {Ending::None, 0, 0, 1, 1}},
        {"Left stops in the left column", {key(Key::Left)}, {Ending::None, 0, 0, 1, 1}},
        {"Right, then Right stops", {key(Key::Right), key(Key::Right)}, {Ending::None, 0, 0, 6, 6}},
        {"+ and - turn the page",
         {typed(U'+'), typed(U'+'), typed(U'-')},
         {Ending::None, 0, 1, 1, 1}},
        {"- on page 1 stays", {typed(U'-')}, {}},
        {"Page Up on page 1 stays", {key(Key::PageUp)}, {}},
        {"Page Down on page 20 stays",
         {key(Key::End), key(Key::PageDown)},
         {Ending::None, 0, 19, 1, 1}},
        {"Home", {key(Key::End), key(Key::Home)}, {}},
        {"previous on page 1 stays", {previous}, {}},
        {"next on page 20 stays", {tab(19), next}, {Ending::None, 0, 19, 1, 1}},
        {"a tab outside 0..19 is ignored", {tab(20), tab(-1)}, {}},
        {"pointing previews", {point(8)}, {Ending::None, 0, 0, 1, 8}},
        {"pointing nowhere shows the selection", {point(8), point(0)}, {}},
        {"a page turn shows the selection", {point(8), next}, {Ending::None, 0, 1, 1, 1}},
        {"F1 opens the help", {key(Key::F1)}, {Ending::None, 0, 0, 1, 0, true}},
        {"the open help takes no keys",
         {help, key(Key::Down), typed(U'3'), key(Key::Escape), alt_w},
         {Ending::None, 0, 0, 1, 0, true}},
        {"after the help, the selection",
         {key(Key::Down), help, help_closed},
         {Ending::None, 0, 0, 2, 2}},
        {"a key the menu does not know", {key(Key::Tab), typed(U'x')}, {}},
    };
    for (const Case& c : cases) {
        // Each row needs its own engine, or the page and selection of the row before would carry
        // over.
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
        {"Esc does nothing", {key(Key::Escape)}, {}},
        {"a digit does nothing", {typed(U'3')}, {}},
        {"Enter does nothing", {key(Key::Enter)}, {}},
        {"a click does nothing", {[](MenuEngine& e) { return e.clickButton(2); }}, {}},
        {"the close box closes", {[](MenuEngine& e) { return e.close(); }}, {Ending::Close}},
    };
    for (const Case& c : cases) {
        // The second argument starts the engine on a menu file that does not exist, which is what
        // puts it into error mode.
        MenuEngine engine = started({}, true);
        // Without error mode the rows below would prove nothing, so the test stops here if it is
        // not set.
        ASSERT_TRUE(engine.errorMode());
        EXPECT_EQ(run(engine, c.steps), c.seen) << c.name;
    }
}

TEST_F(MenuEngineTable, HelpOpensOnTheErrorCodesInErrorModeAndWhereItWasLeftOtherwise) {
    MenuEngine error = started({}, true);
    error.openHelp();
    EXPECT_EQ(error.helpPage(), kErrorCodesPage);

    MenuEngine plain = started();
    // The page is set before the help opens and must survive a close and a second opening.
    plain.setHelpPage(2);
    plain.openHelp();
    plain.closeHelp();
    plain.openHelp();
    EXPECT_EQ(plain.helpPage(), 2);
}

TEST_F(MenuEngineTable, StyleAndOnTopChangeTheRecordThatIsSaved) {
    MenuEngine engine = started();
    // Copied before the toggle, since the toggle changes the record that state() shows.
    const std::int32_t style = engine.state().style_index;
    const MenuUpdate toggled = engine.toggleStyle();
    EXPECT_TRUE(toggled.colours);
    EXPECT_EQ(engine.state().style_index, nextStyle(style));
    EXPECT_EQ(engine.colours(), paletteRow(engine.state().style_index));

    const bool on_top = engine.onTop();
    EXPECT_TRUE(engine.toggleOnTop().on_top);
    // The record holds the flag as the number 0 or 1, while onTop() answers with a bool.
    EXPECT_EQ(engine.state().on_top, on_top ? 0 : 1);
    engine.toggleOnTop();
    EXPECT_EQ(engine.onTop(), on_top);
}

TEST_F(MenuEngineTable, TheTimeOutEndsOnlyAfterItsSpanWithoutInput) {
    using namespace std::chrono_literals;
    // The clock's epoch, the same moment that started() passes to start(), so the offsets below
    // count from the start of the engine.
    const MenuEngine::Clock::time_point t0{};
    MenuEngine engine = started({"5"});
    ASSERT_TRUE(engine.timeoutRunning());
    EXPECT_EQ(engine.tick(t0 + 4s).ending, Ending::None);
    // Moves the end from 5 s to 4 + 5 = 9 s: the tick at 8 s stays quiet, and the one at exactly 9
    // s ends the menu.
    engine.userInput(t0 + 4s);
    EXPECT_EQ(engine.tick(t0 + 8s).ending, Ending::None);
    EXPECT_EQ(engine.tick(t0 + 9s).ending, Ending::Timeout);

    MenuEngine without = started();
    // Without a time-out parameter there is no next tick to wait for, and no span is long enough
    // to end the menu.
    EXPECT_FALSE(without.nextTick(t0).has_value());
    EXPECT_EQ(without.tick(t0 + 100000s).ending, Ending::None);
}

// recordEnd is a plain function with no state of its own, so the codes are kept here; a test
// clears the list before it records.
std::vector<int> g_ended;
// Returns to the caller instead of ending the process, so the test goes on after leave().
void recordEnd(int code) {
    g_ended.push_back(code);
}

TEST_F(MenuEngineTable, LeavingSavesWhatTheEndingSays) {
    g_ended.clear();
    setProcessEnder(recordEnd);
    MenuEngine engine = started();
    // Has no ending, so leave() records nothing, but the engine is on page index 1 now. The click
    // on 4 therefore ends with 10 + 4 = 14, and the close after it adds no code, which leaves
    // exactly one entry.
    engine.leave(engine.nextPage());
    engine.leave(engine.clickButton(4));
    engine.leave(engine.close());
    setProcessEnder(nullptr);
    EXPECT_EQ(g_ended, std::vector<int>{14});
    // SetUp emptied the folder, so a file that opens here was written during this test.
    std::ifstream saved(dir_ / "winkvor.dat", std::ios::binary);
    EXPECT_TRUE(saved.good());
}

// The views that read their own input go through the driver: each ending carried out once, the
// time-out started again by the input before anything else looks at it.
TEST_F(MenuEngineTable, TheDriverCarriesOutTheEndingOfEachInput) {
    using Call = std::function<MenuUpdate(MenuEngine&)>;
    struct Case {
        const char* name;
        std::vector<std::string> params;
        Call call;
        std::vector<int> ended;
        bool closed;
        bool missing_file = false;
    };
    const Case cases[] = {
        {"a click on 4 on page 2",
         {},
         [](MenuEngine& e) {
             // The update of this page turn is dropped; the driver sees only the click that
             // follows, which counts from page index 1.
             e.nextPage();
             return e.clickButton(4);
         },
         {14},
         true},
        {"Esc closes, saving no choice",
         {},
         [](MenuEngine& e) { return e.key(Key::Escape); },
         {},
         true},
        {"a page turn goes on", {}, [](MenuEngine& e) { return e.nextPage(); }, {}, false},
        {"error mode: a click chooses nothing",
         {},
         [](MenuEngine& e) { return e.clickButton(1); },
         {},
         false,
         true},
        {"the input restarts the time-out",
         {"5"},
         [](MenuEngine&) { return MenuUpdate{}; },
         {},
         false},
    };
    for (const Case& c : cases) {
        g_ended.clear();
        setProcessEnder(recordEnd);
        MenuEngine engine = started(c.params, c.missing_file);
        MenuDriver driver(engine);
        // The driver gets the call itself and not its result, so that it can restart the time-out
        // in the right order around it.
        driver.input([&] { return c.call(engine); });
        driver.tick(); // started long ago: only the input keeps the time-out from ending
        setProcessEnder(nullptr);
        EXPECT_EQ(g_ended, c.ended) << c.name;
        EXPECT_EQ(driver.closed(), c.closed) << c.name;
    }
    // The counterpart to the last row: the same five-second time-out, but no input before the
    // tick. The start lies at the clock's epoch, so the span is long over and the tick ends the
    // menu with kExitTimeout.
    g_ended.clear();
    setProcessEnder(recordEnd);
    MenuEngine engine = started({"5"});
    MenuDriver driver(engine);
    driver.tick();
    setProcessEnder(nullptr);
    EXPECT_EQ(g_ended, std::vector<int>{kExitTimeout}) << "no input: the time-out ends";
    EXPECT_TRUE(driver.closed());
}

} // namespace
} // namespace winkvor
