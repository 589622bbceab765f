/*
 * Loops on WriteFile until the view is empty; an empty view succeeds without a call.
 */
#include "platform/file_output.h"

#include <windows.h>

namespace winkvor::platform {

bool writeAll(FileHandle file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(static_cast<HANDLE>(file), bytes.data(), static_cast<DWORD>(bytes.size()),
                       &written, nullptr)) {
            return false;
        }
        // A success that took nothing leaves no error code and could repeat endlessly, so it
        // counts as a failure.
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace winkvor::platform
