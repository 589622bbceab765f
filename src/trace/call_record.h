#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace winkvor::trace {

// What one call of the menu did, for the trace: one line of JSON per call.
struct CallRecord {
    std::string time;    // the start, UTC: "2026-12-18T07:41:03.250Z"
    std::string program; // "WinKvor", "WinKvor-window", "WinKvor.exe", "WinKvor.com"
    std::vector<std::string> parameters; // as the program took them
    std::string folder;                  // the current folder

    // Set once the menu has started (read its file and winkvor.dat).
    bool started = false;
    std::string encoding;    // how the menu file was read: "ascii", "dos", "utf-8", ...; "" unread
    int error_code = 0;      // 0, 1 no menu file named, 2 the menu file cannot be read
    std::string error_cause; // why, in the user's language; "" for none
    int start_page = 0;      // the page shown at the start, 1..20
    int preselected = 0;     // the button selected at the start (Enter chooses it), 1..200

    // Where the answer came from: a person, unless an answer file gave it.
    bool from_answer_file = false;
    std::string answer_file;
    std::uint64_t answer_line = 0; // 0 when none was taken
    std::string answer;            // the line's text
    std::string answer_problem;    // why the answer did not end the menu; "" when it did

    // The chosen button, 0 for none, with its page title and label as shown (UTF-8, without
    // "&" and without the blanks at the end).
    int button = 0;
    std::string page_title;
    std::string label;
};

// The record as one line of JSON with its "\n": every field present, null where it does not
// apply, texts escaped as JSON requires (control characters as \u00XX; bytes that are not UTF-8
// as U+FFFD), never raw. exit_code is the code the process ends with.
std::string traceLine(const CallRecord& record, int exit_code);

// A JSON string literal for a text that should be UTF-8.
std::string jsonString(std::string_view text);

} // namespace winkvor::trace
