#pragma once

#include "start_exit/state_file.h"

#include <string>

namespace winkvor {

// Reads up to one record into bytes, which keep whatever a short or broken read placed in
// them. True only when all 12 bytes arrived and the file closed cleanly. Other programs may
// read and write the file meanwhile.
bool readStateBytes(const std::string& path, RecordBytes& bytes);

// Puts the record at offset 0 of the file without emptying it first, then cuts the file to
// the record's size, so that once the file holds a record it never holds less. A file that
// this call created but could not fill is removed again.
bool writeStateBytes(const std::string& path, const RecordBytes& bytes);

} // namespace winkvor
