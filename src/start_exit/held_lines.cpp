/*
 * Collects lines in a fixed buffer without a lock: each writer reserves its stretch with one
 * atomic add.
 */
#include "start_exit/held_lines.h"

#include <algorithm>

namespace winkvor {

void HeldLines::hold(std::string_view head, std::string_view tail, std::string_view line_end) {
    const std::size_t size = head.size() + tail.size() + line_end.size();
    // Grows by the full size even past the end: at 4090 a 10-byte line keeps 6 bytes, so release()
    // has to clamp the length.
    const std::size_t at = length_.fetch_add(size);
    std::size_t to = at;
    for (const std::string_view part : {head, tail, line_end}) {
        if (to < sizeof text_) {
            part.copy(text_ + to, std::min(part.size(), sizeof text_ - to));
        }
        to += part.size();
    }
}

std::string_view HeldLines::release() {
    holding_ = false;
    return std::string_view(text_, std::min(length_.exchange(0), sizeof text_));
}

} // namespace winkvor
