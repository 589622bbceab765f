/*
 * Puts a carriage return before each newline; the input should have bare "\n", since "\r\n" would
 * become "\r\r\n".
 */
#include "text/line_ends.h"

namespace winkvor::text {

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

} // namespace winkvor::text
