// The cause of error mode as the window shows it: the same sentence as on stderr, with a long
// file name shortened in the middle so that the line stays readable.

#include "start_exit/startup.h"

#include <gtest/gtest.h>

#include <string>

namespace winkvor {
namespace {

StartupResult missingFile() {
    StartupResult result;
    result.error_code = 2;
    result.menu_problem = OpenProblem::NotFound;
    return result;
}

TEST(StartupErrorCause, IsTheMessageWithoutTheProgramAndTheCode) {
    StartupResult none;
    none.error_code = 1;
    EXPECT_EQ(startupErrorCause(none, {}), "Es wurde keine Menüdatei angegeben.");
    EXPECT_EQ(startupErrorCause(StartupResult{}, {"m.dat"}), "");
    EXPECT_EQ(startupErrorCause(missingFile(), {"a\tb.dat"}),
              "Die Menüdatei \"a?b.dat\" existiert nicht.");
    EXPECT_EQ(startupErrorMessage(missingFile(), {"a\tb.dat"}),
              "WinKvor: Fehler 02: " + startupErrorCause(missingFile(), {"a\tb.dat"}));
}

TEST(StartupErrorCause, LongNamesKeepTheirStartAndEnd) {
    struct Case {
        const char* name;
        std::string file;
        std::size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"at the limit", "abcdefghij", 10, "abcdefghij"},
        {"one over", "abcdefghijk", 10, "ab...ghijk"},
        {"path", "C:\\Daten\\Menues\\Abteilung\\menue.dat", 16, "C:\\D...menue.dat"},
        // Characters, not bytes, are counted, and none is cut in two.
        {"umlauts", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6", 7,
         "\xC3\xA4...\xC3\xBC\xC3\xA4\xC3\xB6"},
        {"no limit", std::string(300, 'x'), static_cast<std::size_t>(-1), std::string(300, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startupErrorCause(missingFile(), {c.file}, c.limit),
                  "Die Menüdatei \"" + c.shown + "\" existiert nicht.")
            << c.name;
    }
}

} // namespace
} // namespace winkvor
