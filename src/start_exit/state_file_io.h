#pragma once

#include "start_exit/state_file.h"

#include <string>

namespace winkvor {

// Reads up to one record into bytes, which keep whatever a short or broken read placed in
// them. True only when all 12 bytes arrived and the file closed cleanly. Other programs may
// read and write the file meanwhile.
bool readStateBytes(const std::string& path, RecordBytes& bytes);

// Writes the record into the temporary file beside `path` (temporaryStateName) and puts that
// in the place of the old one, keeping its mode and owner. Where the new file cannot take the
// old one's place (the folder takes no new files, another program holds the file, a second
// name links to it) the record goes over the first bytes of the file as it stands, which is
// then cut to the record's size, so that once the file holds a record it never holds less. A
// file the user may not write is left as it is, and so is a symbolic link that
// mayFollowStateLink refuses.
bool writeStateBytes(const std::string& path, const RecordBytes& bytes);

// The one name every save in a folder writes its new record under: "winkvor.dat.new". Two
// saves at once take turns on it, and a save killed before its rename (SIGKILL, a power loss)
// leaves at most this one file, which the next save in the folder takes over.
std::string temporaryStateName(const std::string& path);

// Removes the temporary file of a save this process has begun and not finished, as the
// process ends while another thread saves (a save that hangs, a crash in it). Async-signal-safe.
void removeUnfinishedSave();

// Where a symbolic link named like the state file lies, and who asks to follow it.
struct LinkPlace {
    unsigned link_owner;
    unsigned folder_owner;
    unsigned folder_mode; // the permission bits, with the sticky bit 01000
    unsigned user;        // the effective user of the process
};

// The rule of the kernel's protected_symlinks, applied by the program also where the kernel's
// check is off: in a folder that is sticky and writable for everybody (such as /tmp) a link
// is followed only when it belongs to the user or to the folder's owner, so that nobody can
// plant one there that makes the save overwrite another file of the user's.
bool mayFollowStateLink(const LinkPlace& place);

} // namespace winkvor
