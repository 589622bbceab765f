// The two windows on the real backend of this build (Qt offscreen, or Win32 under Wine), through
// the forms layer only: creation sequence, error mode, events.

#include "engine/help_texts.h"
#include "engine/styles.h"
#include "start_exit/leaving.h"
#include "start_exit/state_file.h"
#include "window/help_window.h"
#include "window/main_window.h"
#include "window_pixels/help_window_pixels.h"
#include "window_pixels/main_window_pixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace winkvor {
namespace {

namespace fs = std::filesystem;
using forms::Color;

// Collects the codes the program would have ended with. It is global because recordExit is a plain
// function and cannot capture a fixture; a list also shows an exit that happened twice or not at
// all.
std::vector<int> g_exit_codes;
// Unlike a real exit this returns, so the window is still alive afterwards and the test can
// inspect what was saved.
void recordExit(int code) {
    g_exit_codes.push_back(code);
}

// Gives each test its own directory with a menu of two pages, three entries on the first and five
// on the second, and a path for a state file that does not exist until a test writes it. Exits are
// redirected to recordExit before a window is built.
class Windows : public testing::Test {
protected:
    void SetUp() override {
        g_exit_codes.clear();
        setProcessEnder(recordExit);
        dir_ = fs::temp_directory_path() /
               ("winkvor-windows-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an interrupted run must go first, or an old state file would change the
        // defaults a test expects.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        menu_ = (dir_ / "menu.dat").string();
        state_ = (dir_ / "winkvor.dat").string();
        // Byte 0x81 is ü in the DOS code pages 437 and 850, and the captions must show it as such.
        // "&5" gives the third entry a digit as its accelerator, which competes with the digit
        // keys.
        writeFile(menu_,
                  "#Erste\r\nEins\r\n&Word\r\n&5 F\x81nf\r\n#Zweite &Gruppe\r\nA\r\nB\r\nC\r\nD\r\n"
                  "F\x81nf\r\n");
    }
    // The windows are locals of the test body, so they are already destroyed when the directory is
    // removed.
    void TearDown() override { fs::remove_all(dir_); }

    static void writeFile(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before a window reads them. Binary mode keeps CR LF from being translated.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeState(const StateRecord& r) {
        const auto bytes = encodeState(r);
        writeFile(state_, std::string(bytes.begin(), bytes.end()));
    }
    // Reads back what a window saved. A wrong size is reported but does not stop the helper: at
    // most kStateRecordSize bytes are copied and missing ones stay zero, so decodeState gets a
    // full record either way.
    StateRecord readState() {
        const std::string bytes = readFile(state_);
        EXPECT_EQ(bytes.size(), kStateRecordSize);
        std::array<std::uint8_t, kStateRecordSize> raw{};
        for (std::size_t i = 0; i < raw.size() && i < bytes.size(); ++i) {
            raw[i] = static_cast<std::uint8_t>(bytes[i]);
        }
        return decodeState(raw);
    }

    fs::path dir_;
    std::string menu_;
    std::string state_;
};

TEST_F(Windows, CreationAppliesPreselectionStyleAndOnTop) {
    // Number 15 is page index 1, position 5, as each page holds ten numbers: 1 * 10 + 5. The other
    // values are style 4 and on-top set.
    writeState({15, 4, 1, {}});
    MainWindow form({menu_, "p"}, state_);

    EXPECT_EQ(form.navigation().page_index, 1);
    EXPECT_EQ(form.tabs.tabIndex(), 1);
    EXPECT_EQ(form.navigation().selection, 5);
    EXPECT_EQ(form.pageTitle.caption(), "Zweite &Gruppe");
    // Six bytes, not six characters: ü takes two in UTF-8, so this is "Fünf" and the first padding
    // space.
    EXPECT_EQ(form.buttons[4].caption().substr(0, 6), "F\u00FCnf ");
    EXPECT_EQ(form.buttons[4].caption().size(), 37u); // 36 characters, ü has two bytes
    EXPECT_EQ(form.statusField.caption(), "15 ");
    EXPECT_EQ(form.pageTitle.color(), Color::rgb(128, 0, 0));
    // The arrays count from 0 while positions count from 1, so index 4 is position 5.
    EXPECT_EQ(form.numberLabels[4].color(), Color::rgb(255, 0, 0)); // position 5 highlighted
    EXPECT_EQ(form.numberLabels[5].color(), Color::rgb(160, 160, 164));
    EXPECT_TRUE(form.stayOnTop());
    EXPECT_TRUE(form.popupMenu.isChecked(form.onTopItem));
    EXPECT_EQ(form.statusField.hint(), "Errorlevel");
    EXPECT_EQ(form.caption(), "Programm - Manager ");
}

TEST_F(Windows, ControlsStandWhereTheLayoutTablePutsThem) {
    MainWindow form({menu_}, state_);
    struct Place {
        const char* name;
        const forms::Control& control;
        forms::Rect rect;
    };
    const std::vector<Place> places{
        {"tabs", form.tabs, main_pixels::kTabControl},
        {"page title", form.pageTitle, main_pixels::kPageTitle},
        {"status field", form.statusField, main_pixels::kStatusField},
        {"status bar left", form.statusBarLeft, main_pixels::kStatusBarLeft},
        {"status bar right", form.statusBarRight, main_pixels::kStatusBarRight},
        {"number 1", form.numberLabels[0], main_pixels::numberLabel(1)},
        {"number 10", form.numberLabels[9], main_pixels::numberLabel(10)},
        {"button 1", form.buttons[0], main_pixels::positionButton(1)},
        {"button 5", form.buttons[4], main_pixels::positionButton(5)},
        {"button 6", form.buttons[5], main_pixels::positionButton(6)},
        {"button 10", form.buttons[9], main_pixels::positionButton(10)},
        {"?", form.helpButton, main_pixels::kHelpButton},
        {"<----", form.previousButton, main_pixels::kPreviousButton},
        {">ESC<", form.closeButton, main_pixels::kCloseButton},
        {"---->", form.nextButton, main_pixels::kNextButton},
        {"O", form.menuButton, main_pixels::kMenuButton},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.control.bounds(), p.rect) << p.name;
        EXPECT_TRUE(p.control.isVisible()) << p.name;
    }
    // Twenty tabs of ten positions give the numbers 1 to 200, however few pages the menu fills.
    EXPECT_EQ(form.tabs.tabCount(), 20);
    EXPECT_EQ(form.previousButton.caption(), "<----");
    EXPECT_EQ(form.closeButton.caption(), ">ESC<");
    EXPECT_EQ(form.nextButton.caption(), "---->");
    EXPECT_EQ(form.menuButton.caption(), "O");
    // The digit is the position minus one, so key 0 chooses position 1 and key 9 position 10.
    EXPECT_EQ(form.numberLabels[0].caption(), "0");
    EXPECT_EQ(form.numberLabels[9].caption(), "9");
}

TEST_F(Windows, FirstStartWithoutStateFileUsesDefaults) {
    MainWindow form({menu_, "30", "p"}, state_);
    EXPECT_EQ(form.navigation().page_index, 0);
    EXPECT_EQ(form.navigation().selection, 1); // last number 1 is no preselection
    // The star appears here, where 30 is passed; the windows opened without that argument show
    // just the number and a space.
    EXPECT_EQ(form.statusField.caption(), "1 * ");
    EXPECT_EQ(form.pageTitle.color(), Color::rgb(192, 220, 192));
    EXPECT_TRUE(form.stayOnTop());
}

TEST_F(Windows, ErrorModeShowsTheCodeAndLeavesTheStateFileAlone) {
    struct Case {
        Parameters params;
        const char* code;
    };
    for (const Case& c : {Case{{}, "01"}, Case{{(dir_ / "missing.dat").string()}, "02"}}) {
        // The record holds values that would be visible if applied, such as on-top, and non-zero
        // trailing bytes, so that rewriting the file would show up in the byte comparison.
        writeState({27, 3, 1, {9, 9, 9}});
        const std::string before = readFile(state_);
        MainWindow form(c.params, state_);
        EXPECT_EQ(form.helpButton.bounds().width, 525);
        EXPECT_EQ(form.helpButton.caption(),
                  std::string("Fehler ") + c.code +
                      ": Das Programm wurde ohne oder mit falschen Kommandozeilenparametern "
                      "gestartet!  >> HILFE <<");
        for (forms::SpeedButton* hidden :
             {&form.previousButton, &form.closeButton, &form.nextButton, &form.menuButton}) {
            EXPECT_FALSE(hidden->isVisible());
        }
        EXPECT_EQ(form.buttons[0].caption(), "");
        EXPECT_NE(form.pageTitle.caption(), ""); // the cause, instead of an empty page title
        EXPECT_FALSE(form.stayOnTop());

        // None of the usual ways to choose or leave may end the program with a number, as it could
        // be mistaken for a menu choice.
        form.keyPress(U'3');
        form.keyDown(forms::vk::Return);
        form.buttons[1].click();
        form.keyDown(forms::vk::Escape);
        EXPECT_TRUE(g_exit_codes.empty());
        // Closing is still allowed in error mode, but it must not save anything.
        EXPECT_TRUE(form.closeQuery());
        EXPECT_EQ(readFile(state_), before);
    }
}

TEST_F(Windows, ChoicesEndWithTheProgramNumberAndSaveIt) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> act;
        int expected;
    };
    // Each expected number is page index * 10 + position. Tab index 6 with the third button gives
    // 63, and digit 0 on the second page gives 11. Right moves five positions and Down one, so the
    // arrows go from 1 to 6 to 7. Key 5 would be position 6 by the digit table, but the
    // accelerator of the third entry comes first.
    const std::vector<Case> cases{
        {"click", [](MainWindow& f) { f.buttons[6].click(); }, 7},
        {"tab then click",
         [](MainWindow& f) {
             // The page change is reported to the window by hand after the tab has been set.
             f.tabs.setTabIndex(6);
             f.pageChanged();
             f.buttons[2].click();
         },
         63},
        {"page down then digit",
         [](MainWindow& f) {
             f.keyDown(forms::vk::Next);
             f.keyPress(U'0');
         },
         11},
        {"arrows then enter",
         [](MainWindow& f) {
             f.keyDown(forms::vk::Right);
             f.keyDown(forms::vk::Down);
             f.keyDown(forms::vk::Return);
         },
         7},
        {"accelerator lower case", [](MainWindow& f) { f.keyPress(U'w'); }, 2},
        {"accelerator upper case", [](MainWindow& f) { f.keyPress(U'W'); }, 2},
        {"accelerator wins over the digit table", [](MainWindow& f) { f.keyPress(U'5'); }, 3},
        {"next arrow button then last page digit",
         [](MainWindow& f) {
             f.keyDown(forms::vk::End);
             // The last page stays in place, so digit 9 then means 19 * 10 + 10 = 200.
             f.nextButton.click(); // no page after "20"
             f.keyPress(U'9');
         },
         200},
    };
    for (const Case& c : cases) {
        g_exit_codes.clear();
        // Rewritten for each case, because the previous choice has saved its own number in the
        // file.
        writeState({0, 2, 0, {}});
        MainWindow form({menu_}, state_);
        c.act(form);
        // Fatal on purpose, since the next line reads element 0. It also catches a choice that
        // ends the program twice.
        ASSERT_EQ(g_exit_codes.size(), 1u) << c.name;
        EXPECT_EQ(g_exit_codes[0], c.expected) << c.name;
        const StateRecord saved = readState();
        EXPECT_EQ(saved.last_number, c.expected) << c.name;
        EXPECT_EQ(saved.style_index, 2) << c.name;
    }
}

TEST_F(Windows, CloseQuerySavesZeroWithTheCurrentLook) {
    writeState({42, 1, 0, {}});
    MainWindow form({menu_}, state_);
    form.popupMenu.trigger(form.styleItem);
    form.popupMenu.trigger(form.onTopItem);
    EXPECT_TRUE(form.stayOnTop());
    // Moves the selection to 11, to show that closing stores 0 and neither the selection nor the
    // old 42.
    form.keyDown(forms::vk::Next);
    EXPECT_TRUE(form.closeQuery());
    const StateRecord saved = readState();
    EXPECT_EQ(saved.last_number, 0);
    EXPECT_EQ(saved.style_index, 2);
    EXPECT_EQ(saved.on_top, 1);
    // closeQuery saves and gives its consent, but does not itself end the process with a code.
    EXPECT_TRUE(g_exit_codes.empty());
}

TEST_F(Windows, PointingAtAButtonPreviewsItsNumber) {
    MainWindow form({menu_}, state_);
    form.keyDown(forms::vk::Next);
    // The handlers are called directly, so the test does not depend on a real pointer. Index 7 on
    // the second page is 10 + 8 = 18.
    form.buttons[7].onMouseEnter();
    EXPECT_EQ(form.statusField.caption(), "18 ");
    EXPECT_EQ(form.highlightedPosition(), 8);
    form.buttons[7].onMouseLeave();
    // Pointing is only a preview: leaving brings back the selected number, and the selection
    // itself stays at 1.
    EXPECT_EQ(form.statusField.caption(), "11 ");
    EXPECT_EQ(form.navigation().selection, 1);
}

TEST_F(Windows, HelpControlsStandWhereItsLayoutTablePutsThem) {
    // The window asks this callback for its panel colour; any colour will do for a test of
    // positions.
    HelpWindow help([] { return Color::rgb(1, 2, 3); });
    struct Place {
        const char* name;
        const forms::Control& control;
        forms::Rect rect;
    };
    const std::vector<Place> places{
        {"tabs", help.tabs, help_pixels::kTabControl},
        {"text", help.text, help_pixels::kText},
        {"licence", help.licence, help_pixels::kLicence},
        {"maker", help.maker, help_pixels::kMaker},
        {"version", help.version, help_pixels::kVersion},
        {"licence file", help.licenceFile, help_pixels::kLicenceFile},
        {"checker", help.checker, help_pixels::kChecker},
        {"command line", help.commandLine, help_pixels::kCommandLine},
        {"OK", help.okButton, help_pixels::kOkButton},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.control.bounds(), p.rect) << p.name;
        EXPECT_TRUE(p.control.isVisible()) << p.name;
    }
    EXPECT_EQ(help.checker.caption(), "Prüfen der Menüdatei: kvorcheck");
    EXPECT_EQ(help.commandLine.caption(), helpMakerLines()[kHelpCommandLine]);
    // One tab per help page, because the tab index is also the page number given to helpPageText.
    EXPECT_EQ(help.tabs.tabCount(), kHelpPageCount);
}

// In every style each text of both windows is drawn in the colour that reads on its background:
// the page title, status field and bars on the panel colour, the digits on the number and the
// highlight colour, and the help text on the panel colour.
TEST_F(Windows, EveryStyleDrawsReadableText) {
    MainWindow main({menu_}, state_);
    // The callback refers to main, so main is declared first and thus destroyed last.
    HelpWindow help([&main] { return main.panelColour(); });
    main.setHelpWindow(&help);
    // One toggle at the end of each pass visits every style once, as the styles form a ring of
    // kStyleCount.
    for (int toggle = 0; toggle < kStyleCount; ++toggle) {
        const std::vector<std::pair<const char*, const forms::Control*>> texts{
            {"page title", &main.pageTitle},
            {"status field", &main.statusField},
            {"status bar", &main.statusBarLeft},
            {"status bar", &main.statusBarRight},
            {"digit 0 (highlighted)", &main.numberLabels[0]},
            {"digit 1", &main.numberLabels[1]},
            {"digit 9", &main.numberLabels[9]}};
        for (const auto& [name, control] : texts) {
            EXPECT_GE(contrastRatio(control->textColor(), control->color()), 4.5)
                << name << " in style " << main.state().style_index;
        }
        forms::Timer closer;
        closer.onTimeout = [&] { help.okButton.click(); };
        // Must be started before F1, because keyDown returns only when the help has closed; the
        // timer fires inside the help's own loop.
        closer.start(std::chrono::milliseconds(0));
        main.keyDown(forms::vk::F1);
        // Checked after the help was opened in this pass, so that it has taken the current style's
        // colour.
        EXPECT_GE(contrastRatio(help.text.textColor(), help.text.color()), 4.5)
            << "help text in style " << main.state().style_index;
        main.popupMenu.trigger(main.styleItem);
    }
}

TEST_F(Windows, HelpKeepsItsPageAndTakesThePanelColour) {
    MainWindow main({menu_}, state_);
    HelpWindow help([&main] { return main.panelColour(); });
    main.setHelpWindow(&help);
    EXPECT_EQ(help.caption(), "Programm - Manager - Hilfe");
    EXPECT_EQ(help.version.caption(), "Version: w2.0");
    EXPECT_NE(help.text.text().find("Das Programm (WinKvor"), std::string::npos);

    help.tabs.setTabIndex(4);
    help.pageChanged();
    // The style changes after the help window was built, so the colour expected below proves that
    // it is fetched on opening, not kept from construction.
    main.popupMenu.trigger(main.styleItem);

    // F1 opens the help modally; close it from inside its own loop.
    bool was_visible = false;
    forms::Timer closer;
    closer.onTimeout = [&] {
        // Has to be noted here, as the help is hidden again by the time keyDown returns.
        was_visible = help.isVisible();
        help.okButton.click();
    };
    closer.start(std::chrono::milliseconds(0));
    main.keyDown(forms::vk::F1);
    EXPECT_TRUE(was_visible);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(main.statusField.caption(), "1 "); // the selection again, once the help has closed
    EXPECT_EQ(main.highlightedPosition(), 1);
    EXPECT_EQ(help.tabs.tabIndex(), 4);
    EXPECT_EQ(help.text.text(), helpPageText(4));
    EXPECT_EQ(help.text.color(), Color::rgb(166, 202, 240));

    main.keyDown(forms::vk::Down); // moves from the old selection, not from 0
    EXPECT_EQ(main.statusField.caption(), "2 ");
}

} // namespace
} // namespace winkvor
