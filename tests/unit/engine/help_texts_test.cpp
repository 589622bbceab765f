#include "engine/help_texts.h"
#include "text/translate.h"

#include <gtest/gtest.h>

#include <string>

namespace winkvor {
namespace {

TEST(HelpTexts, CarryTheQuotedLinesAndCrLfBreaks) {
    struct Case {
        int page;
        const char* needle;
    };
    for (const Case& c : {Case{0, "Das Programm (WinKvor"},
                          Case{0, "\"Alt+F4\""},
                          Case{0, "\"*\""},
                          Case{0, "Windows NT"},
                          Case{0, "1001"},
                          Case{1, "+, -, PU, PD, Pos1, Ende, ESC, 0..9"},
                          Case{1, "\"Immer im Vordergrund\""},
                          Case{2, "Kvor.exe"},
                          Case{2, "36 statt 26"},
                          Case{3, "\"help | more\""},
                          Case{3, "#Name Programmgruppe 1\r\nName Programm 1\r\n"
                                  "      :\r\n#Name Programmgruppe 2\r\n      :"},
                          Case{3, "1001"},
                          Case{3, "Mauszeiger"},
                          Case{3, "als UTF-16 mit Byte Order Mark"},
                          Case{3, "\"&&\" ergibt ein \"&\""},
                          Case{3, "Ein \"&\" vor einem Leerzeichen unterstreicht das Leerzeichen"},
                          Case{3, "am Ende einer Beschriftung unterstreicht nichts"},
                          Case{4, "WinKvor menue2.dat 30 p"},
                          Case{4, "if errorlevel 1001 goto menu"},
                          Case{4, "#     <<   Einfache Kommandos (1)  >>"},
                          Case{4, "> Datenträgerbezeichnung von C: <"},
                          Case{5, "01..es wurden keine Parameter übergeben,"},
                          Case{5, "02..Menüdatei konnte nicht gelesen werden."}}) {
        const std::string text = helpPageText(c.page);
        EXPECT_NE(text.find(c.needle), std::string::npos) << c.page << ": " << c.needle;
    }
    for (int page = 0; page < kHelpPageCount; ++page) {
        const std::string text = helpPageText(page);
        for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "page " << page << " offset " << i;
        }
    }
    EXPECT_EQ(helpPageText(6), "");
    EXPECT_EQ(helpPageText(-1), "");
}

// Linux users type "WinKvor", Windows users "WinKvor.exe"; each build's pages say what its
// users type, and only that.
TEST(HelpTexts, NameTheProgramAsItsPlatformCallsIt) {
    for (const bool windows : {false, true}) {
        const std::string name(helpProgramName(windows));
        EXPECT_EQ(name, windows ? "WinKvor.exe" : "WinKvor");
        const std::string info = helpPageText(0, windows);
        const std::string programming = helpPageText(3, windows);
        EXPECT_NE(info.find("Das Programm (" + name + ") ist"), std::string::npos) << name;
        EXPECT_NE(programming.find("Der Aufruf: " + name + " Menüdatei [Sekunden] [p]"),
                  std::string::npos)
            << name;
        for (int page = 0; page < kHelpPageCount; ++page) {
            const std::string text = helpPageText(page, windows);
            EXPECT_EQ(text.find("@PROGRAMM@"), std::string::npos) << page;
            if (!windows) {
                EXPECT_EQ(text.find("WinKvor.exe"), std::string::npos) << page;
            }
        }
    }
#ifdef _WIN32
    EXPECT_EQ(helpPageText(0), helpPageText(0, true));
#else
    EXPECT_EQ(helpPageText(0), helpPageText(0, false));
#endif
}

// The errorlevel list names the codes a caller meets on the platform: on Windows also cmd's 9009
// and the 255 of Ctrl+C in the console of WinKvor.com; no marker is left in either text.
TEST(HelpTexts, ListTheErrorlevelsOfThePlatform) {
    struct Case {
        bool windows;
        const char* needle;
        bool present;
    };
    for (const Case& c :
         {Case{true, "\r\n9009      cmd hat WinKvor nicht gefunden\r\n", true},
          Case{true, "\r\n255       WinKvor konnte nicht laufen", true}, Case{true, "Strg+C", true},
          Case{true, "(eine POSIX-Shell sieht 233)\r\n255 ", true},
          Case{false, "(eine POSIX-Shell sieht 233)\r\n\r\nDie Menüdatei", true},
          Case{false, "9009", false}, Case{false, "WinKvor.com", false}, Case{true, "@", false},
          Case{false, "@", false}}) {
        const std::string text = helpPageText(3, c.windows);
        EXPECT_EQ(text.find(c.needle) != std::string::npos, c.present)
            << (c.windows ? "Windows: " : "POSIX: ") << c.needle;
    }
}

// In English (engine_tests.english), with the platform's parts filled in as in German.
TEST(HelpTextsInEnglish, FillInTheProgramAndThePlatformsErrorlevels) {
    if (text::language() != "en") {
        GTEST_SKIP() << "runs in engine_tests.english";
    }
    struct Case {
        int page;
        bool windows;
        const char* needle;
        bool present;
    };
    for (const Case& c :
         {Case{0, false, "The program (WinKvor) is a simple program manager", true},
          Case{0, true, "The program (WinKvor.exe) is a simple program manager", true},
          Case{3, false, "\r\nUsage: WinKvor MENUFILE [SECONDS] [p]\r\n", true},
          Case{3, true, "\r\nUsage: WinKvor.exe MENUFILE [SECONDS] [p]\r\n", true},
          Case{3, true, "(a POSIX shell sees 233)\r\n255       WinKvor could not run", true},
          Case{3, true, "\r\n9009      cmd could not find WinKvor\r\n\r\nThe menu file", true},
          Case{3, false, "(a POSIX shell sees 233)\r\n\r\nThe menu file", true},
          Case{3, false, "9009", false}, Case{3, true, "%", false}, Case{3, false, "%", false},
          Case{1, false, "\"Always on Top\"", true}, Case{5, false, "\"Always on Top\"", true}}) {
        const std::string text = helpPageText(c.page, c.windows);
        EXPECT_EQ(text.find(c.needle) != std::string::npos, c.present)
            << c.page << (c.windows ? " Windows: " : " POSIX: ") << c.needle;
    }
    EXPECT_STREQ(helpTabCaption(kErrorCodesPage), "Error codes");
}

} // namespace
} // namespace winkvor
