// Feeds any bytes to the menu file reader, whole and in random chunks, with and without the
// checker watching; all must build the same model, and the model must keep its invariants.

#include "menu/menu_reader.h"
#include "checker/check.h"
#include "checker/output.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using winkvor::MenuModel;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkInvariants(const MenuModel& model) {
    for (const winkvor::LabelText& name : model.page_titles) {
        require(name.length() <= winkvor::kLabelCapacity);
        for (char c : name.view()) {
            require(static_cast<unsigned char>(c) >= 32);
        }
    }
    for (const winkvor::LabelText& label : model.button_labels) {
        require(label.length() == winkvor::kLabelCapacity);
        for (char c : label.view()) {
            require(static_cast<unsigned char>(c) >= 32);
        }
    }
}

// Chunk sizes come from the input itself, so a crash reproduces from the saved input alone.
std::uint64_t hashOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 1099511628211ull;
    }
    return h;
}

MenuModel readInRandomChunks(const std::uint8_t* data, std::size_t size) {
    MenuModel model;
    winkvor::MenuReader reader(model);
    std::uint64_t state = hashOf(data, size) | 1;
    std::size_t at = 0;
    while (at < size) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const std::size_t want = (state & 3) == 0 ? 1 : 1 + static_cast<std::size_t>(state % 97);
        const std::size_t n = want < size - at ? want : size - at;
        if (!reader.feed(data + at, n)) {
            break;
        }
        at += n;
    }
    reader.finish();
    return model;
}

// kvorcheck's output must stay valid UTF-8 without raw control characters inside strings.
void checkJsonText(std::string_view json) {
    std::size_t i = 0;
    while (i < json.size()) {
        const auto b = static_cast<unsigned char>(json[i]);
        require(b >= 0x20 || b == '\n');
        // Four bytes: a character a UTF-8 menu file held, named where it became "?".
        std::size_t length = b < 0x80                 ? 1
                             : b >= 0xC2 && b <= 0xDF ? 2
                             : b >= 0xE0 && b <= 0xEF ? 3
                             : b >= 0xF0 && b <= 0xF4 ? 4
                                                      : 0;
        require(length != 0 && i + length <= json.size());
        for (std::size_t k = 1; k < length; ++k) {
            require((static_cast<unsigned char>(json[i + k]) & 0xC0) == 0x80);
        }
        i += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MenuModel whole;
    {
        winkvor::MenuReader reader(whole);
        reader.feed(data, size);
        reader.finish();
    }
    checkInvariants(whole);
    require(readInRandomChunks(data, size) == whole);

    const winkvor::CheckReport report =
        winkvor::checkMenuBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    require(report.model == whole);
    require(report.findings.size() <= winkvor::kMaxFindings + 16);
    checkJsonText(winkvor::renderJson(report));
    checkJsonText(winkvor::renderText(report));
    return 0;
}
