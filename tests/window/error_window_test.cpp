// What the window itself tells a user who never sees stderr: the cause of error mode on the
// page, the help on the page that explains the codes, and after the help the number Enter
// returns. The same tests on every backend.

#include "engine/help_texts.h"
#include "start_exit/leaving.h"
#include "window/help_window.h"
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace winkvor {
namespace {

namespace fs = std::filesystem;

std::vector<int> g_codes;
void recordCode(int code) {
    g_codes.push_back(code);
}

class ErrorWindow : public testing::Test {
protected:
    void SetUp() override {
        g_codes.clear();
        setProcessEnder(recordCode);
        dir_ = fs::temp_directory_path() /
               ("winkvor-error-window-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        state_ = (dir_ / "winkvor.dat").string();
    }
    void TearDown() override {
        setProcessEnder(nullptr);
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Opens the help from the main window with act and closes it from inside its own loop,
    // after calling seen; returns the help's page while it was shown. The help window is given
    // to the main window first, unless the main window builds it when the help is first asked
    // for (as when F1 comes before the program has built it).
    enum class Given { Before, WhenAsked };
    static int helpPageWhileOpen(MainWindow& main, HelpWindow& help,
                                 const std::function<void()>& act,
                                 const std::function<void()>& seen = {},
                                 Given given = Given::Before) {
        int page = -1;
        forms::Timer closer;
        closer.onTimeout = [&] {
            if (help.isVisible()) {
                page = help.tabs.tabIndex();
                if (seen) {
                    seen();
                }
            }
            help.okButton.click();
        };
        closer.start(std::chrono::milliseconds(0));
        if (given == Given::Before) {
            main.setHelpWindow(&help);
        } else {
            main.setHelpWindowFactory([&help] { return &help; });
        }
        act();
        return page;
    }

    fs::path dir_;
    std::string state_;
};

TEST_F(ErrorWindow, ThePageTitleNamesTheCause) {
    const std::string long_name = path(std::string(120, 'x') + ".dat");
    struct Case {
        const char* name;
        Parameters params;
        std::string shown;
    };
    // Short names, relative to the current directory, are shown whole.
    const std::vector<Case> cases{
        {"no parameter", {}, "Es wurde keine Menüdatei angegeben."},
        {"missing, with a control character and an ampersand",
         {"fehlt\x1b"
          "b & c.dat"},
         "Die Menüdatei \"fehlt?b && c.dat\" existiert nicht."},
        {"a directory", {"."}, "Die Menüdatei \".\" ist ein Verzeichnis."},
    };
    for (const Case& c : cases) {
        MainWindow form(c.params, state_);
        EXPECT_EQ(form.pageTitle.caption(), c.shown) << c.name;
        EXPECT_TRUE(form.pageTitle.isVisible()) << c.name;
        // Turning pages does not replace the cause with an empty group name.
        form.keyDown(forms::vk::Next);
        EXPECT_EQ(form.pageTitle.caption(), c.shown) << c.name;
    }

    MainWindow form({long_name}, state_);
    const std::string shown = form.pageTitle.caption();
    EXPECT_LT(shown.size(), 100u);
    EXPECT_NE(shown.find("..."), std::string::npos);
    EXPECT_NE(shown.find("xxx.dat\" existiert nicht."), std::string::npos);
    EXPECT_EQ(form.pageTitle.hint(), "Die Menüdatei \"" + long_name + "\" existiert nicht.");
}

// The error codes, also when the help window is built only as F1 asks for it, and also when
// the user had turned the help to another page before.
TEST_F(ErrorWindow, TheHelpOpensOnTheErrorCodes) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> open_help;
        Given given;
    };
    const std::vector<Case> cases{
        {"the wide button", [](MainWindow& f) { f.helpButton.click(); }, Given::Before},
        {"F1", [](MainWindow& f) { f.keyDown(forms::vk::F1); }, Given::Before},
        {"F1 before the help window is built", [](MainWindow& f) { f.keyDown(forms::vk::F1); },
         Given::WhenAsked},
        {"the wide button before the help window is built",
         [](MainWindow& f) { f.helpButton.click(); }, Given::WhenAsked},
    };
    for (const Case& c : cases) {
        MainWindow main({path("fehlt.dat")}, state_);
        HelpWindow help([&main] { return main.panelColour(); });
        const auto open = [&] { c.open_help(main); };
        const auto turn_to_first = [&help] {
            help.tabs.setTabIndex(0);
            help.pageChanged();
        };
        EXPECT_EQ(helpPageWhileOpen(main, help, open, turn_to_first, c.given), kErrorCodesPage)
            << c.name;
        EXPECT_EQ(helpPageWhileOpen(main, help, open), kErrorCodesPage) << c.name;
        EXPECT_NE(help.text.text().find("02..Men"), std::string::npos) << c.name;
        EXPECT_FALSE(help.isVisible()) << c.name;
    }
    EXPECT_TRUE(g_codes.empty());
}

// Without an error the help first opens on its first page, and then where the user left it.
TEST_F(ErrorWindow, WithoutAnErrorTheHelpKeepsItsPage) {
    std::ofstream(path("m.dat"), std::ios::binary) << "#G\r\nA\r\n";
    for (const Given given : {Given::Before, Given::WhenAsked}) {
        MainWindow main({path("m.dat")}, state_);
        HelpWindow help([&main] { return main.panelColour(); });
        const auto open = [&] { main.helpButton.click(); };
        const auto turn_to_second = [&help] {
            help.tabs.setTabIndex(1);
            help.pageChanged();
        };
        EXPECT_EQ(helpPageWhileOpen(main, help, open, turn_to_second, given), 0);
        EXPECT_EQ(helpPageWhileOpen(main, help, open), 1);
    }
}

// F1 on page 2 with the third button selected: while the help is open the status shows no
// button; afterwards it shows 13 again, the number Enter returns.
TEST_F(ErrorWindow, AfterTheHelpTheStatusShowsWhatEnterChooses) {
    std::ofstream(path("m.dat"), std::ios::binary) << "#G\r\nA\r\n";
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> open_help;
    };
    const std::vector<Case> cases{
        {"F1", [](MainWindow& f) { f.keyDown(forms::vk::F1); }},
        {"the help button", [](MainWindow& f) { f.helpButton.click(); }},
    };
    for (const Case& c : cases) {
        g_codes.clear();
        MainWindow main({path("m.dat")}, state_);
        HelpWindow help([&main] { return main.panelColour(); });
        main.keyDown(forms::vk::Next);
        main.keyDown(forms::vk::Down);
        main.keyDown(forms::vk::Down);
        std::string status_while_open;
        helpPageWhileOpen(
            main, help, [&] { c.open_help(main); },
            [&] { status_while_open = main.statusField.caption(); });
        EXPECT_EQ(status_while_open, "10 ") << c.name;
        EXPECT_EQ(main.statusField.caption(), "13 ") << c.name;
        EXPECT_EQ(main.highlightedPosition(), 3) << c.name;
        main.keyDown(forms::vk::Return);
        EXPECT_EQ(g_codes, std::vector<int>{13}) << c.name;
    }
}

} // namespace
} // namespace winkvor
