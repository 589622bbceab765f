#pragma once

#include "menu/input_file.h"
#include "menu/menu_model.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace winkvor {

// How a line of the menu file came to its end.
enum class LineEnd { CarriageReturn, CtrlZ, EndOfFile };

// One line as the reading pass saw it, told when the line ends.
struct LineInfo {
    std::uint64_t line = 1;  // counts carriage returns, from 1
    std::uint64_t group = 1; // the group whose name or button the line fills; above 20: no place
    int position = 1;        // 1..10 a button, 11 the spare line; 1 for a group line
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
    // A byte below 32 other than CR and Ctrl-Z. It is ignored, or skipped with the rest of a
    // line that is longer than 36 characters (in_discarded_rest). after_cr: the byte before it
    // was a CR, so an LF here is the second half of a CR LF.
    virtual void controlByte(std::uint64_t /*line*/, std::uint8_t /*byte*/, bool /*after_cr*/,
                             bool /*in_discarded_rest*/) {}
    // A "#" at the start of a line opened group `group` (above 20 when it has no place).
    virtual void groupOpened(std::uint64_t /*line*/, std::uint64_t /*group*/) {}
    // A line ended. Not told for a last line that holds nothing before the end of the file.
    virtual void lineEnded(const LineInfo& /*info*/) {}
    // Reading stopped at a Ctrl-Z (at this byte offset) or at the physical end of the file
    // (offset = the file's size).
    virtual void fileEnded(std::uint64_t /*line*/, std::uint64_t /*offset*/, bool /*by_ctrl_z*/) {}
};

// The reading pass as a push parser: feed the file's bytes in any chunks, then finish().
// Example: "#Tools\r\nEdit\r\n" -> group 1 named "Tools", button (1,1) "Edit".
class MenuReader {
public:
    explicit MenuReader(MenuModel& model, ReaderObserver* observer = nullptr);
    // Returns false once a Ctrl-Z has ended the file; later bytes are not looked at.
    bool feed(const std::uint8_t* data, std::size_t size);
    // Ends the reading pass (physical end of file) and runs the finishing pass.
    void finish();

private:
    template <bool kObserved>
    const std::uint8_t* scan(const std::uint8_t* p, const std::uint8_t* end);
    template <bool kObserved>
    const std::uint8_t* discard(const std::uint8_t* p, const std::uint8_t* end);
    template <bool kObserved> void take(std::uint8_t b);
    template <bool kObserved> void endLine(LineEnd how);
    const std::uint8_t* copyCharacters(const std::uint8_t* p, const std::uint8_t* end);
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
    // Kept only for an observer.
    std::uint64_t line_ = 1;
    std::uint64_t offset_ = 0;
    std::uint64_t discarded_characters_ = 0;
    bool after_cr_ = false;
};

// Converts the seven DOS letters to Windows-1252 and pads button labels to 36 bytes.
void finishMenu(MenuModel& model);

// Reads a menu file into an empty model. Returns false when the file could not be opened
// or a read failed; the model then keeps what was read (and is still finished).
bool readMenuFile(const std::string& path, MenuModel& model, ReaderObserver* observer = nullptr);
// The same for a file opened already; it is closed afterwards.
bool readMenuFile(InputFile& file, MenuModel& model, ReaderObserver* observer = nullptr);

} // namespace winkvor
