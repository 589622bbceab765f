#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

namespace winkvor {

// The lines written on stderr while a menu covers the terminal or console that stderr shows
// on: kept until it is given back. A fixed buffer and atomics only, so that any thread and, on
// POSIX, a signal handler may hold a line or let them go; what does not fit is dropped.
class HeldLines {
public:
    void start() { holding_ = true; }
    bool holding() const { return holding_.load(); }

    // Keeps `head`, `tail` and `line_end` as one line. Room is taken before it is filled, so
    // that the lines of two threads do not mix.
    void hold(std::string_view head, std::string_view tail, std::string_view line_end);

    // Ends the holding and hands over what was held, once; the text stays valid until the
    // next line is held.
    std::string_view release();

private:
    std::atomic<bool> holding_{false};
    char text_[4096];
    std::atomic<std::size_t> length_{0};
};

} // namespace winkvor
