#pragma once

#include "menu/input_file.h"
#include "menu/menu_model.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace winkvor {

// How a line of the menu file came to its end. A LF right after a CR belongs to that CR.
enum class LineEnd { CarriageReturn, CtrlZ, EndOfFile, LineFeed };

// How the file's text is read. A byte order mark FF FE or FE FF as the first two bytes makes
// it UTF-16; otherwise the first byte above 127 decides between the DOS code page and UTF-8.
enum class TextEncoding {
    Ascii,       // no byte above 127 (yet): both readings give the same characters
    DosCodePage, // byte by byte; the seven DOS letters become their Windows-1252 bytes
    Utf8,        // characters become their Windows-1252 bytes, "?" where it has none
    Utf16Le,     // as UTF-8, from code units of two bytes, low byte first
    Utf16Be,     // the same, high byte first
};

// Whether the file's characters are Unicode characters (UTF-8 or UTF-16), which the reader
// turns into Windows-1252 bytes itself, rather than bytes of a code page.
constexpr bool isUnicode(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf16Le ||
           encoding == TextEncoding::Utf16Be;
}

// One line as the reading pass saw it, told when the line ends.
struct LineInfo {
    std::uint64_t line = 1; // counts line ends (CR, or LF not after a CR), from 1
    // The group of the file whose name or button the line fills, counted from 1 as the checker
    // names it ("Seite 3"); the model's page index is group - 1. Above 20: no place.
    std::uint64_t group = 1;
    int position = 1; // 1..10 a button, 11 the spare line; 1 for a group line
    bool group_line = false;
    int characters = 0;                     // characters counted towards the 36 (stored or not)
    std::uint64_t discarded_characters = 0; // characters skipped after the 36th
    LineEnd end = LineEnd::CarriageReturn;
};

// Told about the decisions of the reading pass that shape the model silently; the program
// itself passes none. The menu checker uses it to explain how a file is shaped.
class ReaderObserver {
public:
    virtual ~ReaderObserver() = default;
    // A byte below 32 that neither ends a line nor the file: a tab, a LF right after a CR
    // (after_cr: the second half of a CR LF), another control byte. It is ignored, or skipped
    // with the rest of a line that is longer than 36 characters (in_discarded_rest).
    virtual void controlByte(std::uint64_t /*line*/, std::uint8_t /*byte*/, bool /*after_cr*/,
                             bool /*in_discarded_rest*/) {}
    // The first byte above 127, at this byte offset, decided the encoding (DosCodePage or
    // Utf8), or a UTF-16 byte order mark at offset 0 did. byte_order_mark: a byte order mark
    // at offset 0 decided it; it is skipped.
    virtual void encodingDecided(std::uint64_t /*line*/, std::uint64_t /*offset*/,
                                 TextEncoding /*encoding*/, bool /*byte_order_mark*/) {}
    // A character of a UTF-8 or UTF-16 file became "?": a code point Windows-1252 lacks
    // (malformed false), or (malformed true) a byte that is not part of a well-formed UTF-8
    // sequence (value = the byte), an unpaired UTF-16 surrogate (value = the code unit,
    // 0xD800..0xDFFF) or the lone last byte of a UTF-16 file of odd size (value = the byte).
    // Told for the characters that count towards the 36 of a line, not for a discarded rest.
    virtual void characterReplaced(std::uint64_t /*line*/, std::uint32_t /*value*/,
                                   bool /*malformed*/) {}
    // A "#" at the start of a line opened group `group` (above 20 when it has no place).
    virtual void groupOpened(std::uint64_t /*line*/, std::uint64_t /*group*/) {}
    // A line ended. Not told for a last line that holds nothing before the end of the file.
    virtual void lineEnded(const LineInfo& /*info*/) {}
    // Reading stopped at a Ctrl-Z (offset = that of its last byte, the second of a UTF-16
    // code unit) or at the physical end of the file (offset = the file's size).
    virtual void fileEnded(std::uint64_t /*line*/, std::uint64_t /*offset*/, bool /*by_ctrl_z*/) {}
};

// The reading pass as a push parser: feed the file's bytes in any chunks, then finish().
// Example: "#Tools\r\nEdit\r\n" -> group 1 named "Tools", button (1,1) "Edit"; the same with
// "\n" line ends. "Gr\xC3\xBCn" (UTF-8), "Gr\x81n" (DOS) and "\xFF\xFEG\0r\0\xFC\0n\0"
// (UTF-16 LE) all give "Gr\xFCn".
class MenuReader {
public:
    explicit MenuReader(MenuModel& model, ReaderObserver* observer = nullptr);
    // Returns false once a Ctrl-Z has ended the file; later bytes are not looked at. A first
    // chunk of one byte waits for the next (or finish), which tells whether it starts a
    // UTF-16 byte order mark.
    bool feed(const std::uint8_t* data, std::size_t size);
    // Ends the reading pass (physical end of file) and runs the finishing pass.
    void finish();
    // Ascii until the first byte above 127 (or a UTF-16 byte order mark) has been read.
    TextEncoding encoding() const { return encoding_; }

private:
    bool isUtf16() const {
        return encoding_ == TextEncoding::Utf16Le || encoding_ == TextEncoding::Utf16Be;
    }
    bool feedBytes(const std::uint8_t* data, std::size_t size);
    bool feedUtf16(const std::uint8_t* data, std::size_t size);
    void takeCodeUnit(std::uint16_t unit);
    void takeBadUnit(std::uint16_t value);
    void putUtf8(char32_t code_point);
    bool scanUtf8Batch();
    template <bool kObserved>
    const std::uint8_t* scan(const std::uint8_t* p, const std::uint8_t* end);
    template <bool kObserved>
    const std::uint8_t* discard(const std::uint8_t* p, const std::uint8_t* end);
    template <bool kObserved>
    const std::uint8_t* highByte(const std::uint8_t* p, const std::uint8_t* end);
    template <bool kObserved>
    const std::uint8_t* continueSequence(const std::uint8_t* p, const std::uint8_t* end);
    template <bool kObserved> void breakSequence();
    template <bool kObserved> void decide(TextEncoding encoding, bool byte_order_mark);
    template <bool kObserved> void putCharacter(std::uint8_t c);
    template <bool kObserved> void replaced(std::uint32_t value, bool malformed);
    template <bool kObserved> void takeCharacter(std::uint8_t b);
    template <bool kObserved> void takeLineEnd(LineEnd how);
    template <bool kObserved> void takeCtrlZ();
    template <bool kObserved> void endLine(LineEnd how);
    const std::uint8_t* copyCharacters(const std::uint8_t* p, const std::uint8_t* end);
    const std::uint8_t* copyUtf8Characters(const std::uint8_t* p, const std::uint8_t* end);
    std::uint64_t offsetOf(const std::uint8_t* p) const;
    LabelText* target();
    LineInfo currentLine(LineEnd how) const;

    MenuModel& model_;
    ReaderObserver* observer_;
    // Group g (0 before the first line; grows without bound, only 1..20 have a place),
    // position k (11 = the spare line), column j (1..37) and the group-line flag.
    std::uint64_t group_ = 0;
    int position_ = 1;
    int column_ = 1;
    bool group_line_ = false;
    // Past the 36th character: skipping to the next CR or Ctrl-Z.
    bool discarding_ = false;
    bool stopped_ = false;
    bool finished_ = false;
    // The byte before was a CR, so a LF now is the second half of a CR LF.
    bool after_cr_ = false;
    TextEncoding encoding_ = TextEncoding::Ascii;
    // A UTF-8 sequence begun but not complete yet (it may continue in the next chunk).
    std::uint8_t sequence_[4] = {};
    int sequence_size_ = 0;
    int sequence_length_ = 0;
    std::uint64_t sequence_offset_ = 0;
    // The start of the file: a lone first byte FF or FE waits for the second one, which tells
    // whether the two are a UTF-16 byte order mark.
    bool start_checked_ = false;
    std::uint8_t first_byte_ = 0;
    bool first_byte_held_ = false;
    // UTF-16: the first byte of a code unit whose second is in the next chunk, and a high
    // surrogate waiting for its low one. Code points go to the reading pass as UTF-8 in
    // batches; a code unit that became "?" goes as the byte 0xFF, which no UTF-8 holds, and its
    // value waits in bad_units_ to be told.
    std::uint8_t unit_byte_ = 0;
    bool unit_byte_held_ = false;
    std::uint16_t high_surrogate_ = 0;
    static constexpr std::size_t kBatchSize = 1024;
    std::uint8_t batch_[kBatchSize + 4] = {};
    std::size_t batch_size_ = 0;
    std::uint16_t bad_units_[kBatchSize + 2] = {};
    std::size_t bad_unit_count_ = 0;
    std::size_t bad_unit_next_ = 0;
    // Where the current chunk starts in the file.
    std::uint64_t offset_ = 0;
    const std::uint8_t* chunk_ = nullptr;
    // Kept only for an observer.
    std::uint64_t line_ = 1;
    std::uint64_t discarded_characters_ = 0;
};

// Pads button labels to 36 bytes; for a file read in the DOS code page (or pure ASCII) it
// first converts the seven DOS letters to Windows-1252.
void finishMenu(MenuModel& model, TextEncoding encoding = TextEncoding::DosCodePage);

// What reading a menu file came to.
struct MenuFileRead {
    // Why the file could not be opened (or closed); the model is then left empty, unfinished.
    OpenProblem problem = OpenProblem::None;
    // It opened, but a read failed: the model keeps what was read before, finished.
    bool read_failed = false;
    // The size of a regular file in bytes; 0 for a pipe.
    std::uint64_t size = 0;
    // How its text was read.
    TextEncoding encoding = TextEncoding::Ascii;

    bool ok() const { return problem == OpenProblem::None && !read_failed; }
};

// Opens the menu file once, read-only, reads it into an empty model and closes it: the model,
// or the reason the file could not be read. A file replaced meanwhile cannot give two answers.
MenuFileRead readMenuFile(const std::string& path, MenuModel& model,
                          ReaderObserver* observer = nullptr);

} // namespace winkvor
