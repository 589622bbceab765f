/*
 * Checks the help pages as plain text, for Windows and POSIX and for the help window and the text
 * screen. Platform and view are arguments of helpPageText, so one build on either system can check
 * all four combinations. One test looks at the form of the pages, line breaks and placeholders,
 * over kAllReaders. The others use tables of a page, a piece of text and whether it must be there,
 * followed by sweeps for words of the wrong platform. The German and the English wording have
 * separate tables, and the English one is skipped unless the program's language is English.
 */
#include "engine/help_texts.h"
#include "text/translate.h"

#include <gtest/gtest.h>

#include <string>

namespace winkvor {
namespace {

constexpr HelpPlace kWindow = HelpPlace::Window;
constexpr HelpPlace kText = HelpPlace::TextScreen;

// Where a page is read: Windows or POSIX, the help window or a text screen.
struct Reader {
    // Chooses the wording to ask for, not the system the test runs on.
    bool windows;
    HelpPlace place;
};
// The full product of platform and view; a further view has to be added here for both platforms,
// or the form of its pages goes unchecked.
constexpr Reader kAllReaders[] = {{true, kWindow}, {true, kText}, {false, kWindow}, {false, kText}};

// Used in failure messages only: {true, kText} reads "Windows text screen", which tells which of
// the four texts of a page is wrong.
std::string where(const Reader& r) {
    return std::string(r.windows ? "Windows " : "POSIX ") +
           (r.place == kWindow ? "window" : "text screen");
}

// Pages are counted from 0. Both the breaks and the placeholders are checked in the finished text,
// after the names of the platform have been put in.
TEST(HelpTexts, EveryPageHasCrLfBreaksAndNoPlaceholderLeft) {
    for (const Reader& r : kAllReaders) {
        for (int page = 0; page < kHelpPageCount; ++page) {
            const std::string text = helpPageText(page, r.windows, r.place);
            // An empty page would pass the checks that follow, since there is nothing in it to
            // find, so emptiness has to fail first.
            ASSERT_FALSE(text.empty()) << where(r) << " page " << page;
            // Goes from one \n to the next and wants a \r right before it. The test for i > 0
            // comes first because a \n at the very start has no character before it to look at.
            for (std::size_t i = text.find('\n'); i != std::string::npos;
                 i = text.find('\n', i + 1)) {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << where(r) << " page " << page;
            }
            // These are the numbered places where text is put in. One still visible means that a
            // page went out without its names filled in, for instance because a translation
            // spelled the place differently.
            EXPECT_EQ(text.find("%1$s"), std::string::npos) << where(r) << " page " << page;
            EXPECT_EQ(text.find("%2$s"), std::string::npos) << where(r) << " page " << page;
        }
        // Page numbers outside the range give an empty text instead of an error, on both sides:
        // the last page is 5, so 6 is the first number too high. Together with the check for empty
        // pages above this also keeps kHelpPageCount from growing past 6 unnoticed.
        EXPECT_EQ(helpPageText(6, r.windows, r.place), "");
        EXPECT_EQ(helpPageText(-1, r.windows, r.place), "");
    }
}

// On Windows the window's pages carry the old program's quoted lines; each platform's pages
// say only what holds there (no DOS, no errorlevel on Linux; cmd's 9009 only on Windows), and
// each view names its own ways out of the error screen.
TEST(HelpTexts, SpeakOfThePlatformAndTheView) {
    // The needle is searched for literally, tabs and \r\n included. Starting one with \r\n ties it
    // to the beginning of a line: "\r\n0\t" finds the entry for code 0 and not the end of a longer
    // number.
    struct Case {
        bool windows;
        HelpPlace place;
        int page;
        const char* needle;
        bool present;
    };
    // Each row spells out Case because a loop over a bare braced list has to deduce its element
    // type. When a help text is reworded, the row that quotes it has to change with it.
    for (const Case& c : {
             // A row with false is worth most beside a row with true for the same piece: "9009"
             // must be on page 3 for Windows and missing there for POSIX. On its own, a false row
             // would also pass if the wording had merely changed.
             Case{true, kWindow, 0, "Das Programm (WinKvor.exe) ist", true},
             Case{true, kWindow, 0, "\"Alt+F4\"", true},
             Case{true, kWindow, 0, "\"*\"", true},
             Case{true, kWindow, 0, "nicht unter Windows 3.11 oder 95", true},
             Case{true, kWindow, 1, "+, -, PU, PD, Pos1, Ende, ESC, 0..9", true},
             Case{true, kWindow, 1, "Pos1\terste Seite\r\n", true},
             Case{true, kWindow, 1, "\"Immer im Vordergrund\"", true},
             Case{true, kWindow, 2, "da Windows andere Zeichensätze verwendet als DOS", true},
             Case{true, kWindow, 2, "36 statt 26", true},
             Case{true, kWindow, 3, "(\"help | more\")", true},
             Case{true, kWindow, 3, "Der Aufruf: WinKvor.exe Menüdatei [Sekunden] [p]", true},
             Case{true, kWindow, 3,
                  "#Name Programmgruppe 1\r\nName Programm 1\r\n      :\r\n"
                  "#Name Programmgruppe 2\r\n      :",
                  true},
             Case{true, kWindow, 3, "\r\n0\t\"Alt+F4\" und ähnliches\r\n", true},
             Case{true, kWindow, 3, "\r\n9009\tcmd hat WinKvor nicht gefunden\r\n", true},
             Case{true, kWindow, 3, "\r\n255\tWinKvor konnte nicht laufen", true},
             Case{true, kWindow, 4, "WinKvor menue2.dat 30 p", true},
             Case{true, kWindow, 4, "#     <<   Einfache Kommandos (1)  >>", true},
             Case{true, kWindow, 4, "> Datenträgerbezeichnung von C: <", true},
             Case{true, kWindow, 5, "01..es wurden keine Parameter übergeben,", true},
             Case{true, kWindow, 5, "02..Menüdatei konnte nicht gelesen werden.", true},
             Case{true, kWindow, 5, "\"Alt+F4\" oder dem Schließfeld geschlossen (Errorlevel 0)",
                  true},
             // The console: Alt+F4 closes the console itself, so Esc is the way out; the
             // program there is WinKvor.com, and the console always reports the mouse.
             Case{true, kText, 0, "Das Beenden mit Esc liefert keinen Errorlevel", true},
             Case{true, kText, 0, "Das Programm (WinKvor.com) ist", true},
             Case{true, kText, 3, "Der Aufruf: WinKvor.com Menüdatei [Sekunden] [p]", true},
             Case{true, kText, 1, "F1 oder ?\tdiese Hilfe", true},
             Case{true, kText, 1, "startet das Programm dahinter; die Registernummern", true},
             Case{true, kText, 1, "Terminal", false},
             Case{false, kText, 1, "wo das Terminal die Maus meldet", true},
             Case{true, kText, 1, "Umschalt+F10", false},
             Case{true, kText, 3, "\r\n0\tEsc und ähnliches\r\n", true},
             Case{true, kText, 5, "Esc schließt die Fehleranzeige (Errorlevel 0)", true},
             Case{true, kText, 5, "Alt+F4 schlösse die Konsole selbst", true},
             Case{true, kText, 5, "Schließfeld", false},
             // Linux: a shell script, its exit code, and nothing of DOS or old Windows.
             Case{false, kWindow, 0, "Das Programm (WinKvor) ist", true},
             Case{false, kWindow, 0, "Shell-Skript", true},
             Case{false, kWindow, 0, "man WinKvor", true},
             Case{false, kWindow, 0, "Windows 3.11", false},
             Case{false, kWindow, 0, "Windows NT", false},
             Case{false, kWindow, 2, "Windows andere Zeichensätze", false},
             Case{false, kWindow, 2, "UTF-8", true},
             Case{false, kWindow, 3, "help | more", false},
             Case{false, kWindow, 3, "Der Aufruf: WinKvor Menüdatei [Sekunden] [p]", true},
             Case{false, kWindow, 3, "\r\n126, 127\tdie Shell konnte WinKvor nicht", true},
             Case{false, kWindow, 3, "9009", false},
             Case{false, kWindow, 3, "WinKvor.com", false},
             Case{false, kWindow, 4, " beispiel.bat -----", false},
             Case{false, kWindow, 4, " beispiel.sh -----", true},
             Case{false, kWindow, 4, " menue1-linux.dat -----", true},
             Case{false, kWindow, 4, "\"$winkvor\" \"$here/menue2-linux.dat\" 30 p", true},
             Case{false, kWindow, 4, "/usr/share/doc/winkvor/examples", true},
             Case{false, kWindow, 5, "Shell-Skripts", true},
             Case{false, kWindow, 5, "(Exit-Code 0)", true},
             Case{false, kText, 0, "Das Beenden mit Esc wählt nichts (Exit-Code 0)", true},
             Case{false, kText, 5, "Esc schließt die Fehleranzeige (Exit-Code 0)", true},
             Case{false, kText, 5, "Alt+F4", false},
         }) {
        const std::string text = helpPageText(c.page, c.windows, c.place);
        // One comparison serves both kinds of row: found and present must agree, so a missing
        // needle fails where present is true and a found one where it is false.
        EXPECT_EQ(text.find(c.needle) != std::string::npos, c.present)
            << where({c.windows, c.place}) << " page " << c.page << ": " << c.needle;
    }
    // The rows above check single places; this sweep looks for the Windows words on whole POSIX
    // pages, in both views. Page 4, which shows the example files, is not part of it and is
    // covered by its own rows above.
    for (const HelpPlace place : {kWindow, kText}) {
        for (const int page : {0, 1, 2, 3, 5}) {
            const std::string text = helpPageText(page, false, place);
            for (const char* windows_word : {"Errorlevel", "DOS-Fenster", "WinKvor.exe"}) {
                EXPECT_EQ(text.find(windows_word), std::string::npos)
                    << where({false, place}) << " page " << page << ": " << windows_word;
            }
        }
    }
#ifdef _WIN32
    // With the page alone, helpPageText takes the platform of the build and the window. Each
    // branch can check only its own system, since the default differs between them.
    EXPECT_EQ(helpPageText(0), helpPageText(0, true, kWindow));
#else
    EXPECT_EQ(helpPageText(0), helpPageText(0, false, kWindow));
#endif
}

// The licence is named where it is: the Debian package's copyright file, or the ZIP's
// LICENSE.txt beside the programs.
TEST(HelpTexts, MakerLinesNameTheLicenceWhereItIs) {
    // The lines are picked by their named index, so the test holds when lines are moved as long as
    // the constants move too. The argument is again the platform, true for Windows, so both places
    // of the licence are checked in any build.
    EXPECT_EQ(helpMakerLines(false)[kHelpLicenceFile],
              "Lizenztext: /usr/share/doc/winkvor/copyright");
    EXPECT_EQ(helpMakerLines(true)[kHelpLicenceFile], "Lizenztext: LICENSE.txt neben WinKvor.exe");
    EXPECT_EQ(helpMakerLines(false)[kHelpCommandLine], "Mehr: man WinKvor");
}

// In English (engine_tests.english): exit code and shell script on Linux, errorlevel and
// batch file on Windows; the Example page shows the English example files of the platform.
TEST(HelpTextsInEnglish, SpeakOfThePlatformAndTheView) {
    // The needles below are English and would be missing from the pages in another language.
    // GTEST_SKIP returns from the test, so nothing after it runs, and the result shows as skipped
    // rather than passed.
    if (text::language() != "en") {
        GTEST_SKIP() << "runs in engine_tests.english";
    }
    struct Case {
        bool windows;
        HelpPlace place;
        int page;
        const char* needle;
        bool present;
    };
    // The row for 1001 quotes a number that follows from POSIX: a shell sees only the low eight
    // bits of an exit code, and 1001 - 3 * 256 = 233. Windows keeps the full value, so the 233
    // belongs to the POSIX page.
    for (const Case& c : {
             // The program's name differs in three ways, WinKvor on POSIX, WinKvor.exe in the
             // Windows window and WinKvor.com on the Windows text screen, so the opening sentence
             // and the usage line are checked for each of them.
             Case{false, kWindow, 0, "The program (WinKvor) is a simple program manager", true},
             Case{true, kWindow, 0, "The program (WinKvor.exe) is a simple program manager", true},
             Case{true, kWindow, 0, "errorlevel", true},
             Case{true, kWindow, 0, "Windows 3.11", true},
             Case{false, kWindow, 0, "shell script", true},
             Case{false, kWindow, 0, "Windows", false},
             Case{false, kWindow, 3, "\r\nUsage: WinKvor MENUFILE [SECONDS] [p]\r\n", true},
             Case{true, kWindow, 3, "\r\nUsage: WinKvor.exe MENUFILE [SECONDS] [p]\r\n", true},
             Case{true, kWindow, 3, "\r\n9009\tcmd could not find WinKvor\r\n", true},
             Case{false, kWindow, 3, "\r\n1001\tthe time ran out; the shell sees 233\r\n", true},
             Case{false, kWindow, 3, "9009", false},
             Case{true, kWindow, 4, " example.bat -----", true},
             Case{true, kWindow, 4, "\"%WINKVOR%\" \"%~dp0menu2.dat\" 30 p", true},
             Case{false, kWindow, 4, " example.sh -----", true},
             Case{false, kWindow, 4, " menu1-linux.dat -----", true},
             Case{false, kWindow, 4, " beispiel.sh -----", false},
             Case{false, kWindow, 1, "\"Always on Top\"", true},
             Case{false, kWindow, 1, "Home\tfirst page\r\n", true},
             Case{false, kWindow, 5, "\"Always on Top\"", true},
             Case{true, kText, 5, "Alt+F4 would close the console itself", true},
             Case{true, kText, 0, "The program (WinKvor.com) is a simple program manager", true},
             Case{true, kText, 3, "\r\nUsage: WinKvor.com MENUFILE [SECONDS] [p]\r\n", true},
             Case{false, kText, 5, "Esc closes the error screen (exit code 0)", true},
         }) {
        const std::string text = helpPageText(c.page, c.windows, c.place);
        // As in the German table, found and present must agree, and the message names platform,
        // view, page and needle, because the loop itself does not show which row failed.
        EXPECT_EQ(text.find(c.needle) != std::string::npos, c.present)
            << where({c.windows, c.place}) << " page " << c.page << ": " << c.needle;
    }
    for (const HelpPlace place : {kWindow, kText}) {
        // Page 4 is left out here as in the German sweep; the rows above look at its example
        // files.
        for (const int page : {0, 1, 2, 3, 5}) {
            const std::string text = helpPageText(page, false, place);
            for (const char* windows_word : {"errorlevel", "DOS window"}) {
                EXPECT_EQ(text.find(windows_word), std::string::npos)
                    << where({false, place}) << " page " << page << ": " << windows_word;
            }
        }
        // And on Windows nothing of Linux: errorlevel and batch file, not exit code and script.
        for (int page = 0; page < kHelpPageCount; ++page) {
            // This direction covers all pages, the one with the example files included, so a Linux
            // script shown to a Windows reader is found here.
            const std::string text = helpPageText(page, true, place);
            // The search is literal and minds upper and lower case: "$?" is no pattern, and
            // "terminal" does not match "Terminal" at the start of a sentence.
            for (const char* posix_word :
                 {"shell script", "exit code", "$?", "man WinKvor", "example.sh", "terminal"}) {
                EXPECT_EQ(text.find(posix_word), std::string::npos)
                    << where({true, place}) << " page " << page << ": " << posix_word;
            }
        }
    }
    // Compares the characters; a plain == on two C strings would compare their addresses. It
    // stands in this test because the caption is translated like the pages.
    EXPECT_STREQ(helpTabCaption(kErrorCodesPage), "Error codes");
}

} // namespace
} // namespace winkvor
