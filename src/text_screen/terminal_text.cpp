/*
 * Prepares text for a terminal: code points stay as they are on a Unicode terminal and get an
 * ASCII spelling on any other, and UTF-8 or Windows-1252 bytes are first turned into code points.
 * Plain text and captions pass through the same per-character helper, so both treat control
 * characters alike. Captions take two steps: they are spelled out first and fitted to their field
 * afterwards, because the spelling can change their length.
 */
#include "text_screen/terminal_text.h"

#include "menu/accelerator.h"
#include "menu/codepage.h"

#include <cstdint>

namespace winkvor::term {

namespace {

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The spelling of a character on a terminal without Unicode.
std::u32string_view asciiSpelling(char32_t c) {
    switch (c) {
    case U'ä':
        return U"ae";
    case U'ö':
        return U"oe";
    case U'ü':
        return U"ue";
    case U'Ä':
        return U"Ae";
    case U'Ö':
        return U"Oe";
    case U'Ü':
        return U"Ue";
    case U'ß':
        return U"ss";
    case U'€':
        return U"EUR";
    case U'\u00A0':
        return U" ";
    case U'\u2013':
    case U'\u2014':
        return U"-";
    case U'\u201E':
    case U'\u201C':
    case U'\u201D':
    case U'\u00AB':
    case U'\u00BB':
        return U"\"";
    case U'\u201A':
    case U'\u2018':
    case U'\u2019':
        return U"'";
    case U'\u2026':
        return U"...";
    case U'\u00A9':
        return U"(c)";
    case U'\u2190':
        return U"<-";
    case U'\u2192':
        return U"->";
    case U'\u2191':
        return U"^";
    case U'\u2193':
        return U"v";
    default:
        return U"?";
    }
}

// The control test comes first, so a control character becomes "?" even when unicode is set.
// asciiSpelling therefore sees nothing below U+00A0.
void append(std::u32string& out, char32_t c, bool unicode) {
    if (isControl(c)) {
        out += U'?';
    } else if (unicode || c < 0x80) {
        out += c;
    } else {
        out += asciiSpelling(c);
    }
}

} // namespace

std::u32string forTerminal(std::u32string_view text, bool unicode) {
    std::u32string out;
    // Only a first guess: without Unicode the result can grow, as "Größe" (5) becomes "Groesse"
    // (7).
    out.reserve(text.size());
    for (const char32_t c : text) {
        append(out, c, unicode);
    }
    return out;
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        std::size_t extra = 0;
        char32_t c = lead;
        // The payload bits of the lead byte start the code point and each following byte adds six
        // more: C3 A4 gives 3, then (3 << 6) | 0x24 = 0xE4, "ä". C0 and C1 are left out since they
        // could only begin overlong forms. A byte below 0x80 matches no branch and stands for
        // itself.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            c = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07u;
        } else if (lead >= 0x80) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The last byte of the sequence must lie inside the text, or the loop would read past its
        // end.
        bool ok = i + extra < utf8.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            ok = (next & 0xC0u) == 0x80u;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only the lead byte is skipped, so a good character right behind it survives: C3 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

ShownCaption shownCaption(std::u32string_view caption, bool unicode) {
    const MarkedCaption<char32_t> marked = markedCaption(caption);
    ShownCaption shown;
    for (std::size_t i = 0; i < marked.text.size(); ++i) {
        // marked.underline counts in the unspelled text, so the position is taken from the output
        // before the letter is appended. Without Unicode "Ü&ber" has underline 1 but accelerator
        // 2, because "Ue" already fills two cells.
        if (static_cast<int>(i) == marked.underline) {
            // A letter spelled out in ASCII is underlined in its first cell.
            shown.accelerator = static_cast<int>(shown.text.size());
        }
        append(shown.text, marked.text[i], unicode);
    }
    return shown;
}

ShownCaption fittedCaption(ShownCaption shown, int width) {
    const auto w = static_cast<std::size_t>(width);
    std::u32string& text = shown.text;
    while (text.size() > w && text.back() == U' ') {
        text.pop_back();
    }
    // With width 8, "Schliessen" (10) becomes "Schlie~", 7 cells. Below width 2 there is no room
    // for this, and only trailing blanks are removed.
    if (text.size() > w && w >= 2) {
        text.resize(w - 2);
        text += U'~';
        // From cell width - 2 on, the accelerator's letter has been replaced by "~" or cut off, so
        // nothing may be underlined.
        if (shown.accelerator >= width - 2) {
            shown.accelerator = -1;
        }
    }
    return shown;
}

std::u32string fromCp1252(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; the cast restores 128 to 255.
        out += cp1252CodePoint(static_cast<std::uint8_t>(b));
    }
    return out;
}

} // namespace winkvor::term
