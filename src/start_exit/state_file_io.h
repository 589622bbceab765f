#pragma once

#include "start_exit/state_file.h"

#include <string>

namespace winkvor {

// Reads up to one record into bytes, which keep whatever a short or broken read placed in
// them. True only when all 12 bytes arrived and the file closed cleanly. Other programs may
// read and write the file meanwhile.
bool readStateBytes(const std::string& path, RecordBytes& bytes);

// Writes the record into a new file in the same folder and puts that in the place of the old
// one, keeping its mode and owner. Where the new file cannot take the old one's place (the
// folder takes no new files, another program holds the file, a second name links to it) the
// record goes over the first bytes of the file as it stands, which is then cut to the record's
// size, so that once the file holds a record it never holds less. A file the user may not
// write is left as it is.
bool writeStateBytes(const std::string& path, const RecordBytes& bytes);

} // namespace winkvor
