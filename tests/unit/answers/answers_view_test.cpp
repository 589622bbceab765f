// Answer lines through the menu engine, as the window would hand a person's input: which
// button each chooses, how it closes, and every way an answer does not end the menu.

#include "answers/answer_line.h"
#include "answers/answering.h"
#include "start_exit/state_file.h"
#include "start_exit/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winkvor::answers {
namespace {

// Page 01 "Werkzeuge": Editor (1), Rechner (2), an empty button (3), Beenden (4, key B).
// Page 02 "Netz": Browser (11, key B), Mail (12).
constexpr const char* kMenu = "#Werkzeuge\nEditor\nRechner\n\n&Beenden\n#Netz\n&Browser\nMail\n";

// One answer given to a fresh engine. A row with a problem expects Ending::None, also where the
// keys would have left the menu before the line was used up.
struct Case {
    const char* name;
    Parameters params; // the menu file is "m.dat" in the test's folder
    int last_number;   // in winkvor.dat; -1: no file
    const char* line;
    Ending ending;
    int number;          // for Choose
    const char* problem; // the start of it; nullptr when the answer ends the menu
};

// A page has ten buttons, so page 02 starts at 11 and "PgDn Down Down Enter" chooses 11 + 2 = 13.
// Digits count from 0: "3" chooses button 4, and "+ + - 0" goes two pages on and one back, then
// takes the first button, 11. End shows the last page, whose first button is 191. An accelerator
// belongs to the page shown, so Alt+B is 4 on page 01 and 11 after PgDn.
TEST(AnswersThroughTheEngine, EachAnswerEndsAsAPersonsInputWould) {
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string menu = dir.write("m.dat", kMenu);
    const std::string state = dir.path("winkvor.dat");
    const Parameters plain{menu};
    const Parameters preselect{menu, "p"};
    const Parameters with_timeout{menu, "60", "p"};
    // A menu file that does not exist puts the engine into error mode (error 02), where esc and
    // Alt+F4 close but the Esc key does not.
    const Parameters missing{dir.path("missing.dat")};
    // The help takes keys for itself: in "F1 PgDn 5 Esc Enter" neither PgDn nor 5 reaches the
    // menu, so Enter still chooses button 1. In "F1 Enter Enter" the first Enter only closes the
    // help. Keys left over are a mistake, not ignored: "Enter Down" leaves at key 1 of 2 and
    // therefore counts as no ending.
    const std::vector<Case> cases = {
        {"button", plain, -1, "4", Ending::Choose, 4, nullptr},
        {"button_on_another_page", plain, -1, "12", Ending::Choose, 12, nullptr},
        {"empty_button", plain, -1, "3", Ending::Choose, 3, nullptr},
        {"last_button", plain, -1, "200", Ending::Choose, 200, nullptr},
        {"esc", plain, -1, "esc", Ending::Close, 0, nullptr},
        {"timeout", with_timeout, -1, "timeout", Ending::Timeout, 0, nullptr},
        {"accelerator", plain, -1, "keys: Alt+B", Ending::Choose, 4, nullptr},
        {"accelerator_lower_case", plain, -1, "keys: Alt+b", Ending::Choose, 4, nullptr},
        {"typed_accelerator", plain, -1, "keys: b", Ending::Choose, 4, nullptr},
        {"accelerator_of_the_page_shown", plain, -1, "keys: PgDn Alt+B", Ending::Choose, 11,
         nullptr},
        {"digit", plain, -1, "keys: 3", Ending::Choose, 4, nullptr},
        {"paging", plain, -1, "keys: PgDn Down Down Enter", Ending::Choose, 13, nullptr},
        {"plus_and_minus", plain, -1, "keys: + + - 0", Ending::Choose, 11, nullptr},
        {"help_and_back", plain, -1, "keys: F1 Esc End Enter", Ending::Choose, 191, nullptr},
        {"help_closed_by_enter", plain, -1, "keys: F1 Enter Enter", Ending::Choose, 1, nullptr},
        {"keys_in_the_help_do_nothing", plain, -1, "keys: F1 PgDn 5 Esc Enter", Ending::Choose, 1,
         nullptr},
        {"preselection", preselect, 15, "keys: Enter", Ending::Choose, 15, nullptr},
        {"preselection_not_asked_for", plain, 15, "keys: Enter", Ending::Choose, 1, nullptr},
        {"esc_key", plain, -1, "keys: Esc", Ending::Close, 0, nullptr},
        {"close_box", plain, -1, "keys: Alt+F4", Ending::Close, 0, nullptr},
        {"error_mode_esc", missing, -1, "esc", Ending::Close, 0, nullptr},
        {"error_mode_close_box", missing, -1, "keys: Alt+F4", Ending::Close, 0, nullptr},
        {"error_mode_button", missing, -1, "7", Ending::None, 0,
         "im Fehlermodus (Fehler 02) wählt keine Schaltfläche etwas"},
        {"error_mode_esc_key", missing, -1, "keys: Esc", Ending::None, 0,
         "die Tasten verlassen das Menü nicht"},
        {"no_timeout", plain, -1, "timeout", Ending::None, 0, "der Aufruf hat keine Zeitgrenze"},
        {"timeout_in_error_mode",
         {dir.path("missing.dat"), "60"},
         -1,
         "timeout",
         Ending::None,
         0,
         "im Fehlermodus läuft keine Zeitgrenze"},
        {"keys_that_stay", plain, -1, "keys: PgDn Down", Ending::None, 0,
         "die Tasten verlassen das Menü nicht"},
        {"help_left_open", plain, -1, "keys: F1 Enter F1", Ending::None, 0,
         "die Tasten verlassen das Menü nicht"},
        {"keys_after_the_end", plain, -1, "keys: Enter Down", Ending::None, 0,
         "Taste 1 von 2 verlässt das Menü schon"},
        {"unknown_accelerator", plain, -1, "keys: Alt+Z", Ending::None, 0,
         "die Tasten verlassen das Menü nicht"},
    };
    for (const Case& c : cases) {
        // The state file is shared by the rows, so it goes before each one; otherwise the 15 of
        // the preselection row could still be there for rows that want no file. Removing a file
        // that does not exist is no error.
        std::filesystem::remove(test::fsPath(state));
        if (c.last_number >= 0) {
            ASSERT_TRUE(saveState({c.last_number, 0, 1, {0, 0, 0}}, state));
        }
        const AnswerLine line = parseAnswerLine(c.line);
        // Fatal, because a line that failed to parse has no intents and the engine would then be
        // judged on an answer never given.
        ASSERT_EQ(line.kind, AnswerLine::Kind::Answer) << c.name;
        // A new engine for each row, started before the first intent, so that page, selection and
        // open help do not carry over.
        MenuEngine engine(c.params, state);
        engine.start();
        const Answered answered = answer(engine, line.intents);
        EXPECT_EQ(answered.ending.ending, c.ending) << c.name;
        // The number means something only for a chosen button; the 0 in the other rows just fills
        // the field.
        if (c.ending == Ending::Choose) {
            EXPECT_EQ(answered.ending.number(), c.number) << c.name;
        }
        if (c.problem == nullptr) {
            EXPECT_EQ(answered.problem, "") << c.name;
        } else {
            // The row holds the beginning of the message, so the comparison is cut to its length
            // and the full text is printed on failure.
            EXPECT_EQ(answered.problem.substr(0, std::string(c.problem).size()), c.problem)
                << c.name << ": " << answered.problem;
        }
    }
}

} // namespace
} // namespace winkvor::answers
