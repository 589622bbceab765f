#pragma once

#include "menu/menu_model.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace winkvor {

// Told about every byte-level decision of the reading pass; the program itself passes none.
// The menu checker uses it to explain how a file is shaped. All line numbers count from 1.
class ReaderObserver {
public:
    virtual ~ReaderObserver() = default;
    // Filled in by the reader's implementation: see menu_reader.cpp.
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
    MenuModel& model_;
    ReaderObserver* observer_;
    // Reader state lives here.
};

// Converts the seven DOS letters to Windows-1252 and pads button labels to 36 bytes.
void finishMenu(MenuModel& model);

// Reads a menu file into an empty model. Returns false when the file could not be opened
// or a read failed; the model then keeps what was read (and is still finished).
bool readMenuFile(const std::string& path, MenuModel& model, ReaderObserver* observer = nullptr);

} // namespace winkvor
