#pragma once

#include "menu/menu_model.h"
#include "menu/menu_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor {

// What the reader does silently to a menu file, one kind per way.
enum class FindingKind {
    ButtonsBeforeFirstGroup, // lines before the first "#" line fill group 1
    RepeatedHash,            // "##...": every "#" opens a group
    ControlBytes,            // tabs and other control bytes dropped from a line
    HashAfterBlanks,         // " #x" is a button, not a group
    Utf8Text,                // UTF-8 in a file read in the DOS code page: umlauts show wrongly
    Replaced,                // a character of a UTF-8 file became "?"
    Utf16,                   // UTF-16 without a byte order mark: read byte by byte, garbled
    LongLine,                // more than 36 characters: the rest is dropped
    SpareLine,               // the 11th button line of a group: not shown, shifts what follows
    BeyondGroup20,           // text of group 21 and later: not shown (one finding for all)
    CtrlZ,                   // Ctrl-Z before the end: the rest is not read
    LoneAmpersand,           // "& " or "&" at the end: underlines a blank or nothing
    SharedAccelerator,       // "&x" on two buttons of one page: the first one wins
    Omitted,                 // the list was cut: how many more there were
    NoButton,                // no title, no label: 20 empty pages (an empty file, NUL bytes)
};

struct Finding {
    std::uint64_t line = 0; // line number in the file, counted as the reader does
    FindingKind kind = FindingKind::LongLine;
    std::string message; // in the user's language, UTF-8
};

// How many lines ended in which way.
struct LineEndCounts {
    std::uint64_t crlf = 0;
    std::uint64_t cr = 0; // a CR without a LF after it
    std::uint64_t lf = 0; // a LF without a CR before it
};

struct CheckReport {
    MenuModel model;               // exactly as the reader leaves it
    std::vector<Finding> findings; // sorted by line
    TextEncoding encoding = TextEncoding::Ascii;
    bool byte_order_mark = false;
    std::uint64_t encoding_line = 0; // the line of the first byte above 127
    LineEndCounts line_ends;
};

// "UTF-8 (ab Zeile 3 erkannt)", "DOS-Codepage ...", ...: how the reader took the file, in the
// user's language.
std::string encodingText(const CheckReport& report);
// "CR LF", "LF", "CR", "gemischt: 3 × CR LF, 1 × LF" or "keine (nur eine Zeile)".
std::string lineEndText(const LineEndCounts& counts);

// The list of findings stops growing here; one more finding tells how many were left out.
constexpr std::size_t kMaxFindings = 1000;

// Watches one reading pass into `model` and collects findings in bounded memory.
class MenuChecker : public ReaderObserver {
public:
    explicit MenuChecker(const MenuModel& model, std::size_t max_findings = kMaxFindings);

    void controlByte(std::uint64_t line, std::uint8_t byte, bool after_cr,
                     bool in_discarded_rest) override;
    void encodingDecided(std::uint64_t line, std::uint64_t offset, TextEncoding encoding,
                         bool byte_order_mark) override;
    void characterReplaced(std::uint64_t line, std::uint32_t value, bool malformed) override;
    void groupOpened(std::uint64_t line, std::uint64_t group) override;
    void lineEnded(const LineInfo& info) override;
    void fileEnded(std::uint64_t line, std::uint64_t offset, bool by_ctrl_z) override;

    // After the reader has finished; total_size is the size of the whole file in bytes.
    std::vector<Finding> takeFindings(std::uint64_t total_size);
    // The encoding and line ends seen, into the report.
    void describe(CheckReport& report) const;

private:
    struct Replacement {
        std::uint32_t value;
        bool malformed;
    };
    struct PendingSpare {
        std::uint64_t line;
        std::uint64_t group;
    };

    void add(std::uint64_t line, FindingKind kind, std::string message);
    void addCapped(std::uint64_t line, FindingKind kind, std::string message);
    void checkShownLine(const LineInfo& info);
    void checkControlBytes(const LineInfo& info);
    void checkAccelerator(const LineInfo& info, std::string_view raw);
    std::string_view rawText(const LineInfo& info) const;
    bool looksLikeUtf16WithoutMark() const;
    bool anythingShown() const; // a page title or a labelled button

    const MenuModel& model_;
    std::size_t max_findings_;
    std::vector<Finding> findings_;
    std::size_t capped_count_ = 0;
    std::uint64_t omitted_ = 0;
    std::uint64_t first_omitted_line_ = 0;

    // The line being read.
    std::uint64_t tabs_ = 0;
    std::uint64_t other_controls_ = 0;
    std::vector<Replacement> replacements_; // at most 36: the counted characters
    std::uint64_t groups_opened_in_line_ = 0;
    std::uint64_t first_group_in_line_ = 0;

    // The accelerators of the page being read: position, its line, the character.
    struct Accelerator {
        int position;
        std::uint64_t line;
        char32_t character;
    };
    std::uint64_t accelerator_group_ = 0;
    std::vector<Accelerator> accelerators_; // at most 10

    // The file so far.
    bool seen_group_line_ = false;
    TextEncoding encoding_ = TextEncoding::Ascii;
    bool byte_order_mark_ = false;
    std::uint64_t encoding_line_ = 0;
    LineEndCounts line_ends_;
    std::vector<PendingSpare> pending_spares_; // blank spare lines: at most one per group 1..20
    std::uint64_t beyond_first_line_ = 0;
    std::uint64_t beyond_last_line_ = 0;
    std::uint64_t beyond_lines_ = 0;
    std::uint64_t zero_bytes_ = 0;
    bool ended_by_ctrl_z_ = false;
    std::uint64_t end_line_ = 1;
    std::uint64_t end_offset_ = 0;
};

// Reads menu bytes from memory as the program reads a file and collects the findings.
CheckReport checkMenuBytes(std::string_view bytes, std::size_t max_findings = kMaxFindings);

// Reads the menu file through the program's reader, as the program opens it (once), with a
// MenuChecker watching. Not ok: the report holds nothing.
MenuFileRead checkMenuFile(const std::string& path, CheckReport& report);

// A label's Windows-1252 bytes as UTF-8 for a terminal: the bytes without a printable
// character (DEL and the five undefined ones) show as <7F>, <8D>, ...
std::string displayText(std::string_view bytes);

// Whether the bytes hold at least one complete multi-byte UTF-8 sequence.
// Example: "Gr\xC3\xBC\xC3\x9F" -> true, "Gr\x81\xE1" -> false.
bool containsUtf8Sequence(std::string_view bytes);

} // namespace winkvor
