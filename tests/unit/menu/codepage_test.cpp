/*
 * Table rows pair chosen Windows-1252 strings with the exact UTF-8 that cp1252ToUtf8 must return,
 * and a loop then checks the shape of its output for all 256 byte values. The two complement each
 * other: a wrong but well-formed mapping passes the loop and is caught by the table, for the bytes
 * listed there.
 */
#include "menu/codepage.h"

#include <gtest/gtest.h>

namespace winkvor {
namespace {

struct Cp1252Case {
    const char* name;
    std::string input;
    std::string utf8;
    friend void PrintTo(const Cp1252Case& c, std::ostream* os) { *os << c.name; }
};

class Cp1252ToUtf8 : public ::testing::TestWithParam<Cp1252Case> {};

TEST_P(Cp1252ToUtf8, Converts) {
    EXPECT_EQ(cp1252ToUtf8(GetParam().input), GetParam().utf8);
}

// The expected literals hold letters such as ä directly, so the file has to be saved and compiled
// as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1252ToUtf8,
    ::testing::Values(Cp1252Case{"Empty", "", ""},
                      Cp1252Case{"Ascii", "Dir c: #1 & ~", "Dir c: #1 & ~"},
                      Cp1252Case{"GermanLetters", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF", "äöüÄÖÜß"},
                      Cp1252Case{"EuroAndQuotes", "\x80\x84\x93\x94", "€„“”"},
                      Cp1252Case{"OtherHighControls", "\x8A\x8C\x9F\x99\x96", "ŠŒŸ™–"},
                      Cp1252Case{"UndefinedBytesBecomeC1Controls", "\x81\x8D\x8F\x90\x9D",
                                 "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
                      Cp1252Case{"LatinOneRange", "\xA0\xA9\xE1\xFF", "\xC2\xA0©áÿ"},
                      Cp1252Case{"DelStays", "\x7F", "\x7F"}),
    [](const auto& row) { return std::string(row.param.name); });

// Each byte gives exactly one well-formed code point, so no byte is lost or merged.
TEST(Cp1252ToUtf8All, EveryByteIsOneCodePoint) {
    for (int b = 0; b < 256; ++b) {
        // The count-and-character constructor keeps byte 0, which would end a C string.
        const std::string out = cp1252ToUtf8(std::string(1, static_cast<char>(b)));
        const auto lead = static_cast<unsigned char>(out[0]);
        // The first output byte tells the length: 0x80 gives E2 82 AC, so lead 0xE2 means three
        // bytes, while 0xE4 gives C3 A4 and needs two.
        const std::size_t expected_length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        ASSERT_EQ(out.size(), expected_length) << "byte " << b;
        for (std::size_t i = 1; i < out.size(); ++i) {
            EXPECT_EQ(static_cast<unsigned char>(out[i]) & 0xC0, 0x80) << "byte " << b;
        }
        EXPECT_NE(lead, 0xC0) << "overlong for byte " << b;
        EXPECT_NE(lead, 0xC1) << "overlong for byte " << b;
    }
}

} // namespace
} // namespace winkvor
