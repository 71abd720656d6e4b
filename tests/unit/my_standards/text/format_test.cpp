/*
 * Tests the number formatting helpers: padding a LONG to a width, keeping its last digits,
 * counting its digits, and mapping a colour to a palette index. The cases reach the ends of a
 * 32-bit LONG, MINLONGl and MAXLONGl, where negating or counting digits could go wrong.
 */
#include <gtest/gtest.h>

#include "support/param_name.h"
#include "my_standards/susi0.h"
#include "support/string_print.h"

namespace {

struct PrettyCase {
  const char* name;
  LONG value, width;
  const char* pad;
  const char* expected;
};

class PrettyLongTest : public ::testing::TestWithParam<PrettyCase> {};

TEST_P(PrettyLongTest, PadsToTheWidth) {
  const auto& c = GetParam();
  // The pad text is placed in front of the digits, after any sign, until the text reaches the
  // width, and the sign counts toward that width. So -7 at width 3 gives -07. The whole pad is
  // added each time, so "ab" with 5 at width 4 gives abab5, one character over the width, and an
  // empty pad adds nothing.
  EXPECT_EQ(pretty_long(c.value, c.width, String(c.pad)), String(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, PrettyLongTest,
    ::testing::Values(PrettyCase{"Zeros", 7, 3, "0", "007"}, PrettyCase{"NegativeCountsTheSign", -7, 3, "0", "-07"},
                      PrettyCase{"WiderThanWidth", 12345, 3, "0", "12345"},
                      PrettyCase{"Blanks", 42, 5, " ", "   42"}, PrettyCase{"LongPadOvershoots", 5, 4, "ab", "abab5"},
                      PrettyCase{"Stars", 12, 5, "*", "***12"}, PrettyCase{"ZeroWidth", 0, 0, "0", "0"},
                      PrettyCase{"NegativeWidthZero", -3, 0, "0", "-3"},
                      PrettyCase{"NegativeWidthOne", -3, 1, "0", "-3"},
                      PrettyCase{"MostNegative", MINLONGl, 0, "0", "-2147483648"},
                      PrettyCase{"MostNegativePadded", MINLONGl, 12, "0", "-02147483648"},
                      PrettyCase{"MostPositive", MAXLONGl, 11, " ", " 2147483647"},
                      PrettyCase{"EmptyPadPadsNothing", 42, 5, "", "42"}),
    ParamName());

struct FixedDigitsCase {
  const char* name;
  LONG value, digits;
  const char* expected;
};

class LongToFormatedStringTest : public ::testing::TestWithParam<FixedDigitsCase> {};

TEST_P(LongToFormatedStringTest, KeepsTheLastDigits) {
  const auto& c = GetParam();
  // The value is zero-padded to the digit count, and only the last digits are kept: 123456 with 4
  // gives 3456. A count of zero or below gives an empty string, and a count of 100 stops well
  // short of 100 characters.
  EXPECT_EQ(LongToFormatedString(c.value, c.digits), String(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, LongToFormatedStringTest,
    ::testing::Values(FixedDigitsCase{"Padded", 42, 5, "00042"}, FixedDigitsCase{"Cut", 123456, 4, "3456"},
                      // The sign lands inside the zeros; the one caller drops the text.
                      FixedDigitsCase{"SignInsideTheZeros", -5, 3, "0-5"},
                      FixedDigitsCase{"NoDigits", 42, 0, ""}, FixedDigitsCase{"NegativeCount", 42, -2, ""},
                      FixedDigitsCase{"CountBeyondTheText", 7, 100, "00000000000007"}),
    ParamName());

TEST(CountStellenTest, DigitCountsWithTheirCeilingAndSign) {
  const std::pair<LONG, LONG> cases[] = {{0, 1},         {9, 1},          {10, 2},         {99, 2},
                                         {100, 3},       {9999999, 7},    {10000000, 8},   {99999999, 8},
                                         {100000000, 9}, {999999999, 9},  {1000000000, 9}, {MAXLONGl, 9},
                                         {-5, 1},        {-123456, 1},    {MINLONGl, 1}};
  // Gives the digit count of a non-negative value, but at most 9: 1000000000 and MAXLONGl both
  // give 9, and every negative value gives 1.
  for (const auto& [v, digits] : cases) EXPECT_EQ(count_stellen(v), digits) << v;
}

TEST(PaletteIndexTest, ChannelsInSteps0f64) {
  // Each channel must be a step of 64 below 256, and the index is red/64*16 + green/64*4 +
  // blue/64. For example, 0xC08040 is 192, 128, 64, giving 3*16 + 2*4 + 1 = 57. A channel off a
  // step gives -1. Bits above the 24-bit colour are dropped, as is the excess of a wide channel in
  // the three-value form: a red of 0xFFC0 keeps 0xC0 and gives 48.
  EXPECT_EQ(html_color2steunum(0xC08040), 57);
  EXPECT_EQ(html_color2steunum(0x000000), 0);
  EXPECT_EQ(html_color2steunum(0xC0C0C0), 63);
  EXPECT_EQ(html_color2steunum(static_cast<LONG>(0xFF400000u)), 16) << "bits above the colour are ignored";
  EXPECT_EQ(html_color2steunum(0xFFFFFF), -1);
  EXPECT_EQ(html_color2steunum(0x404041), -1);
  EXPECT_EQ(html_color2steunum(0x800100), -1);
  EXPECT_EQ(html_color2steunum(192, 128, 64), 57);
  EXPECT_EQ(html_color2steunum(0xFFC0, 0, 0), 48) << "a wide channel spills into the ignored bits";
  EXPECT_EQ(html_color2steunum(0, 0, 65), -1);
}

}  // namespace
