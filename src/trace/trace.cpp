/*
 * Collects what one call of the menu does in a single shared record and writes it out when the
 * process ends. begin() starts the record and registers finish() as the end recorder; the reports
 * in between fill it in under the lock. When neither a trace file nor the label is wanted, the
 * call stays inactive and those reports change nothing. After each begin(), finish() does its work
 * at most once.
 */
#include "trace/trace.h"

#include "menu/accelerator.h"
#include "menu/printable.h"
#include "start_exit/process_end.h"
#include "start_exit/standard_streams.h"
#include "text/translate.h"
#include "trace/trace_output.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

namespace winkvor::trace {

namespace {

struct Call {
    std::mutex lock; // the view's thread fills in, another thread may end the process
    bool active = false;
    std::optional<std::string> trace_file;
    bool print_label = false;
    CallRecord record;
};

// Never destroyed: the process may end from any thread while another still uses it.
Call& call = *new Call;
// Kept outside the lock, so that a second finish() returns without waiting for call.lock, which
// the first may still hold while writing.
std::atomic<bool> finished{false};

std::string utcNow() {
    using namespace std::chrono;
    // Cut to milliseconds first; subtracting the start of the day then leaves the time since
    // midnight, which splits into the clock fields.
    const auto now = floor<milliseconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{now - day};
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Ascii:
        return "ascii";
    case TextEncoding::DosCodePage:
        return "dos";
    case TextEncoding::Utf8:
        return "utf-8";
    case TextEncoding::Utf16Le:
        return "utf-16le";
    case TextEncoding::Utf16Be:
        return "utf-16be";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

} // namespace

void begin(const char* program, const Parameters& params,
           const std::optional<std::string>& trace_file, bool print_label) {
    const std::lock_guard<std::mutex> hold(call.lock);
    call.active = trace_file.has_value() || print_label;
    call.trace_file = trace_file;
    call.print_label = print_label;
    // Cleared even when the call turns out inactive, so current() does not return an earlier
    // call's data.
    call.record = {};
    // Lets finish() work again for the new call.
    finished = false;
    if (!call.active) {
        return;
    }
    call.record.time = utcNow();
    call.record.program = program;
    call.record.parameters = params;
    call.record.folder = currentFolder();
    setEndRecorder(finish);
}

void menuStarted(const StartupResult& startup, const std::string& error_cause, int page_index,
                 int selection) {
    const std::lock_guard<std::mutex> hold(call.lock);
    if (!call.active) {
        return;
    }
    CallRecord& r = call.record;
    r.started = true;
    // The encoding stays empty after an error, and traceLine writes that as null.
    r.encoding = startup.error_code == 0 ? encodingName(startup.menu_encoding) : "";
    r.error_code = startup.error_code;
    r.error_cause = error_cause;
    // Pages count from 0 in the program and from 1 in the trace.
    r.start_page = page_index + 1;
    r.preselected = programNumber(page_index, selection);
}

void answered(const std::string& file, std::uint64_t line, const std::string& text,
              const std::string& problem) {
    const std::lock_guard<std::mutex> hold(call.lock);
    if (!call.active) {
        return;
    }
    CallRecord& r = call.record;
    // started is left alone: an answer may be recorded whether or not the menu has started.
    r.from_answer_file = true;
    r.answer_file = file;
    r.answer_line = line;
    r.answer = text;
    r.answer_problem = problem;
}

void chosen(const MenuModel& menu, int number) {
    const std::lock_guard<std::mutex> hold(call.lock);
    // A number that is no button leaves the record as it was.
    if (!call.active || number < 1 || number > kPageCount * kPositionsPerPage) {
        return;
    }
    // Both parts count from number - 1, so that the last button of a page stays on it. With ten
    // positions to a page, 57 gives page 5 (counted from 0) and position 7, and 60 gives page 5
    // and position 10.
    const int page = (number - 1) / kPositionsPerPage;
    const int position = (number - 1) % kPositionsPerPage + 1;
    CallRecord& r = call.record;
    r.button = number;
    r.page_title = shownText(menu.pageTitle(page).view());
    r.label = shownText(menu.buttonLabel(page, position).view());
}

// The label only for the choice the process ends with; the trace for every end. A trace that
// cannot be written costs a line on stderr and nothing else.
void finish(int exit_code) {
    // Setting and testing are one atomic step, so of two threads that end the process together
    // only one writes.
    if (finished.exchange(true)) {
        return;
    }
    const std::lock_guard<std::mutex> hold(call.lock);
    if (!call.active) {
        return;
    }
    const CallRecord& r = call.record;
    // If button 12 was chosen but the process ends with 1, no label is printed, though the trace
    // line still names button 12.
    if (call.print_label && r.button > 0 && r.button == exit_code) {
        writeOutputLine(r.label);
    }
    if (call.trace_file) {
        // The lock is held while writing, so no other thread can change the record halfway. An
        // empty result means success.
        const std::string problem = appendLine(*call.trace_file, traceLine(r, exit_code));
        if (!problem.empty()) {
            writeErrorLine(traceProblemLine(*call.trace_file, problem));
        }
    }
}

CallRecord current() {
    const std::lock_guard<std::mutex> hold(call.lock);
    // Returned as a copy, which the caller can read without the lock.
    return call.record;
}

std::string traceProblemLine(const std::string& trace_file, const std::string& problem) {
    return trf("WinKvor: Die Spur kann nicht in \"%s\" geschrieben werden: %s",
               {printableFileName(trace_file, Unprintable::QuestionMark), problem});
}

} // namespace winkvor::trace
