/*
 * Hands out the lines of an answer file one per call and keeps the place in a second file beside
 * it. takeNextLine reads the bytes with their stamp, gets the last line taken through
 * parsePosition, lets answerText turn the bytes into plain text and nextAnswerLine find the next
 * usable line, then stores the new position before it reports the line as taken. positionText and
 * parsePosition are two sides of one format and have to change together.
 */
#include "answers/answer_file.h"

#include "answers/answer_file_io.h"
#include "menu/codepage.h"
#include "menu/printable.h"
#include "text/translate.h"

#include <charconv>

namespace winkvor::answers {

namespace {

// An empty or blank line gives npos, which must be tested before line[first] is read.
bool skipped(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// "name value\n" with a whole number; the rest of the text after it.
template <typename Number>
bool field(std::string_view& text, std::string_view name, Number& value) {
    // The size is checked before the character after the name is read, so a text that ends with
    // the name is refused.
    if (!text.starts_with(name) || text.size() <= name.size() || text[name.size()] != ' ') {
        return false;
    }
    // From here on a failure leaves text already shortened, so the caller has to give up, as
    // parsePosition does.
    text.remove_prefix(name.size() + 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading blank or plus sign and reports a number too large for the type
    // as an error.
    if (error != std::errc() || end == text.data() || end == text.data() + text.size() ||
        *end != '\n') {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

std::string utf16ToUtf8(std::string_view bytes, bool little_endian) {
    std::string out;
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little_endian ? a | (b << 8) : (a << 8) | b);
    };
    // Starts behind the two bytes of the byte order mark; an odd byte at the end is dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i
                // skips the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // half a pair
        }
        out += codePointToUtf8(c);
    }
    return out;
}

} // namespace

std::string positionPath(const std::string& answer_path) {
    return answer_path + ".taken";
}

std::string positionText(const Position& position) {
    return "line " + std::to_string(position.line) + "\nsize " +
           std::to_string(position.stamp.size) + "\nmodified " +
           std::to_string(position.stamp.modified) + "\n";
}

// Strict: the three fields in this order and nothing after them, otherwise no position at all.
std::optional<Position> parsePosition(std::string_view text) {
    Position position;
    if (!field(text, "line", position.line) || !field(text, "size", position.stamp.size) ||
        !field(text, "modified", position.stamp.modified) || !text.empty()) {
        return std::nullopt;
    }
    return position;
}

std::string answerText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return std::string(bytes.substr(3));
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return utf16ToUtf8(bytes, true);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return utf16ToUtf8(bytes, false);
    }
    return std::string(bytes);
}

NextLine nextAnswerLine(std::string_view text, std::uint64_t after) {
    std::uint64_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        ++number;
        if (end == std::string_view::npos) {
            text = {};
        } else {
            // CR LF is one line end; a CR or LF alone is one too.
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crlf ? 2 : 1));
        }
        if (number > after && !skipped(line)) {
            return {true, number, std::string(line)};
        }
    }
    return {false, number + 1, {}};
}

TakenLine takeNextLine(const std::string& path) {
    TakenLine taken;
    taken.line = 1;
    const std::string position_path = positionPath(path);
    LockedFile file(path);
    if (!file.problem().empty()) {
        // The line it would have read: the one after the last taken, as far as that is known.
        std::string ignored;
        const std::optional<std::string> kept = readPositionFile(position_path, ignored);
        const std::optional<Position> position = parsePosition(kept.value_or(std::string()));
        taken.line = position ? position->line + 1 : 1;
        taken.problem = file.problem();
        return taken;
    }
    std::string bytes;
    FileStamp stamp;
    if (!file.read(bytes, stamp)) {
        taken.problem = file.problem();
        return taken;
    }
    // No position and no problem means that nothing has been taken yet, so after stays 0.
    std::optional<std::string> kept = readPositionFile(position_path, taken.problem);
    if (!taken.problem.empty()) {
        return taken;
    }
    std::uint64_t after = 0;
    if (kept) {
        const std::optional<Position> position = parsePosition(*kept);
        // Starting over here instead would hand out answers a second time.
        if (!position) {
            taken.problem = trf("\"%s\" hält keine Position, wie WinKvor sie schreibt (löschen, "
                                "um mit der ersten Antwort zu beginnen)",
                                {printableFileName(position_path, Unprintable::QuestionMark)});
            return taken;
        }
        // An answer file written anew starts from its first line.
        after = position->stamp == stamp ? position->line : 0;
    }
    NextLine next = nextAnswerLine(answerText(bytes), after);
    taken.line = next.line;
    if (!next.found) {
        taken.outcome = TakenLine::Outcome::NoneLeft;
        return taken;
    }
    // Stored before the answer is handed over: if this fails, no line is given out, since the next
    // call would return the same one again.
    if (!replacePositionFile(position_path, positionText({next.line, stamp}), taken.problem)) {
        return taken;
    }
    taken.outcome = TakenLine::Outcome::Taken;
    taken.text = std::move(next.text);
    return taken;
}

} // namespace winkvor::answers
