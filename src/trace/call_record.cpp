/*
 * Builds one line of JSON from a call's record. Each value is first turned into finished JSON
 * text, or into null when its condition does not hold, and then joined to its name in a fixed
 * order. The conditions sit in traceLine, so the record itself may hold defaults that never reach
 * the file.
 */
#include "trace/call_record.h"

#include "menu/codepage.h"

#include <cstdio>

namespace winkvor::trace {

namespace {

std::string escapedCodePoint(char32_t c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(c));
    return text;
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// Fields in a fixed order, so that a person reading the file finds each at its place.
class Line {
public:
    // Neither argument is escaped here: json must already be valid JSON and name must need no
    // escaping.
    void add(const char* name, const std::string& json) {
        out_ += out_.empty() ? "{" : ",";
        out_ += '"';
        out_ += name;
        out_ += "\":";
        out_ += json;
    }
    // The opening brace comes with the first field, so at least one add() must come before.
    std::string done() { return out_ + "}\n"; }

private:
    std::string out_;
};

std::string textOrNull(bool present, const std::string& text) {
    return present ? jsonString(text) : "null";
}

std::string numberOrNull(bool present, std::int64_t value) {
    return present ? number(value) : "null";
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        // A length of 0 marks a byte that starts no valid sequence. Only that byte is replaced,
        // and reading goes on at the next one.
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no character
            ++i;
            continue;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b < 0x20 || b == 0x7F) {
            out += escapedCodePoint(b);
        } else if (b == 0xC2 && length == 2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += escapedCodePoint(static_cast<unsigned char>(text[i + 1])); // a C1 control
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out + '"';
}

std::string traceLine(const CallRecord& r, int exit_code) {
    Line line;
    line.add("time", jsonString(r.time));
    line.add("program", jsonString(r.program));
    std::string parameters = "[";
    for (const std::string& p : r.parameters) {
        // A size above 1 means that something follows the bracket already, so the comma goes
        // before every parameter but the first.
        parameters += (parameters.size() > 1 ? "," : "") + jsonString(p);
    }
    line.add("parameters", parameters + "]");
    line.add("folder", jsonString(r.folder));
    line.add("menu_file",
             textOrNull(!r.parameters.empty(), r.parameters.empty() ? "" : r.parameters[0]));
    line.add("encoding", textOrNull(r.started && !r.encoding.empty(), r.encoding));
    line.add("error_code", numberOrNull(r.started, r.error_code));
    line.add("error_cause", textOrNull(r.started && !r.error_cause.empty(), r.error_cause));
    line.add("start_page", numberOrNull(r.started, r.start_page));
    // In an error start the record still holds a number here, but it is written as null.
    line.add("preselected", numberOrNull(r.started && r.error_code == 0, r.preselected));
    // An answer file counts even if the menu never started; without either, nobody was asked and
    // the source is null.
    const bool asked = r.started || r.from_answer_file;
    line.add("answer_from", textOrNull(asked, r.from_answer_file ? "answer file" : "person"));
    line.add("answer_file", textOrNull(r.from_answer_file, r.answer_file));
    line.add("answer_line",
             numberOrNull(r.answer_line > 0, static_cast<std::int64_t>(r.answer_line)));
    // An empty answer line gives null here, while answer_line still tells that a line was taken.
    line.add("answer", textOrNull(r.from_answer_file && !r.answer.empty(), r.answer));
    line.add("answer_problem", textOrNull(!r.answer_problem.empty(), r.answer_problem));
    line.add("exit_code", number(exit_code));
    // Button, title and label share one condition, so they are null together.
    line.add("button", numberOrNull(r.button > 0, r.button));
    line.add("page_title", textOrNull(r.button > 0, r.page_title));
    line.add("label", textOrNull(r.button > 0, r.label));
    return line.done();
}

} // namespace winkvor::trace
