/*
 * Runs the kvorcheck command from its arguments to its exit code and turns a check's result into
 * JSON or readable text. runKvorcheck sorts the arguments, has checkMenuFile fill a CheckReport,
 * and renders that report only when the read succeeded. Both renderers take the report as const
 * and return one finished string, so nothing reaches the output stream before the whole result
 * exists. JSON keeps empty pages and labels for a program to index, while the text leaves empty
 * pages out and wraps its findings for a narrow console. Messages about wrong arguments or failed
 * reads go to the error stream, with exit code 2.
 */
#include "checker/output.h"

#include "menu/accelerator.h"
#include "menu/codepage.h"
#include "menu/printable.h"
#include "platform/build_platform.h"
#include "text/translate.h"
#include "winkvor_version.h"

#include <algorithm>
#include <cstdio>

namespace winkvor {

namespace {

std::string usage() {
    return tr("Aufruf: kvorcheck [--json] MENÜDATEI");
}

// The value must be at most 0xFFFF, since a JSON escape has exactly four hex digits; jsonString
// splits larger ones first. Six characters and the terminating zero fit the buffer.
std::string escapedCodePoint(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", value);
    return buffer;
}

// Strips blanks only, not tabs. Text of nothing but blanks finds no last character and comes back
// empty.
std::string trimRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The title counts by its length alone, while labels are trimmed first: a label of blanks does not
// make a page worth showing.
bool pageHasContent(const MenuModel& model, int page) {
    if (model.pageTitle(page).length() > 0) {
        return true;
    }
    for (int k = 1; k <= kPositionsPerPage; ++k) {
        if (!trimRight(model.buttonLabel(page, k).view()).empty()) {
            return true;
        }
    }
    return false;
}

// Tab numbers "01".."20".
std::string twoDigits(int n) {
    // Holds for 0 to 99 only: 7 gives "07", 20 gives "20".
    std::string out(2, '0');
    out[0] = static_cast<char>('0' + n / 10);
    out[1] = static_cast<char>('0' + n % 10);
    return out;
}

// The width is compared before subtracting because the sizes are unsigned: a number wider than the
// column would otherwise ask for a huge run of blanks. With width 3, 42 becomes " 42".
std::string rightAligned(int n, std::size_t width) {
    std::string text = std::to_string(n);
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// A console of 80 columns moves on to the next row after the 80th character, so a line of 80
// and its line end would leave an empty row: every line of text output stays below that.
constexpr std::size_t kLineWidth = 79;

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "ü" with its two bytes is
// one column.
std::size_t columns(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// A paragraph as lines of at most kLineWidth columns, broken between words; the lines after
// the first are indented by two blanks. A word longer than a line stands alone on its line.
std::string wrapped(std::string_view text) {
    std::string out;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last word has no blank after it: find gives npos, and the minimum turns that into
        // the end of the text. The position then lands past the end and stops the loop.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        // Several blanks in a row yield empty words; skipping them leaves a single blank between
        // words.
        if (word.empty()) {
            continue;
        }
        const bool first_on_line = line.empty() || line == "  ";
        // The 1 is the blank before the word: a line of 70 columns still takes a word of 8 (79),
        // but one of 9 starts a new line.
        if (!first_on_line && columns(line) + 1 + columns(word) > kLineWidth) {
            out += line + "\n";
            line = "  ";
        }
        if (!(line.empty() || line == "  ")) {
            line += ' ';
        }
        line += word;
    }
    return out + line + "\n";
}

} // namespace

// A JSON string in ASCII: every other character as \uXXXX (a pair of them beyond U+FFFF), so
// that the output reads the same whatever code page a Windows console or PowerShell decodes it
// with; a byte that is no part of a UTF-8 character as U+FFFD.
std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        const std::size_t length = utf8SequenceLength(utf8, i);
        // Has to come before the plain ASCII branch, which would copy both characters unescaped
        // and break the string literal.
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b < 0x20 || b == 0x7F) {
            out += escapedCodePoint(b);
        } else if (b < 0x80) {
            out += static_cast<char>(b);
        } else if (length == 0) {
            out += escapedCodePoint(0xFFFD);
        } else {
            unsigned code_point = utf8CodePoint(utf8.substr(i, length));
            if (code_point > 0xFFFF) {
                code_point -= 0x10000;
                out += escapedCodePoint(0xD800 + (code_point >> 10));
                out += escapedCodePoint(0xDC00 + (code_point & 0x3FF));
            } else {
                out += escapedCodePoint(code_point);
            }
        }
        // A byte without a valid sequence has length 0; stepping over one byte keeps the loop
        // moving and looks at the next byte afresh.
        i += length == 0 ? 1 : length;
    }
    out += '"';
    return out;
}

std::string renderJson(const CheckReport& report) {
    // Indexed by the numeric value of the report's encoding, so a change to that enumeration's
    // order or size must be made here too.
    static constexpr const char* kEncodings[] = {"ascii", "dos", "utf-8", "utf-16le", "utf-16be"};
    std::string out = "{\"encoding\": \"" +
                      std::string(kEncodings[static_cast<int>(report.encoding)]) +
                      "\", \"byte_order_mark\": " + (report.byte_order_mark ? "true" : "false") +
                      ",\n\"groups\": [\n";
    for (int page = 0; page < kPageCount; ++page) {
        out += "  {\"name\": " + jsonString(shownText(report.model.pageTitle(page).view())) +
               ", \"buttons\": [";
        // Empty labels are written as well, so a button's place in the array is its position less
        // one.
        for (int k = 1; k <= kPositionsPerPage; ++k) {
            out += (k > 1 ? ", " : "") +
                   jsonString(shownText(report.model.buttonLabel(page, k).view()));
        }
        // JSON allows no comma after the last element, so the last page closes without one.
        out += page < kPageCount - 1 ? "]},\n" : "]}\n";
    }
    out += "],\n\"findings\": [";
    for (std::size_t i = 0; i < report.findings.size(); ++i) {
        const Finding& f = report.findings[i];
        // The explicit std::string is needed because the conditional yields a plain pointer, and
        // two pointers cannot be added.
        out += (i > 0 ? ",\n  " : "\n  ") + std::string("{\"line\": ") + std::to_string(f.line) +
               ", \"message\": " + jsonString(f.message) + "}";
    }
    out += report.findings.empty() ? "]}\n" : "\n]}\n";
    return out;
}

std::string renderText(const CheckReport& report) {
    std::string out = trf("Gelesen als: %s\nZeilenenden: %s\n\n",
                          {encodingText(report), lineEndText(report.line_ends)});
    for (int page = 0; page < kPageCount; ++page) {
        if (!pageHasContent(report.model, page)) {
            continue;
        }
        const LabelText& name = report.model.pageTitle(page);
        out +=
            trf("Seite %s: %s\n", {twoDigits(page + 1), name.length() > 0 ? displayText(name.view())
                                                                          : tr("(ohne Namen)")});
        for (int k = 1; k <= kPositionsPerPage; ++k) {
            // An empty position still gets its number, so the gap stays visible; only the label
            // and the blanks before it are dropped.
            const std::string label = trimRight(report.model.buttonLabel(page, k).view());
            out += "  " + rightAligned(programNumber(page, k), 3) +
                   (label.empty() ? "" : "  " + displayText(label)) + "\n";
        }
    }
    if (report.findings.empty()) {
        out += tr("\nKeine Hinweise: WinKvor zeigt die Datei so, wie sie geschrieben ist.\n");
        return out;
    }
    out += tr("\nHinweise:\n");
    for (const Finding& f : report.findings) {
        // The line number is put in before wrapping, so its width counts towards the limit.
        out += wrapped(trf("Zeile %d: %s", {f.line, f.message}));
    }
    return out;
}

std::string kvorcheckHelpText(bool windows) {
    // The first line repeats usage(), and the exit codes at the end repeat what runKvorcheck
    // returns: a change to either belongs in both places.
    return trf("Aufruf: kvorcheck [--json] MENÜDATEI\n"
               "        kvorcheck [--json] -- MENÜDATEI\n"
               "        kvorcheck --help | -h%s\n"
               "        kvorcheck --version\n"
               "\n"
               "Zeigt, wie WinKvor die MENÜDATEI liest: die Kodierung (UTF-8, UTF-16 mit Byte\n"
               "Order Mark, DOS-Codepage) und die Zeilenenden, jede Seite mit den Nummern ihrer\n"
               "Tasten, dann Hinweise zu jeder Zeile, die WinKvor anders zeigt, als sie\n"
               "geschrieben ist: länger als 36 Zeichen, eine 11. Tastenzeile, Text nach Seite\n"
               "20, Zeichen, die zu \"?\" werden, Steuerzeichen, Strg-Z vor dem Ende, \"&\" vor\n"
               "einem Leerzeichen oder am Ende, zwei Tasten einer Seite mit demselben Kürzel,\n"
               "UTF-16 ohne Byte Order Mark, eine Datei ganz ohne Seitentitel und Tasten.\n"
               "\n"
               "  --json     das Menü, wie WinKvor es zeigt, und die Hinweise als JSON\n"
               "  --         der nächste Parameter ist die Datei, auch wenn er mit \"-\" beginnt\n"
               "\n"
               "Exit-Codes:\n"
               "  0          keine Hinweise\n"
               "  1          Hinweise\n"
               "  2          die Datei kann nicht gelesen werden, oder falsche Parameter\n",
               {windows ? " | /?" : ""}) +
           std::string(text::englishHint(windows));
}

int runKvorcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    bool options_done = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (!options_done && arg == "--json") {
            json = true;
        } else if (!options_done && arg == "--") {
            // From here on each argument is a file name, even a second "--" or "--json".
            options_done = true;
        } else if (!options_done &&
                   (arg == "-h" || arg == "--help" || (platform::kWindowsBuild && arg == "/?"))) {
            // Help and version answer at once: arguments after them are not looked at, but an
            // unknown option before them has already ended with 2.
            out << kvorcheckHelpText(platform::kWindowsBuild);
            return 0;
        } else if (!options_done && arg == "--version") {
            out << "kvorcheck " WINKVOR_VERSION " (WinKvor)\nLizenz: MIT. Copyright (c) The "
                   "WinKvor developers.\n";
            return 0;
        } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
            err << trf("kvorcheck: unbekannte Option „%s“",
                       {printableFileName(arg, Unprintable::HexEscape)})
                << "\n"
                << usage() << "\n";
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1) {
        err << usage() << "\n";
        return 2;
    }
    const std::string& path = files.front();
    // The escaped name is for messages only; the file is opened by the path as given.
    const std::string shown = printableFileName(path, Unprintable::HexEscape);
    CheckReport report;
    const MenuFileRead read = checkMenuFile(path, report);
    switch (read.problem) {
    case OpenProblem::None:
        break;
    case OpenProblem::NotFound:
        err << trf("kvorcheck: Die Menüdatei „%s“ gibt es nicht oder sie ist nicht zugänglich.\n",
                   {shown});
        return 2;
    case OpenProblem::IsDirectory:
        err << trf("kvorcheck: „%s“ ist ein Verzeichnis, keine Menüdatei.\n", {shown});
        return 2;
    case OpenProblem::NotAFile:
        err << trf("kvorcheck: „%s“ ist keine gewöhnliche Datei.\n", {shown});
        return 2;
    case OpenProblem::PathTooLong:
        err << trf("kvorcheck: Der Pfad „%s“ ist länger als %d Zeichen; WinKvor öffnet ihn nicht "
                   "und zeigt Fehler 02. Die Menüdatei unter einem kürzeren Pfad ablegen.\n",
                   {shown, kMaxPathCharacters});
        return 2;
    // These two have no message of their own and end in the general one below, as does a read that
    // fails without a named problem.
    case OpenProblem::InUse:
    case OpenProblem::NoAccess:
        break;
    }
    if (!read.ok()) {
        err << trf("kvorcheck: Die Menüdatei „%s“ kann nicht gelesen werden.\n", {shown});
        return 2;
    }
    out << (json ? renderJson(report) : renderText(report));
    // Buffered output may fail only when it is flushed; testing the stream before that could
    // report 0 or 1 for output that was never written.
    out.flush();
    if (!out) {
        err << tr("kvorcheck: Die Ausgabe konnte nicht geschrieben werden.\n");
        return 2;
    }
    return report.findings.empty() ? 0 : 1;
}

} // namespace winkvor
