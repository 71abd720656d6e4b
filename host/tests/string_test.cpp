/*
 * Tests the host String and Filename types with fixed inputs: substring clamping, searching,
 * deletion, copying to a C string, number parsing and formatting, path joining and suffix
 * handling. Each parameterized suite pairs a small case struct with a one-line TEST_P that builds
 * the value from the struct and compares it with the expected text. Adding a case therefore means
 * adding one row to that suite's INSTANTIATE_TEST_SUITE_P list. Two suites pass ParamName as their
 * name generator, and their case structs carry a name field.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hostsdk/hs_string.h"
#include "support/param_name.h"

namespace {

// One SubStr call: the source text, the start and count passed unchanged, and the text SubStr must
// return.
struct SubStrCase {
  const char* text;
  LONG start, count;
  const char* expected;
};

class SubStrTest : public ::testing::TestWithParam<SubStrCase> {};

// The rows show the clamping. A start past the end gives empty ("abc",5,3). A negative start
// shrinks the count by how far it lies before 0 ("abc",-2,3 keeps only index 0, "a"). A count past
// the end stops at the end ("abc",1,100 gives "bc"), even for MAXLONGl, where start plus count
// exceeds the LONG range. A negative count gives empty.
TEST_P(SubStrTest, OutOfRangeRequestsAreClamped) {
  const auto& c = GetParam();
  EXPECT_EQ(String(c.text).SubStr(c.start, c.count), String(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Ranges, SubStrTest,
                         ::testing::Values(SubStrCase{"abc", 0, 2, "ab"}, SubStrCase{"abc", 5, 3, ""},
                                           SubStrCase{"abc", -2, 3, "a"}, SubStrCase{"abc", 1, 100, "bc"},
                                           SubStrCase{"abc", 1, -1, ""},
                                           SubStrCase{"abc", 1, MAXLONGl, "bc"}));

// pos starts at -7 so the first check shows a failed search leaves the output untouched. The third
// argument is where the search starts: from 2 in "a-b-c" the first '-' is at 3, and a start of 5,
// past the end of "abc", finds nothing.
TEST(StringTest, EmptyNeedleIsNeverFound) {
  LONG pos = -7;
  EXPECT_FALSE(String("123").FindFirst(String(), &pos));
  EXPECT_EQ(pos, -7);
  EXPECT_TRUE(String("a-b-c").FindFirst("-", &pos, 2));
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(String("abc").FindFirst("c", &pos, 5));
  EXPECT_TRUE(String("a-b-c").FindLast("-", &pos));
  EXPECT_EQ(pos, 3);
}

// Delete(index, count) removes count characters at index: (0,1) drops the '(' and
// (GetLength()-1,1) drops the ')'. Deletes that start past the end (10) or before the start (-1)
// leave the text as it was.
TEST(StringTest, DeleteFirstAndLastCharacter) {
  String s("(inner)");
  s.Delete(0, 1);
  s.Delete(s.GetLength() - 1, 1);
  EXPECT_EQ(s, String("inner"));
  s.Delete(10, 3);
  s.Delete(-1, 1);
  EXPECT_EQ(s, String("inner"));
}

// The buffer holds four 'x' and no terminator, so EXPECT_STREQ passes only if GetCString wrote one
// inside the given size. A size of 4 keeps 3 characters of "abcdef" plus '\0'.
TEST(StringTest, CStringIsCutAndTerminated) {
  char buf[4] = {'x', 'x', 'x', 'x'};
  String("abcdef").GetCString(buf, 4);
  EXPECT_STREQ(buf, "abc");
  String("q").GetCString(buf, 0);  // nothing written
  EXPECT_STREQ(buf, "abc");
}

// MINLONGl is the one LONG whose negation overflows, so its text is a sign edge case. ToLong
// reports trailing text ("12x") and a value beyond 32 bits through err. RealToString(0.1) gives
// the shortest text that reads back, not the double's full decimal expansion.
TEST(StringTest, NumbersConvert) {
  EXPECT_EQ(LongToString(MINLONGl), String("-2147483648"));
  Bool err = FALSE;
  EXPECT_EQ(String("-42").ToLong(&err), -42);
  EXPECT_FALSE(err);
  String("12x").ToLong(&err);
  EXPECT_TRUE(err);
  String("99999999999").ToLong(&err);
  EXPECT_TRUE(err);
  EXPECT_DOUBLE_EQ(String("2.5").ToReal(&err), 2.5);
  EXPECT_EQ(RealToString(0.1), String("0.1"));
}

// With FALSE as the fourth argument the text never uses an exponent: 1e-5 becomes "0.00001" and
// -2.5e20 spells out all 21 digits. The smallest subnormal gives 327 characters: the sign, "0.",
// and 324 fraction digits.
TEST(StringTest, RealTextWithoutExponent) {
  EXPECT_EQ(RealToString(1e-5, -1, -1, FALSE), String("0.00001"));
  EXPECT_EQ(RealToString(-2.5e20, -1, -1, FALSE), String("-250000000000000000000"));
  EXPECT_EQ(RealToString(0.1, -1, -1, FALSE), String("0.1"));
  EXPECT_EQ(RealToString(3.0, -1, -1, FALSE), String("3"));
  const String tiny = RealToString(-4.9e-324, -1, -1, FALSE);
  EXPECT_EQ(tiny.GetLength(), 327);
  EXPECT_EQ(tiny.SubStr(0, 4), String("-0.0"));
}

struct JoinCase {
  const char* a;
  const char* b;
  const char* joined;
};

class FilenameJoinTest : public ::testing::TestWithParam<JoinCase> {};

// Joining puts exactly one '/' between the parts. A trailing slash on the left or a leading slash
// on the right is not doubled ("a/" + "/b" gives "a/b"), an empty side yields the other side
// unchanged, and "/" + "usr" gives "/usr".
TEST_P(FilenameJoinTest, JoinsWithOneSeparator) {
  EXPECT_EQ((Filename(GetParam().a) + Filename(GetParam().b)).GetString(), String(GetParam().joined));
}

INSTANTIATE_TEST_SUITE_P(Joins, FilenameJoinTest,
                         ::testing::Values(JoinCase{"a", "b", "a/b"}, JoinCase{"a/", "b", "a/b"},
                                           JoinCase{"a/", "/b", "a/b"}, JoinCase{"", "b", "b"},
                                           JoinCase{"/", "usr", "/usr"}, JoinCase{"a", "", "a"}));

// GetSuffix returns the text after the last dot without the dot. CheckSuffix matches regardless of
// case ("WAV" against "wav"). SetSuffix replaces an existing suffix, or appends a dot and the
// suffix when there is none. A file directly under the root keeps "/" as its directory, not an
// empty string.
TEST(FilenameTest, SuffixIsReplacedOrAdded) {
  Filename f("/snd/sound.wav");
  EXPECT_EQ(f.GetSuffix(), String("wav"));
  EXPECT_TRUE(f.CheckSuffix("WAV"));
  f.SetSuffix("aif");
  EXPECT_EQ(f.GetString(), String("/snd/sound.aif"));
  Filename g("plain");
  g.SetSuffix("txt");
  EXPECT_EQ(g.GetString(), String("plain.txt"));
  EXPECT_EQ(Filename("/a/b/c.tif").GetFile().GetString(), String("c.tif"));
  EXPECT_EQ(Filename("/a/b/c.tif").GetDirectory().GetString(), String("/a/b"));
  EXPECT_EQ(Filename("/c.tif").GetDirectory().GetString(), String("/"));
}

struct SuffixCase {
  const char* name;
  const char* path;
  const char* expected;
};

class ClearSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

// Only suffixes of the last component go: "take.mp3.aif" loses both, and dots in folder names
// stay. A leading dot does not start a suffix (".profile" is kept, ".cfg.bak" loses only ".bak"),
// and a trailing dot is dropped.
TEST_P(ClearSuffixTest, EverySuffixOfTheLastComponentGoes) {
  Filename f(GetParam().path);
  f.ClearSuffixComplete();
  EXPECT_EQ(f.GetString().str(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ClearSuffixTest,
                         ::testing::Values(SuffixCase{"TwoSuffixes", "/snd/take.mp3.aif", "/snd/take"},
                                           SuffixCase{"OneSuffix", "take.wav", "take"},
                                           SuffixCase{"None", "/snd/take", "/snd/take"},
                                           SuffixCase{"DotsInTheFolder", "/a.b/c.d/take", "/a.b/c.d/take"},
                                           SuffixCase{"HiddenName", "/home/.profile", "/home/.profile"},
                                           SuffixCase{"HiddenWithSuffix", "/home/.cfg.bak", "/home/.cfg"},
                                           SuffixCase{"EndsInADot", "take.", "take"},
                                           SuffixCase{"Empty", "", ""}),
                         ParamName());

// The integer part padded in front to the digits asked for, never cut.
struct PaddedCase {
  // before is the number of integer digits to pad to, and -1 asks for no padding. after is the
  // number of fraction digits, and -1 gives the shortest digits. fill is the padding character.
  std::string name;
  Real value;
  LONG before, after;
  char fill;
  const char* text;
};
// gtest prints just the case name for a failing case instead of the struct's bytes.
void PrintTo(const PaddedCase& c, std::ostream* os) { *os << c.name; }

class PaddedRealTest : public ::testing::TestWithParam<PaddedCase> {};

// 100/3 has two integer digits, so padding to 3 adds one fill character (" 33.33"). The sign is
// not counted: blank fill goes before it ("  -5.00"), and '0' fill goes after it ("-005.00"). A
// before of 1000 is bounded, so 1.0 comes out as 29 zeros and a 1.
TEST_P(PaddedRealTest, IntegerPartIsPadded) {
  const PaddedCase& c = GetParam();
  EXPECT_EQ(RealToString(c.value, c.before, c.after, FALSE, c.fill), String(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Pads, PaddedRealTest,
    ::testing::Values(PaddedCase{"OneBlank", 100.0 / 3.0, 3, 2, ' ', " 33.33"},
                      PaddedCase{"FullWidthNeedsNone", 100.0, 3, 2, ' ', "100.00"},
                      PaddedCase{"WiderIsNotCut", 12345.678, 3, 1, ' ', "12345.7"},
                      PaddedCase{"BlanksBeforeTheSign", -5.0, 3, 2, ' ', "  -5.00"},
                      PaddedCase{"ZerosAfterTheSign", -5.0, 3, 2, '0', "-005.00"},
                      PaddedCase{"ShortestDigitsPadded", 0.25, 3, -1, '0', "000.25"},
                      PaddedCase{"NoPaddingAsked", 7.5, -1, 1, ' ', "7.5"},
                      PaddedCase{"WidthIsBounded", 1.0, 1000, 0, '0', "000000000000000000000000000001"}),
    ParamName());

}  // namespace
