/*
 * Turns the events of one pass over a menu file into findings, in the user's language, about text
 * that gets dropped, garbled or misplaced. While the reader fills the model it tells MenuChecker
 * of control bytes, replaced characters and opened groups, which are tallied for the current line;
 * lineEnded() judges the line by these tallies and the text in the model, then clears them.
 * takeFindings() follows the end of the file, adds what can be known only then, sorts the list and
 * gives it away. checkMenuBytes() and checkMenuFile() keep this order and let describe() fill in
 * encoding and line ends.
 */
#include "checker/check.h"

#include "menu/accelerator.h"
#include "menu/codepage.h"
#include "text/translate.h"

#include <algorithm>

namespace winkvor {

namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kTab = 9;

// "1 Zeile" / "3 Zeilen": `one` and `many` are texts for tr() with a %d.
std::string counted(std::uint64_t n, const char* one, const char* many) {
    // Zero takes the plural text too. Both texts are given n, so a singular text carries its %d
    // like the plural one.
    return formatText(tr(n == 1 ? one : many), {n});
}

// The line's text as the window will show it, as UTF-8: while the file is read the model
// holds the DOS letters unconverted.
std::string shownText(std::string_view raw, TextEncoding encoding) {
    std::string converted(raw);
    // Letters are exchanged byte for byte, so the length stays the same. Text of a Unicode file is
    // left alone, because displayText() below takes its bytes as Windows-1252.
    if (!isUnicode(encoding)) {
        for (char& c : converted) {
            c = static_cast<char>(dosLetterToWindows1252(static_cast<std::uint8_t>(c)));
        }
    }
    return displayText(converted);
}

std::string hexValue(std::uint32_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Goes from the highest hex digit down, so leading zeros are kept: 0xE9 with 2 digits gives
    // "E" at shift 4 and "9" at shift 0, with 4 digits "00E9". Higher digits than asked for are
    // cut off without notice, and more than 8 digits would shift too far for 32 bits.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xF];
    }
    return out;
}

// Characters that would not show, or would change the text around them, in a terminal.
bool invisible(std::uint32_t cp) {
    // The first range takes in printable ASCII as well, so the test suits only characters that
    // Windows-1252 lacks, which is what checkShownLine() asks about. Among the others are
    // zero-width characters, the marks that switch the writing direction, line separators and
    // variation selectors.
    return cp < 0xA0 || cp == 0x061C || cp == 0x180E || (cp >= 0x2000 && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202F) || (cp >= 0x205F && cp <= 0x206F) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0xFFF0 && cp <= 0xFFFF) ||
           (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// A byte or code unit that is no character of the file's encoding.
std::string malformedMessage(std::uint32_t value, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        return trf("Das Byte 0x%s ist kein Teil eines gültigen UTF-8-Zeichens (die Datei wird "
                   "als UTF-8 gelesen); WinKvor zeigt dafür „?“.",
                   {hexValue(value, 2)});
    }
    // The value alone tells the two UTF-16 cases apart: half a surrogate pair is 0xD800 or more,
    // while a single byte left over at the end is at most 0xFF.
    if (value >= 0xD800) {
        return trf("Die UTF-16-Einheit 0x%s ist eine Hälfte eines Ersatzpaars (Surrogat) ohne die "
                   "andere; WinKvor zeigt dafür „?“.",
                   {hexValue(value, 4)});
    }
    return trf("Das letzte Byte 0x%s ergibt keine ganze UTF-16-Einheit (die Datei hat eine "
               "ungerade Länge); WinKvor zeigt dafür „?“.",
               {hexValue(value, 2)});
}

std::string inQuotes(std::string_view utf8) {
    return trf("„%s“", {utf8});
}

} // namespace

std::string displayText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        // Where char is signed, a letter above 127 would be negative: it would pass for a control
        // byte below 0x20 and index kHex out of range.
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
            b == 0x9D) {
            // Two hex digits in angle brackets keep the byte visible without sending it to the
            // terminal: 0x81 becomes "<81>", a tab "<09>".
            out += '<';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            out += '>';
        } else {
            out += cp1252ToUtf8(std::string_view(&c, 1));
        }
    }
    return out;
}

std::string encodingText(const CheckReport& report) {
    const std::string line = std::to_string(report.encoding_line);
    switch (report.encoding) {
    case TextEncoding::Ascii:
        // Leaves the switch for the ASCII text at the end. There is no default case, so a compiler
        // can warn when an encoding is added and not handled here.
        break;
    case TextEncoding::DosCodePage:
        return trf("DOS-Codepage (das erste Byte über 127, in Zeile %s, ist kein UTF-8)", {line});
    case TextEncoding::Utf8:
        // With a byte order mark no line decided the encoding, so that text names none.
        return report.byte_order_mark ? std::string(tr("UTF-8 mit Byte Order Mark"))
                                      : trf("UTF-8 (erkannt in Zeile %s)", {line});
    case TextEncoding::Utf16Le:
        return tr("UTF-16 LE mit Byte Order Mark");
    case TextEncoding::Utf16Be:
        return tr("UTF-16 BE mit Byte Order Mark");
    }
    return tr("nur ASCII-Zeichen (als UTF-8 und in der DOS-Codepage gleich)");
}

// Expects counts that have been through describe(). In the checker's running counts the CR of a CR
// LF is also counted under cr, and a plain CR LF file would come out as mixed.
std::string lineEndText(const LineEndCounts& counts) {
    std::vector<std::string> kinds;
    if (counts.crlf > 0) {
        kinds.push_back("CR LF");
    }
    if (counts.cr > 0) {
        kinds.push_back("CR");
    }
    if (counts.lf > 0) {
        kinds.push_back("LF");
    }
    if (kinds.empty()) {
        return tr("keine (nur eine Zeile)");
    }
    // A single kind is named without its number; only a mixed file gets the counts, such as 3 and
    // 1 for three CR LF and one LF.
    if (kinds.size() == 1) {
        return kinds.front();
    }
    std::string parts;
    const auto part = [&parts](std::uint64_t n, const char* kind) {
        if (n > 0) {
            parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " × " + kind;
        }
    };
    part(counts.crlf, "CR LF");
    part(counts.cr, "CR");
    part(counts.lf, "LF");
    return trf("gemischt: %s", {parts});
}

bool containsUtf8Sequence(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // ASCII bytes are passed over because only multi-byte sequences count. After a byte that
        // starts none the search moves on by one byte, so a stray DOS letter does not hide a
        // sequence behind it: in 81 C3 BC the match is found at index 1.
        if (static_cast<std::uint8_t>(bytes[i]) >= 0x80 && utf8SequenceLength(bytes, i) != 0) {
            return true;
        }
    }
    return false;
}

// The model is held by reference and read again at each shown line. It must outlive the checker
// and be the same one the reader fills.
MenuChecker::MenuChecker(const MenuModel& model, std::size_t max_findings)
    : model_(model), max_findings_(max_findings) {}

void MenuChecker::controlByte(std::uint64_t /*line*/, std::uint8_t byte, bool after_cr,
                              bool in_discarded_rest) {
    // A LF that is no line end follows a CR: the two are one line end.
    if (byte == 0) {
        // Counted before the tests below, so zeros in the discarded rest of a long line also weigh
        // in looksLikeUtf16WithoutMark(). Outside that rest a zero is counted a second time as a
        // control byte of its line.
        ++zero_bytes_;
    }
    // The CR of this pair is counted by lineEnded() as a line end of its own; describe() sets that
    // right. The LF must not reach the branch below, or the line after every CR LF would be
    // reported for a control byte.
    if (byte == kLineFeed && after_cr) {
        ++line_ends_.crlf;
    } else if (!in_discarded_rest) {
        ++(byte == kTab ? tabs_ : other_controls_);
    }
}

void MenuChecker::encodingDecided(std::uint64_t line, std::uint64_t /*offset*/,
                                  TextEncoding encoding, bool byte_order_mark) {
    // Until this call the checker works with Ascii, the initial value, and a file for which it
    // does not come is reported as such.
    encoding_ = encoding;
    byte_order_mark_ = byte_order_mark;
    encoding_line_ = line;
}

void MenuChecker::characterReplaced(std::uint64_t /*line*/, std::uint32_t value, bool malformed) {
    // Bounds the memory one line can take: further replacements in the same line are passed over
    // and get no finding.
    if (replacements_.size() < static_cast<std::size_t>(kLabelCapacity)) {
        replacements_.push_back({value, malformed});
    }
}

void MenuChecker::describe(CheckReport& report) const {
    report.encoding = encoding_;
    report.byte_order_mark = byte_order_mark_;
    report.encoding_line = encoding_line_;
    report.line_ends = line_ends_;
    // The running cr includes the CR of each CR LF: three CR LF and one lone CR give cr 4 and crlf
    // 3, so 1 remains. The subtraction is done on the report's copy, which lets describe() be
    // called again with the same result, and min() keeps the unsigned number from wrapping below
    // zero.
    report.line_ends.cr -= std::min(report.line_ends.cr, line_ends_.crlf);
}

void MenuChecker::groupOpened(std::uint64_t line, std::uint64_t group) {
    // Remembers the first page opened in this line; lineEnded() sets the counter back to zero, so
    // a line such as "##x" is seen here as two groups of one line.
    if (groups_opened_in_line_++ == 0) {
        first_group_in_line_ = group;
    }
    if (!seen_group_line_) {
        // Set for the first "#" whatever its page, so that later "#" lines, which naturally open
        // page 2 and up, are not taken for the first.
        seen_group_line_ = true;
        if (group >= 2 && groups_opened_in_line_ == 1) {
            const std::uint64_t before = line - 1;
            add(line, FindingKind::ButtonsBeforeFirstGroup,
                before == 1
                    ? trf("Die erste „#“-Zeile öffnet Seite %d, weil die Zeile davor als Taste "
                          "von Seite 1 zählt.",
                          {group})
                    : trf("Die erste „#“-Zeile öffnet Seite %d, weil die %d Zeilen davor als "
                          "Tasten von Seite 1 zählen.",
                          {group, before}));
        }
    }
}

namespace {

// `message` is a text for tr() with the page, the next page and the one after it.
std::string spareLineMessage(std::uint64_t group, const char* message) {
    // For page 3 the numbers are 3, 4 and 5: the next button line becomes key 1 of page 4, which
    // makes a "#" line after it open page 5. A text must take its numbers in this order.
    return formatText(tr(message), {group, group + 1, group + 2});
}

// A lone "&" before a blank or at the end of a page title or a button's label.
const char* loneAmpersandMessage(bool group_line, bool at_end) {
    // Title and label need separate texts because a label is padded with blanks: an "&" at its end
    // underlines a blank, at the end of a title nothing. The result is a text still to be passed
    // through tr().
    if (group_line) {
        return at_end ? textId("Ein einzelnes „&“ im Seitentitel steht am Ende: es wird nicht "
                               "gezeigt und unterstreicht nichts. Für ein sichtbares „&“ „&&“ "
                               "schreiben.")
                      : textId("Ein einzelnes „&“ im Seitentitel steht vor einem Leerzeichen: "
                               "es wird nicht gezeigt und unterstreicht ein Leerzeichen. Für ein "
                               "sichtbares „&“ „&&“ schreiben.");
    }
    return at_end ? textId("Ein einzelnes „&“ in der Beschriftung steht am Ende: es wird nicht "
                           "gezeigt und unterstreicht ein Leerzeichen. Für ein sichtbares „&“ "
                           "„&&“ schreiben.")
                  : textId("Ein einzelnes „&“ in der Beschriftung steht vor einem Leerzeichen: "
                           "es wird nicht gezeigt und unterstreicht ein Leerzeichen. Für ein "
                           "sichtbares „&“ „&&“ schreiben.");
}

} // namespace

void MenuChecker::lineEnded(const LineInfo& info) {
    // A line of nothing but control bytes has no text, since these are not among its characters.
    const bool has_text = info.group_line || info.characters > 0 || info.discarded_characters > 0;
    if (has_text) {
        // A blank 11th line matters only if text follows, because it shifts nothing at the end of
        // a file. It is therefore held back until the first later line with text and reported
        // under its own line number; if none comes, it is dropped silently.
        for (const PendingSpare& spare : pending_spares_) {
            addCapped(
                spare.line, FindingKind::SpareLine,
                spareLineMessage(spare.group,
                                 textId("Leere 11. Tastenzeile von Seite %d: eine Seite hat nur 10 "
                                        "Tasten, die Zeile zählt trotzdem; die nächste Tastenzeile "
                                        "wird Taste 1 von Seite %d, eine „#“-Zeile danach öffnet "
                                        "Seite %d.")));
        }
        pending_spares_.clear();
    }
    if (info.end == LineEnd::CarriageReturn) {
        ++line_ends_.cr; // the CR LF among them are taken off in describe()
    } else if (info.end == LineEnd::LineFeed) {
        ++line_ends_.lf;
    }
    if (info.group > static_cast<std::uint64_t>(kPageCount)) {
        if (has_text) {
            // Text past the last page is only counted here, with its first and last line;
            // takeFindings() makes one finding of it. Blank lines there do not count.
            if (beyond_lines_++ == 0) {
                beyond_first_line_ = info.line;
            }
            beyond_last_line_ = info.line;
        }
    } else if (!info.group_line && info.position > kPositionsPerPage) {
        // An 11th line with text is lost itself, so it is reported at once, whether or not
        // anything follows.
        if (has_text) {
            addCapped(info.line, FindingKind::SpareLine,
                      spareLineMessage(info.group,
                                       textId("11. Tastenzeile von Seite %d: eine Seite hat nur "
                                              "10 Tasten, diese Zeile wird nicht angezeigt; die "
                                              "nächste Tastenzeile wird Taste 1 von Seite %d, eine "
                                              "„#“-Zeile danach öffnet Seite %d.")));
        } else {
            pending_spares_.push_back({info.line, info.group});
        }
    } else {
        // Reached only for a title or one of keys 1 to 10 on a page that exists. rawText() relies
        // on this when it indexes the model.
        checkShownLine(info);
    }
    // The tallies belong to one line and go back to zero whichever branch was taken, but after
    // checkShownLine() has read them.
    tabs_ = 0;
    other_controls_ = 0;
    replacements_.clear();
    groups_opened_in_line_ = 0;
}

void MenuChecker::fileEnded(std::uint64_t line, std::uint64_t offset, bool by_ctrl_z) {
    ended_by_ctrl_z_ = by_ctrl_z;
    end_line_ = line;
    end_offset_ = offset;
}

// UTF-16 of Latin text without a byte order mark has a zero byte in every other place, which
// no text file of the DOS code page or UTF-8 holds. Read byte by byte, every zero vanishes
// and the line ends double, so a file that is a quarter to three quarters zeros gets one
// finding that names the cause instead of a finding for each of its lines.
bool MenuChecker::looksLikeUtf16WithoutMark() const {
    // The offset is that of the Ctrl-Z byte itself, which has been read too, hence the one more.
    const std::uint64_t read = ended_by_ctrl_z_ ? end_offset_ + 1 : end_offset_;
    // Multiplying avoids the rounding of a division. "Tee" with CR LF in UTF-16 is 10 bytes with 5
    // zeros: 20 lies between 10 and 30, so it matches. A file of nothing but zeros exceeds the
    // upper bound and goes on to the finding for an empty menu.
    return !isUnicode(encoding_) && zero_bytes_ >= 2 && zero_bytes_ * 4 >= read &&
           zero_bytes_ * 4 <= read * 3;
}

std::vector<Finding> MenuChecker::takeFindings(std::uint64_t total_size) {
    if (looksLikeUtf16WithoutMark()) {
        // The findings made line by line are mere consequences of the wrong reading. Returning
        // early also skips the note about omitted ones.
        findings_.clear();
        add(1, FindingKind::Utf16,
            tr("Die Datei sieht nach UTF-16 ohne Byte Order Mark aus (viele Bytes sind 0); WinKvor "
               "liest UTF-16 nur mit Byte Order Mark und zeigt hier leere Zeilen und falsche "
               "Zeichen. Die Datei als UTF-8 oder als UTF-16 mit Byte Order Mark speichern (im "
               "Editor „UTF-8“ oder „Unicode“)."));
        return std::move(findings_);
    }
    // A Ctrl-Z as the very last byte cuts nothing off and gives no finding. The test also keeps
    // the subtraction from wrapping: with 100 bytes and Ctrl-Z at offset 89, 10 bytes are unread.
    if (ended_by_ctrl_z_ && total_size > end_offset_ + 1) {
        const std::uint64_t unread = total_size - end_offset_ - 1;
        add(end_line_, FindingKind::CtrlZ,
            unread == 1
                ? std::string(tr("Strg-Z (Byte 26) beendet die Datei; das Byte danach wird nicht "
                                 "gelesen."))
                : trf("Strg-Z (Byte 26) beendet die Datei; die %d Bytes danach werden nicht "
                      "gelesen.",
                      {unread}));
    }
    if (beyond_lines_ > 0) {
        add(beyond_first_line_, FindingKind::BeyondGroup20,
            trf("Ab hier gehört der Text zu Seite 21 oder später und wird nicht angezeigt "
                "(WinKvor hat 20 Seiten): %s mit Text bis Zeile %d.",
                {counted(beyond_lines_, textId("%d Zeile"), textId("%d Zeilen")),
                 beyond_last_line_}));
    }
    if (!anythingShown()) {
        add(1, FindingKind::NoButton,
            tr("Die Datei hat weder einen Seitentitel noch eine beschriftete Taste: WinKvor zeigt "
               "20 leere Seiten mit 200 leeren Schaltflächen."));
    }
    // Some findings are added late for an earlier line, such as blank spare lines and those of
    // this method. A stable sort puts them in place and keeps findings of the same line in the
    // order in which they were made.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    if (omitted_ > 0) {
        // Added after sorting so that it stays last; taking the larger line number keeps the list
        // in order by line. The list can be empty here when the cap is 0.
        const std::uint64_t last = findings_.empty() ? end_line_ : findings_.back().line;
        add(std::max(end_line_, last), FindingKind::Omitted,
            trf("%s ab Zeile %d ausgelassen.",
                {counted(omitted_, textId("%d weiterer Hinweis"), textId("%d weitere Hinweise")),
                 first_omitted_line_}));
    }
    // The list is moved out, so a second call would not return it again.
    return std::move(findings_);
}

bool MenuChecker::anythingShown() const {
    for (int page = 0; page < kPageCount; ++page) {
        if (model_.pageTitle(page).length() > 0) {
            return true;
        }
        for (int k = 1; k <= kPositionsPerPage; ++k) {
            // A label of blanks looks like an empty button and does not count, whereas a title
            // counts as soon as it has any length. Pages are numbered from 0 here, keys from 1.
            if (model_.buttonLabel(page, k).view().find_first_not_of(' ') !=
                std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

// Goes past the cap, for findings that arise at most once per file. The list can thus be slightly
// longer than max_findings_.
void MenuChecker::add(std::uint64_t line, FindingKind kind, std::string message) {
    findings_.push_back({line, kind, std::move(message)});
}

void MenuChecker::addCapped(std::uint64_t line, FindingKind kind, std::string message) {
    // Beyond the cap only the number and the first line left out are kept. With a cap of 2 and
    // five findings, two stay, omitted_ becomes 3 and the third finding's line is remembered.
    if (capped_count_ >= max_findings_) {
        if (omitted_++ == 0) {
            first_omitted_line_ = line;
        }
        return;
    }
    ++capped_count_;
    add(line, kind, std::move(message));
}

std::string_view MenuChecker::rawText(const LineInfo& info) const {
    // Groups count from 1, the model's pages from 0. The result is a view and not a copy, so it is
    // meant for use within the same lineEnded() call, before the reader changes the model.
    const int g = static_cast<int>(info.group);
    return info.group_line ? model_.pageTitle(g - 1).view()
                           : model_.buttonLabel(g - 1, info.position).view();
}

// A line that fills a group name or one of the 200 buttons.
void MenuChecker::checkShownLine(const LineInfo& info) {
    const std::string_view raw = rawText(info);
    // With "###x" as the first line, pages 1 and 2 stay empty and the title belongs to page 3; the
    // difference of 2 selects the text with a range. With "##x" it is 1 and a single page is
    // named.
    if (groups_opened_in_line_ >= 2) {
        const std::uint64_t last = info.group;
        addCapped(info.line, FindingKind::RepeatedHash,
                  last - first_group_in_line_ == 1
                      ? trf("Jedes „#“ am Zeilenanfang öffnet eine Seite: Seite %d bleibt ohne "
                            "Titel und Tasten, der Titel gehört zu Seite %d.",
                            {first_group_in_line_, last})
                      : trf("Jedes „#“ am Zeilenanfang öffnet eine Seite: die Seiten %d bis %d "
                            "bleiben ohne Titel und Tasten, der Titel gehört zu Seite %d.",
                            {first_group_in_line_, last - 1, last}));
    }
    if (!info.group_line && raw.starts_with(' ')) {
        const std::size_t first = raw.find_first_not_of(' ');
        // A label of blanks only has no first character, so npos must be ruled out before
        // indexing.
        if (first != std::string_view::npos && raw[first] == '#') {
            addCapped(
                info.line, FindingKind::HashAfterBlanks,
                trf("„#“ nach Leerzeichen: das ist keine „#“-Zeile, sondern Taste %d von Seite %d "
                    "(Programm %d).",
                    {info.position, info.group,
                     programNumber(static_cast<int>(info.group) - 1, info.position)}));
        }
    }
    // Once the file is taken as DOS code page it stays so for this check, and a line with a
    // complete UTF-8 sequence most likely came from another editor setting. Only one finding is
    // made per line, however many sequences it holds.
    if (encoding_ == TextEncoding::DosCodePage && containsUtf8Sequence(raw)) {
        addCapped(info.line, FindingKind::Utf8Text,
                  formatText(tr(info.group_line
                                    ? textId("Der Seitentitel sieht nach UTF-8 aus, aber die "
                                             "Datei wird in der DOS-Codepage gelesen (ihr erstes "
                                             "Byte über 127, in Zeile %d, ist kein UTF-8); "
                                             "Umlaute erscheinen daher falsch: %s. Die Datei ganz "
                                             "in UTF-8 oder ganz in der DOS-Codepage speichern.")
                                    : textId("Der Text sieht nach UTF-8 aus, aber die Datei "
                                             "wird in der DOS-Codepage gelesen (ihr erstes Byte "
                                             "über 127, in Zeile %d, ist kein UTF-8); Umlaute "
                                             "erscheinen daher falsch: %s. Die Datei ganz in "
                                             "UTF-8 oder ganz in der DOS-Codepage speichern.")),
                             {encoding_line_, inQuotes(shownText(raw, encoding_))}));
    }
    for (const Replacement& r : replacements_) {
        // An invisible character is named by its number alone, as (U+200B); a visible one is also
        // shown in quotes before it. The number has at least four digits, five from U+10000 and
        // six from U+100000.
        addCapped(info.line, FindingKind::Replaced,
                  r.malformed
                      ? malformedMessage(r.value, encoding_)
                      : trf("Das Zeichen %s(U+%s) gibt es in Windows-1252 nicht; WinKvor zeigt "
                            "dafür „?“.",
                            {invisible(r.value) ? std::string()
                                                : inQuotes(codePointToUtf8(r.value)) + " ",
                             hexValue(r.value, r.value > 0xFFFFF  ? 6
                                               : r.value > 0xFFFF ? 5
                                                                  : 4)}));
    }
    if (info.discarded_characters > 0) {
        addCapped(info.line, FindingKind::LongLine,
                  formatText(tr(info.group_line
                                    ? textId("Der Seitentitel nach dem „#“ ist länger als 36 "
                                             "Zeichen; %s, angezeigt wird nur %s.")
                                    : textId("Die Zeile ist länger als 36 Zeichen; %s, angezeigt "
                                             "wird nur %s.")),
                             {counted(info.discarded_characters, textId("%d Zeichen entfällt"),
                                      textId("%d Zeichen entfallen")),
                              inQuotes(shownText(raw, encoding_))}));
    }
    checkAccelerator(info, raw);
    checkControlBytes(info);
}

// The window draws a lone "&" as the underline of the character after it, which becomes the
// button's key; a button label is padded with blanks, so "Ende&" underlines a blank too.
// Example: "Kaffee & Kuchen" (meant "&&"), "A&xel" and "&Xaver" on one page (x chooses A&xel).
void MenuChecker::checkAccelerator(const LineInfo& info, std::string_view raw) {
    const MarkedCaption<char> marked = markedCaption(raw);
    // Each mark is given as the index of the character it underlines in the text without marks.
    // For "Ende&" that is 4, the size of "Ende", so at_end has to be tested before the text is
    // indexed.
    for (const std::size_t next : marked.lone_marks) {
        const bool at_end = next == marked.text.size();
        if (at_end || marked.text[next] == ' ') {
            addCapped(info.line, FindingKind::LoneAmpersand,
                      tr(loneAmpersandMessage(info.group_line, at_end)));
            // One finding per line is enough, even if it holds several such marks.
            break;
        }
    }
    if (info.group_line) {
        return;
    }
    // Keys need to differ only within a page, so the list starts afresh with each new one. The
    // initial group 0 matches no page, as groups count from 1.
    if (accelerator_group_ != info.group) {
        accelerator_group_ = info.group;
        accelerators_.clear();
    }
    std::string padded(raw);
    // Padded to the button's full width, so that a trailing "&" yields a blank as its key and is
    // sorted out below. The DOS letters are converted next, because keys are compared as the
    // window shows them.
    padded.resize(static_cast<std::size_t>(kLabelCapacity), ' ');
    if (!isUnicode(encoding_)) {
        for (char& c : padded) {
            c = static_cast<char>(dosLetterToWindows1252(static_cast<std::uint8_t>(c)));
        }
    }
    const std::optional<char32_t> accelerator = acceleratorOf(padded);
    if (!accelerator || *accelerator == U' ') {
        return; // a blank is named above
    }
    for (const Accelerator& earlier : accelerators_) {
        if (acceleratorMatches(earlier.character, *accelerator)) {
            addCapped(info.line, FindingKind::SharedAccelerator,
                      trf("Das Kürzel „%s“ hat schon Taste %d dieser Seite (Zeile %d); wer es "
                          "tippt, wählt immer jene. Diese erreicht man nur mit Maus, Pfeiltasten "
                          "oder ihrer Ziffer.",
                          {codePointToUtf8(*accelerator), earlier.position, earlier.line}));
            // The later key is not stored, so a third button with the same letter is also told
            // about the first: with "&Tee", "&Torte" and "&Toast" on keys 1, 3 and 5, both later
            // findings name key 1.
            return;
        }
    }
    accelerators_.push_back({info.position, info.line, *accelerator});
}

void MenuChecker::checkControlBytes(const LineInfo& info) {
    std::string parts;
    // Joins the counts that are not zero, so a line gets one finding even when it holds both tabs
    // and other control bytes.
    const auto part = [&](std::uint64_t n, const char* one, const char* many) {
        if (n > 0) {
            parts += (parts.empty() ? "" : ", ") + counted(n, one, many);
        }
    };
    part(tabs_, textId("%d Tabulator"), textId("%d Tabulatoren"));
    part(other_controls_, textId("%d anderes Steuerzeichen"), textId("%d andere Steuerzeichen"));
    if (!parts.empty()) {
        addCapped(info.line, FindingKind::ControlBytes,
                  trf("Steuerzeichen werden übergangen, nicht als Zeichen oder Zeilenende "
                      "gelesen: %s.",
                      {parts}));
    }
}

CheckReport checkMenuBytes(std::string_view bytes, std::size_t max_findings) {
    CheckReport report;
    MenuChecker checker(report.model, max_findings);
    MenuReader reader(report.model, &checker);
    reader.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Must come before takeFindings(), which needs the last line and the end position that the
    // reader reports through lineEnded() and fileEnded().
    reader.finish();
    report.findings = checker.takeFindings(bytes.size());
    checker.describe(report);
    return report;
}

MenuFileRead checkMenuFile(const std::string& path, CheckReport& report) {
    MenuChecker checker(report.model);
    const MenuFileRead read = readMenuFile(path, report.model, &checker);
    if (!read.ok()) {
        // A read that fails midway may have left part of a menu in the model, so everything is set
        // back to its defaults.
        report = CheckReport{};
        return read;
    }
    // The size of the whole file is passed, not the number of bytes read, so that the bytes after
    // a Ctrl-Z can be counted.
    report.findings = checker.takeFindings(read.size);
    checker.describe(report);
    return read;
}

} // namespace winkvor
