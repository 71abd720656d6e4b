/*
 * Tests the readers that scan one number from a position in a text, and the extractors that pull
 * several numbers out of one string table entry. A reader skips ahead to a digit, or for the
 * signed reader to a sign, reads one number, and leaves the position after what it consumed. On
 * failure the output is left untouched. The extractors fetch the string with the given id, skip
 * its first character, and read one number per output in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"
#include "support/param_name.h"

namespace {

// Marks an output the reader must not touch.
constexpr Real kUntouched = -777.0;

// Selects which of the three readers a case calls.
enum class Reader { kUnsigned, kRealUnsigned, kRealSigned };

struct GrammarCase {
  const char* name;
  Reader reader;
  const char* text;
  LONG start;
  bool ok;
  Real value;  // kUntouched when nothing is read
  LONG end;
};

class NumberGrammarTest : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(NumberGrammarTest, ReadsOneNumber) {
  const GrammarCase& c = GetParam();
  LONG pos = c.start;
  Bool ok = FALSE;
  Real value = kUntouched;
  if (c.reader == Reader::kUnsigned) {
    // The LONG reader gets the sentinel truncated to -777, which converts back to kUntouched
    // exactly, so one expected value serves all three readers.
    LONG v = static_cast<LONG>(kUntouched);
    ok = get_one_number_unsigned(c.text, pos, v);
    value = v;
  } else if (c.reader == Reader::kRealUnsigned) {
    ok = get_one_realnumber_unsigned(c.text, pos, value);
  } else {
    ok = get_one_realnumber_signed(c.text, pos, value);
  }
  EXPECT_EQ(ok != 0, c.ok);
  EXPECT_DOUBLE_EQ(value, c.value);
  EXPECT_EQ(pos, c.end);
}

// The integer reader stops at the first non-digit: "ab12c" gives 12 with the position at index 4,
// and a run past MAXLONGl saturates. The real readers accept a point, a comma or a blank as the
// decimal separator and always consume one character after the integer part, so "7" ends at 2 and
// "1 2" reads as 1.2. The unsigned real reader ignores a minus sign; the signed reader skips from
// the sign to the next digit, so "x-a5" gives -5.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberGrammarTest,
    ::testing::Values(
        GrammarCase{"UnsignedSkipsToTheFirstDigit", Reader::kUnsigned, "ab12c", 0, true, 12, 4},
        GrammarCase{"UnsignedFromAPosition", Reader::kUnsigned, "12 34", 2, true, 34, 5},
        GrammarCase{"UnsignedWithoutDigit", Reader::kUnsigned, "abc", 0, false, kUntouched, 3},
        GrammarCase{"UnsignedPastTheEnd", Reader::kUnsigned, "12", 5, false, kUntouched, 5},
        GrammarCase{"UnsignedLargest", Reader::kUnsigned, "2147483647", 0, true, 2147483647.0, 10},
        GrammarCase{"UnsignedLongRunSaturates", Reader::kUnsigned, "x99999999999", 0, true, 2147483647.0, 12},
        GrammarCase{"RealWithPoint", Reader::kRealUnsigned, "2.5", 0, true, 2.5, 3},
        GrammarCase{"RealWithComma", Reader::kRealUnsigned, "2,5", 0, true, 2.5, 3},
        GrammarCase{"RealBlankActsAsPoint", Reader::kRealUnsigned, "1 2", 0, true, 1.2, 3},
        GrammarCase{"RealWithoutFraction", Reader::kRealUnsigned, "7x", 0, true, 7.0, 2},
        GrammarCase{"RealAtTheEnd", Reader::kRealUnsigned, "7", 0, true, 7.0, 2},
        GrammarCase{"RealLongFraction", Reader::kRealUnsigned, "0.125", 0, true, 0.125, 5},
        GrammarCase{"RealIgnoresItsSign", Reader::kRealUnsigned, "-3.5", 0, true, 3.5, 4},
        GrammarCase{"RealBeyond32Bits", Reader::kRealUnsigned, "3000000000.5", 0, true, 3000000000.5, 12},
        GrammarCase{"RealWithoutDigit", Reader::kRealUnsigned, ".", 0, false, kUntouched, 1},
        GrammarCase{"SignedMinus", Reader::kRealSigned, "-2.25", 0, true, -2.25, 5},
        GrammarCase{"SignedPlus", Reader::kRealSigned, "+3.0", 0, true, 3.0, 4},
        GrammarCase{"SignedDigitFirst", Reader::kRealSigned, "4.5", 0, true, 4.5, 3},
        GrammarCase{"SignedSkipsToTheSign", Reader::kRealSigned, "ab-1.5", 0, true, -1.5, 6},
        GrammarCase{"SignedSignThenNonDigits", Reader::kRealSigned, "x-a5", 0, true, -5.0, 5},
        GrammarCase{"SignedSignWithoutNumber", Reader::kRealSigned, "x--", 0, false, kUntouched, 3},
        GrammarCase{"SignedEmpty", Reader::kRealSigned, "", 0, false, kUntouched, 0}),
    ParamName());

enum class Extractor { kReal6, kLong3, kLong2, kLong1 };

struct ExtractCase {
  const char* name;
  const char* line;  // the string table line, or "" for no string
  Extractor extractor;
  std::vector<Real> outputs;
  LONG answer;
};

class ExtractNumbersTest : public ::testing::TestWithParam<ExtractCase> {
 protected:
  void SetUp() override {
    // The case line carries id 400810 after a first unrelated line; an empty case line leaves that
    // id without a string.
    folder_.WriteStrings(std::string("1 unused\n") + GetParam().line + "\n");
    ASSERT_TRUE(folder_.Activate());
  }
  ModuleStateGuard guard_;
  ModuleFolder folder_;
};

constexpr LONG kId = 400810;

TEST_P(ExtractNumbersTest, StoresWhatItReadsAndKeepsTheRest) {
  const ExtractCase& c = GetParam();
  std::vector<Real> out(c.outputs.size(), kUntouched);
  LONG answer = -1;
  if (c.extractor == Extractor::kReal6) {
    answer = extract_6_GeStrings_Real(kId, out[0], out[1], out[2], out[3], out[4], out[5]);
  } else {
    // LONG outputs start at the sentinel and are copied into out afterwards, so every extractor is
    // compared the same way.
    std::vector<LONG> longs(out.size(), static_cast<LONG>(kUntouched));
    if (c.extractor == Extractor::kLong3) answer = extract_3_GeStrings_Long(kId, longs[0], longs[1], longs[2]);
    if (c.extractor == Extractor::kLong2) answer = extract_2_GeStrings_Long(kId, longs[0], longs[1]);
    if (c.extractor == Extractor::kLong1) answer = extract_1_GeStrings_Long(kId, longs[0]);
    out.assign(longs.begin(), longs.end());
  }
  EXPECT_EQ(answer, c.answer);
  ASSERT_EQ(out.size(), c.outputs.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_DOUBLE_EQ(out[i], c.outputs[i]) << "output " << i;
}

constexpr Real U = kUntouched;

// The six-real extractor answers 0 in every case, while the integer extractors answer TRUE only
// when every output was read. Outputs past the last number keep the sentinel. The first character
// after the id is skipped, so "-5.0" loses its sign and a lone "7" leaves nothing to read.
INSTANTIATE_TEST_SUITE_P(
    Strings, ExtractNumbersTest,
    ::testing::Values(
        ExtractCase{"SixRealsFromThree", "400810 x1.5 -2.25 +3.0", Extractor::kReal6, {1.5, -2.25, 3.0, U, U, U}, 0},
        ExtractCase{"SixRealsComplete", "400810 x1.0 2.0 3.0 4.0 5.0 -6.5", Extractor::kReal6,
                    {1, 2, 3, 4, 5, -6.5}, 0},
        ExtractCase{"BlankSeparatedIntegersReadAsOneReal", "400810 x1 2", Extractor::kReal6, {1.2, U, U, U, U, U}, 0},
        ExtractCase{"SignThenLetters", "400810 x-a5", Extractor::kReal6, {-5, U, U, U, U, U}, 0},
        ExtractCase{"FirstCharacterIsAlwaysSkipped", "400810 -5.0", Extractor::kReal6, {5, U, U, U, U, U}, 0},
        ExtractCase{"MissingStringChangesNothing", "", Extractor::kReal6, {U, U, U, U, U, U}, 0},
        ExtractCase{"ThreeIntegers", "400810 x1 2 3", Extractor::kLong3, {1, 2, 3}, TRUE},
        ExtractCase{"TwoOfThreeIntegers", "400810 x1 2", Extractor::kLong3, {1, 2, U}, FALSE},
        ExtractCase{"TwoIntegers", "400810 x122 17", Extractor::kLong2, {122, 17}, TRUE},
        ExtractCase{"LongRunSaturates", "400810 x99999999999 1", Extractor::kLong2, {MAXLONGl, 1}, TRUE},
        ExtractCase{"OnlyDigitIsTheSkippedOne", "400810 7", Extractor::kLong1, {U}, FALSE},
        ExtractCase{"OneInteger", "400810 x4096", Extractor::kLong1, {4096}, TRUE},
        ExtractCase{"MissingStringAnswersFalse", "", Extractor::kLong2, {U, U}, FALSE}),
    ParamName());

TEST(SignTest, PlusAndMinusOnly) {
  EXPECT_TRUE(check_minus_oder_plus("+"));
  EXPECT_TRUE(check_minus_oder_plus("-"));
  // get_minus_oder_plus gives 0 for plus, 1 for minus and -1 for any other text, in step with
  // check_minus_oder_plus.
  EXPECT_EQ(get_minus_oder_plus("+"), 0);
  EXPECT_EQ(get_minus_oder_plus("-"), 1);
  for (const char* c : {"", "1", "x", "*"}) {
    EXPECT_FALSE(check_minus_oder_plus(c)) << c;
    EXPECT_EQ(get_minus_oder_plus(c), -1) << c;
  }
}

TEST(HostStringTest, ComesFromTheHostsOwnTable) {
  ModuleStateGuard guard;
  // Strings come from the host's own table, where the module's ids are not found, so those give an
  // empty string.
  EXPECT_EQ(get_hostres_string(1).str(), "OK");
  EXPECT_EQ(get_hostres_string(10000).str(), "");  // the module's strings are not the host's
}

}  // namespace
