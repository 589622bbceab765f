/*
 * Checks how convertTimeout turns a text into a signed 32-bit number or into no value. One
 * parameterised test compares its result with the optional in each row, and three tables feed that
 * test: decimal texts, hexadecimal texts and malformed ones. Failure is std::nullopt, kept apart
 * from 0, which "0", "-0" and "$0" all yield as a proper result. A new case needs only another
 * row.
 */
#include "start_exit/timeout.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace winkvor {
namespace {

using test::PrintTo;

struct TimeoutCase {
    // Becomes part of the test's name, so it must be unique within its table and use only
    // characters GoogleTest accepts there, such as ASCII letters and digits.
    const char* name;
    // A std::string and not a C string, because one row carries a NUL inside its text and the
    // length has to survive.
    std::string text;
    std::optional<std::int32_t> expected;
};

class ConvertTimeout : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(ConvertTimeout, ConvertsOrFails) {
    EXPECT_EQ(convertTimeout(GetParam().text), GetParam().expected);
}

// Written as a subtraction because 2147483648 does not fit a 32-bit int: the literal would take a
// wider type before the minus sign applied.
constexpr std::int32_t kMin = -2147483647 - 1;

// Blanks, then one sign, then zeros may come before the digits, and the value, not the length of
// the text, decides about overflow: 200 zeros and a 5 give 5. The limits are exact on both sides,
// so 2147483647 converts while 2147483648 fails instead of wrapping round to the minimum.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ConvertTimeout,
    ::testing::Values(TimeoutCase{"Thirty", "30", 30}, TimeoutCase{"LoneZero", "0", 0},
                      TimeoutCase{"Plus", "+30", 30}, TimeoutCase{"Minus", "-30", -30},
                      TimeoutCase{"MinusZero", "-0", 0}, TimeoutCase{"LeadingBlanks", "   30", 30},
                      TimeoutCase{"LeadingZeros", "000000000000030", 30},
                      TimeoutCase{"ManyZerosThenFive", std::string(200, '0') + "5", 5},
                      TimeoutCase{"ZerosBeforeMax", "0000002147483647", 2147483647},
                      TimeoutCase{"Max", "2147483647", 2147483647},
                      TimeoutCase{"PlusMax", "+2147483647", 2147483647},
                      TimeoutCase{"Min", "-2147483648", kMin},
                      TimeoutCase{"ZerosBeforeMin", "-0002147483648", kMin},
                      TimeoutCase{"AboveMax", "2147483648", std::nullopt},
                      TimeoutCase{"BelowMin", "-2147483649", std::nullopt},
                      TimeoutCase{"FarAboveMax", "99999999999999999999999", std::nullopt},
                      TimeoutCase{"UnsignedMax", "4294967295", std::nullopt}),
    ::winkvor::test::CaseName());

// Here the digits are a 32-bit pattern, unlike in decimal: $FFFFFFFF is -1, although the same
// value written as 4294967295 fails. $80000000 is 2147483648 unsigned, and less 4294967296 that
// gives kMin. $100000000 needs a 33rd bit and fails; leading zeros do not count towards the width.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ConvertTimeout,
    ::testing::Values(TimeoutCase{"Dollar", "$1E", 30}, TimeoutCase{"SmallX", "x1e", 30},
                      TimeoutCase{"CapitalX", "X1E", 30}, TimeoutCase{"ZeroSmallX", "0x1E", 30},
                      TimeoutCase{"ZeroCapitalX", "0X1E", 30},
                      TimeoutCase{"MixedCaseDigits", "$aBcD", 0xABCD},
                      TimeoutCase{"BlanksBeforePrefix", "  $1E", 30},
                      TimeoutCase{"HexZero", "$0", 0},
                      TimeoutCase{"PositiveMax", "$7FFFFFFF", 2147483647},
                      TimeoutCase{"SignBitIsMin", "$80000000", kMin},
                      TimeoutCase{"AllOnesIsMinusOne", "$FFFFFFFF", -1},
                      TimeoutCase{"ZerosBeforeAllOnes", "0x00000000FFFFFFFF", -1},
                      TimeoutCase{"AboveAllOnes", "$100000000", std::nullopt},
                      TimeoutCase{"FarAboveAllOnes", "$FFFFFFFFFFFFFFFFFFFF", std::nullopt}),
    ::winkvor::test::CaseName());

// The whole text must be used up, so one trailing blank or letter makes it fail, and only blanks,
// not tabs, may lead. A sign and a hexadecimal prefix exclude each other in either order. The NUL
// row passes the length 3 explicitly; without it the string would end after "30" and convert.
INSTANTIATE_TEST_SUITE_P(Malformed, ConvertTimeout,
                         ::testing::Values(TimeoutCase{"Empty", "", std::nullopt},
                                           TimeoutCase{"OnlyBlanks", "   ", std::nullopt},
                                           TimeoutCase{"TrailingBlank", "30 ", std::nullopt},
                                           TimeoutCase{"TabInFront", "\t30", std::nullopt},
                                           TimeoutCase{"BlankAfterSign", "- 30", std::nullopt},
                                           TimeoutCase{"PlusAlone", "+", std::nullopt},
                                           TimeoutCase{"MinusAlone", "-", std::nullopt},
                                           TimeoutCase{"DoubleSign", "--30", std::nullopt},
                                           TimeoutCase{"SignBeforeHex", "-$10", std::nullopt},
                                           TimeoutCase{"PlusBeforeHex", "+0x10", std::nullopt},
                                           TimeoutCase{"SignAfterPrefix", "$-1", std::nullopt},
                                           TimeoutCase{"Exponent", "1e3", std::nullopt},
                                           TimeoutCase{"TrailingLetter", "30x", std::nullopt},
                                           TimeoutCase{"PrefixAlone", "0x", std::nullopt},
                                           TimeoutCase{"DollarAlone", "$", std::nullopt},
                                           TimeoutCase{"XAlone", "x", std::nullopt},
                                           TimeoutCase{"HexDigitWithoutPrefix", "1E", std::nullopt},
                                           TimeoutCase{"NotHexDigit", "$1G", std::nullopt},
                                           TimeoutCase{"TwoZerosThenX", "00x1E", std::nullopt},
                                           TimeoutCase{"DoublePrefix", "$$1E", std::nullopt},
                                           TimeoutCase{"PreselectFlag", "p", std::nullopt},
                                           TimeoutCase{"Fraction", "3.5", std::nullopt},
                                           TimeoutCase{"EmbeddedNul", std::string("30\0", 3),
                                                       std::nullopt}),
                         ::winkvor::test::CaseName());

} // namespace
} // namespace winkvor
