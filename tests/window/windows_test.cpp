// The two windows on the real backend of this build (Qt offscreen, or Win32 under Wine), through
// the forms layer only: creation sequence, error mode, events.

#include "start_exit/leaving.h"
#include "start_exit/state_file.h"
#include "window/main_window.h"
#include "window/help_window.h"
#include "engine/help_texts.h"
#include "engine/help_window_layout.h"
#include "engine/main_window_layout.h"
#include "engine/styles.h"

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

std::vector<int> g_exit_codes;
void recordExit(int code) {
    g_exit_codes.push_back(code);
}

class Windows : public testing::Test {
protected:
    void SetUp() override {
        g_exit_codes.clear();
        setProcessEnder(recordExit);
        dir_ = fs::temp_directory_path() /
               ("winkvor-windows-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        menu_ = (dir_ / "menu.dat").string();
        state_ = (dir_ / "winkvor.dat").string();
        writeFile(menu_,
                  "#Erste\r\nEins\r\n&Word\r\n&5 F\x81nf\r\n#Zweite &Gruppe\r\nA\r\nB\r\nC\r\nD\r\n"
                  "F\x81nf\r\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void writeFile(const std::string& path, const std::string& bytes) {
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
    writeState({15, 4, 1, {}});
    TForm1 form({menu_, "p"}, state_);

    EXPECT_EQ(form.navigation().page_index, 1);
    EXPECT_EQ(form.TabControl1.tabIndex(), 1);
    EXPECT_EQ(form.navigation().selection, 5);
    EXPECT_EQ(form.Label1.caption(), "Zweite &Gruppe");
    EXPECT_EQ(form.SpeedButton5.caption().substr(0, 6), "F\u00FCnf ");
    EXPECT_EQ(form.SpeedButton5.caption().size(), 37u); // 36 characters, ü has two bytes
    EXPECT_EQ(form.Label2.caption(), "15 ");
    EXPECT_EQ(form.Label1.color(), Color::rgb(128, 0, 0));
    EXPECT_EQ(form.Label9.color(), Color::rgb(255, 0, 0)); // position 5 highlighted
    EXPECT_EQ(form.Label10.color(), Color::rgb(160, 160, 164));
    EXPECT_TRUE(form.stayOnTop());
    EXPECT_TRUE(form.PopupMenu1.isChecked(form.ImmerimVordergrund1));
    EXPECT_EQ(form.Label2.hint(), "Errorlevel");
    EXPECT_EQ(form.caption(), "Programm - Manager ");
}

TEST_F(Windows, ControlsStandWhereTheLayoutTablePutsThem) {
    TForm1 form({menu_}, state_);
    struct Place {
        const char* name;
        const forms::Control& control;
        forms::Rect rect;
    };
    const std::vector<Place> places{
        {"tabs", form.TabControl1, layout::kTabControl},
        {"page title", form.Label1, layout::kPageTitle},
        {"status field", form.Label2, layout::kStatusField},
        {"status bar left", form.Label3, layout::kStatusBarLeft},
        {"status bar right", form.Label4, layout::kStatusBarRight},
        {"number 1", form.Label5, layout::numberLabel(1)},
        {"number 10", form.Label14, layout::numberLabel(10)},
        {"button 1", form.SpeedButton1, layout::positionButton(1)},
        {"button 5", form.SpeedButton5, layout::positionButton(5)},
        {"button 6", form.SpeedButton6, layout::positionButton(6)},
        {"button 10", form.SpeedButton10, layout::positionButton(10)},
        {"?", form.SpeedButton11, layout::kHelpButton},
        {"<----", form.SpeedButton12, layout::kPreviousButton},
        {">ESC<", form.SpeedButton13, layout::kCloseButton},
        {"---->", form.SpeedButton14, layout::kNextButton},
        {"O", form.SpeedButton15, layout::kMenuButton},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.control.bounds(), p.rect) << p.name;
        EXPECT_TRUE(p.control.isVisible()) << p.name;
    }
    EXPECT_EQ(form.TabControl1.tabCount(), 20);
    EXPECT_EQ(form.SpeedButton12.caption(), "<----");
    EXPECT_EQ(form.SpeedButton13.caption(), ">ESC<");
    EXPECT_EQ(form.SpeedButton14.caption(), "---->");
    EXPECT_EQ(form.SpeedButton15.caption(), "O");
    EXPECT_EQ(form.Label5.caption(), "0");
    EXPECT_EQ(form.Label14.caption(), "9");
}

TEST_F(Windows, FirstStartWithoutStateFileUsesDefaults) {
    TForm1 form({menu_, "30", "p"}, state_);
    EXPECT_EQ(form.navigation().page_index, 0);
    EXPECT_EQ(form.navigation().selection, 1); // last number 1 is no preselection
    EXPECT_EQ(form.Label2.caption(), "1 * ");
    EXPECT_EQ(form.Label1.color(), Color::rgb(192, 220, 192));
    EXPECT_TRUE(form.stayOnTop());
}

TEST_F(Windows, ErrorModeShowsTheCodeAndLeavesTheStateFileAlone) {
    struct Case {
        Parameters params;
        const char* code;
    };
    for (const Case& c : {Case{{}, "01"}, Case{{(dir_ / "missing.dat").string()}, "02"}}) {
        writeState({27, 3, 1, {9, 9, 9}});
        const std::string before = readFile(state_);
        TForm1 form(c.params, state_);
        EXPECT_EQ(form.SpeedButton11.bounds().width, 525);
        EXPECT_EQ(form.SpeedButton11.caption(),
                  std::string("Fehler ") + c.code +
                      ": Das Programm wurde ohne oder mit falschen Kommandozeilenparametern "
                      "gestartet!  >> HILFE <<");
        for (forms::SpeedButton* hidden :
             {&form.SpeedButton12, &form.SpeedButton13, &form.SpeedButton14, &form.SpeedButton15}) {
            EXPECT_FALSE(hidden->isVisible());
        }
        EXPECT_EQ(form.SpeedButton1.caption(), "");
        EXPECT_NE(form.Label1.caption(), ""); // the cause, instead of an empty page title
        EXPECT_FALSE(form.stayOnTop());

        form.FormKeyPress(U'3');
        form.FormKeyDown(forms::vk::Return);
        form.SpeedButton2.click();
        form.FormKeyDown(forms::vk::Escape);
        EXPECT_TRUE(g_exit_codes.empty());
        EXPECT_TRUE(form.FormCloseQuery());
        EXPECT_EQ(readFile(state_), before);
    }
}

TEST_F(Windows, ChoicesEndWithTheProgramNumberAndSaveIt) {
    struct Case {
        const char* name;
        std::function<void(TForm1&)> act;
        int expected;
    };
    const std::vector<Case> cases{
        {"click", [](TForm1& f) { f.SpeedButton7.click(); }, 7},
        {"tab then click",
         [](TForm1& f) {
             f.TabControl1.setTabIndex(6);
             f.TabControl1Change();
             f.SpeedButton3.click();
         },
         63},
        {"page down then digit",
         [](TForm1& f) {
             f.FormKeyDown(forms::vk::Next);
             f.FormKeyPress(U'0');
         },
         11},
        {"arrows then enter",
         [](TForm1& f) {
             f.FormKeyDown(forms::vk::Right);
             f.FormKeyDown(forms::vk::Down);
             f.FormKeyDown(forms::vk::Return);
         },
         7},
        {"accelerator lower case", [](TForm1& f) { f.FormKeyPress(U'w'); }, 2},
        {"accelerator upper case", [](TForm1& f) { f.FormKeyPress(U'W'); }, 2},
        {"accelerator wins over the digit table", [](TForm1& f) { f.FormKeyPress(U'5'); }, 3},
        {"next arrow button then last page digit",
         [](TForm1& f) {
             f.FormKeyDown(forms::vk::End);
             f.SpeedButton14.click(); // no page after "20"
             f.FormKeyPress(U'9');
         },
         200},
    };
    for (const Case& c : cases) {
        g_exit_codes.clear();
        writeState({0, 2, 0, {}});
        TForm1 form({menu_}, state_);
        c.act(form);
        ASSERT_EQ(g_exit_codes.size(), 1u) << c.name;
        EXPECT_EQ(g_exit_codes[0], c.expected) << c.name;
        const StateRecord saved = readState();
        EXPECT_EQ(saved.last_number, c.expected) << c.name;
        EXPECT_EQ(saved.style_index, 2) << c.name;
    }
}

TEST_F(Windows, CloseQuerySavesZeroWithTheCurrentLook) {
    writeState({42, 1, 0, {}});
    TForm1 form({menu_}, state_);
    form.PopupMenu1.trigger(form.oggleStyle1);
    form.PopupMenu1.trigger(form.ImmerimVordergrund1);
    EXPECT_TRUE(form.stayOnTop());
    form.FormKeyDown(forms::vk::Next);
    EXPECT_TRUE(form.FormCloseQuery());
    const StateRecord saved = readState();
    EXPECT_EQ(saved.last_number, 0);
    EXPECT_EQ(saved.style_index, 2);
    EXPECT_EQ(saved.on_top, 1);
    EXPECT_TRUE(g_exit_codes.empty());
}

TEST_F(Windows, PointingAtAButtonPreviewsItsNumber) {
    TForm1 form({menu_}, state_);
    form.FormKeyDown(forms::vk::Next);
    form.SpeedButton8.onMouseEnter();
    EXPECT_EQ(form.Label2.caption(), "18 ");
    EXPECT_EQ(form.highlightedPosition(), 8);
    form.SpeedButton8.onMouseLeave();
    EXPECT_EQ(form.Label2.caption(), "11 ");
    EXPECT_EQ(form.navigation().selection, 1);
}

TEST_F(Windows, HelpControlsStandWhereItsLayoutTablePutsThem) {
    TForm2 help([] { return Color::rgb(1, 2, 3); });
    struct Place {
        const char* name;
        const forms::Control& control;
        forms::Rect rect;
    };
    const std::vector<Place> places{
        {"tabs", help.TabControl1, help_layout::kTabControl},
        {"text", help.Memo1, help_layout::kText},
        {"licence", help.Label4, help_layout::kLicence},
        {"maker", help.Label5, help_layout::kMaker},
        {"version", help.Label6, help_layout::kVersion},
        {"licence file", help.Label3, help_layout::kLicenceFile},
        {"checker", help.Label2, help_layout::kChecker},
        {"command line", help.Label1, help_layout::kCommandLine},
        {"OK", help.Button1, help_layout::kOkButton},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.control.bounds(), p.rect) << p.name;
        EXPECT_TRUE(p.control.isVisible()) << p.name;
    }
    EXPECT_EQ(help.Label2.caption(), "Prüfen der Menüdatei: kvorcheck");
    EXPECT_EQ(help.Label1.caption(), "Aufruf: WinKvor --help");
    EXPECT_EQ(help.TabControl1.tabCount(), kHelpPageCount);
}

// In every style each text of both windows is drawn in the colour that reads on its background:
// the page title, status field and bars on the panel colour, the digits on the number and the
// highlight colour, and the help text on the panel colour.
TEST_F(Windows, EveryStyleDrawsReadableText) {
    TForm1 main({menu_}, state_);
    TForm2 help([&main] { return main.panelColour(); });
    main.setHelpWindow(&help);
    for (int toggle = 0; toggle < kStyleCount; ++toggle) {
        const std::vector<std::pair<const char*, const forms::Control*>> texts{
            {"page title", &main.Label1},
            {"status field", &main.Label2},
            {"status bar", &main.Label3},
            {"status bar", &main.Label4},
            {"digit 0 (highlighted)", &main.Label5},
            {"digit 1", &main.Label6},
            {"digit 9", &main.Label14}};
        for (const auto& [name, control] : texts) {
            EXPECT_GE(contrastRatio(control->textColor(), control->color()), 4.5)
                << name << " in style " << main.state().style_index;
        }
        forms::Timer closer;
        closer.onTimeout = [&] { help.Button1.click(); };
        closer.start(std::chrono::milliseconds(0));
        main.FormKeyDown(forms::vk::F1);
        EXPECT_GE(contrastRatio(help.Memo1.textColor(), help.Memo1.color()), 4.5)
            << "help text in style " << main.state().style_index;
        main.PopupMenu1.trigger(main.oggleStyle1);
    }
}

TEST_F(Windows, HelpKeepsItsPageAndTakesThePanelColour) {
    TForm1 main({menu_}, state_);
    TForm2 help([&main] { return main.panelColour(); });
    main.setHelpWindow(&help);
    EXPECT_EQ(help.caption(), "Programm - Manager - Hilfe");
    EXPECT_EQ(help.Label6.caption(), "Version: w2.0");
    EXPECT_NE(help.Memo1.text().find("Das Programm (WinKvor"), std::string::npos);

    help.TabControl1.setTabIndex(4);
    help.TabControl1Change();
    main.PopupMenu1.trigger(main.oggleStyle1);

    // F1 opens the help modally; close it from inside its own loop.
    bool was_visible = false;
    forms::Timer closer;
    closer.onTimeout = [&] {
        was_visible = help.isVisible();
        help.Button1.click();
    };
    closer.start(std::chrono::milliseconds(0));
    main.FormKeyDown(forms::vk::F1);
    EXPECT_TRUE(was_visible);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(main.Label2.caption(), "1 "); // the selection again, once the help has closed
    EXPECT_EQ(main.highlightedPosition(), 1);
    EXPECT_EQ(help.TabControl1.tabIndex(), 4);
    EXPECT_NE(help.Memo1.text().find("menue1.dat"), std::string::npos);
    EXPECT_EQ(help.Memo1.color(), Color::rgb(166, 202, 240));

    main.FormKeyDown(forms::vk::Down); // moves from the old selection, not from 0
    EXPECT_EQ(main.Label2.caption(), "2 ");
}

} // namespace
} // namespace winkvor
