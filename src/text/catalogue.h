#pragma once

// The translations built into the program from po/*.po (catalogue.cpp is generated).

#include <cstddef>
#include <span>
#include <string_view>

namespace winkvor::text {

struct Message {
    const char* german;
    const char* translated;
};

// One language's messages, sorted by the German text's bytes.
struct Catalogue {
    std::string_view language; // "en"
    std::span<const Message> messages;
};

std::span<const Catalogue> catalogues();

// Every German text that the code marks for translation, from po/winkvor.pot.
std::span<const char* const> sourceMessages();

// The catalogue's text for `german`, or nullptr.
const char* lookUp(const Catalogue& catalogue, const char* german);

} // namespace winkvor::text
