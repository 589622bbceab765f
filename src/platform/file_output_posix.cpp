/*
 * Loops on write() until the whole view is out, dropping the accepted front each time.
 */
#include "platform/file_output.h"

#include <cerrno>
#include <unistd.h>

namespace winkvor::platform {

bool writeAll(FileHandle file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(file, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // write() sets no errno when it returns 0, so the caller gets EIO as the reason.
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace winkvor::platform
