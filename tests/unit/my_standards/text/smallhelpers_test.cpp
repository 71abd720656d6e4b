/*
 * Checks four small helpers against worked values. The first is a three-way compare of two longs
 * that returns whichever of the caller's three answers fits. The second is a bounded step that
 * jumps to the opposite end instead of carrying the excess. The third copies a string into a fixed
 * char array, cutting it and always ending it with a terminator when there is room. The fourth
 * looks up a value in a list that ends at a terminator the caller chooses.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/param_name.h"
#include "my_standards/susi0.h"

namespace {

TEST(SmallHelpersTest, CompareAnswersTheCallersValues) {
  EXPECT_EQ(compare_longs_verfluchte_scheisse(1, 2, -1, 0, 1), -1);
  EXPECT_EQ(compare_longs_verfluchte_scheisse(2, 2, -1, 0, 1), 0);
  EXPECT_EQ(compare_longs_verfluchte_scheisse(3, 2, -1, 0, 1), 1);
  // The answers are the caller's own, not -1, 0 and 1: MINLONGl below MAXLONGl gives the first
  // one, 7, even though the difference of the two would not fit in a LONG.
  EXPECT_EQ(compare_longs_verfluchte_scheisse(MINLONGl, MAXLONGl, 7, 8, 9), 7);
}

struct IncrementCase {
  const char* name;
  LONG v, min, step, max, expected;
};

class IncrementLongTest : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(IncrementLongTest, WrapsToTheOtherEndWithoutCarry) {
  const auto& c = GetParam();
  LONG v = c.v;
  increment_Long(v, c.min, c.step, c.max);
  EXPECT_EQ(v, c.expected);
}

// Worked cases: 9+3 is 12, past max 10, so the value lands on min 0 rather than 2. 1-3 is -2,
// below min, so it lands on max 10. A value already above max moves to min even with step 0. The
// last two cases would overflow LONG if the sum were formed; they still land on min or max.
INSTANTIATE_TEST_SUITE_P(
    Steps, IncrementLongTest,
    ::testing::Values(IncrementCase{"Inside", 5, 0, 3, 10, 8}, IncrementCase{"ReachesMax", 7, 0, 3, 10, 10},
                      IncrementCase{"PastMaxLandsOnMin", 9, 0, 3, 10, 0},
                      IncrementCase{"PastMinLandsOnMax", 1, 0, -3, 10, 10},
                      IncrementCase{"ZeroStepAboveMax", 12, 0, 0, 10, 0},
                      IncrementCase{"PastTheLongRangeUp", MAXLONGl - 1, 0, 5, MAXLONGl, 0},
                      IncrementCase{"PastTheLongRangeDown", MINLONGl + 1, MINLONGl, -5, 7, 7}),
    ParamName());

TEST(SmallHelpersTest, StringIntoCharArrayIsCutAndTerminated) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // The size counts the terminator: size 4 keeps three characters, and size 1 leaves only the
  // terminator.
  helper_put_string_into_chararray(String("abcdef"), buffer, 4);
  EXPECT_STREQ(buffer, "abc");
  helper_put_string_into_chararray(String("abcdef"), buffer, 1);
  EXPECT_STREQ(buffer, "");
  std::memset(buffer, 'x', sizeof buffer);
  // A size of zero or less writes nothing at all, so the 'x' fill stays. The null buffer below
  // must also be accepted without a write.
  helper_put_string_into_chararray(String("abcdef"), buffer, 0);
  helper_put_string_into_chararray(String("abcdef"), buffer, -5);
  EXPECT_EQ(buffer[0], 'x') << "no room: nothing written";
  helper_put_string_into_chararray(String("abcdef"), nullptr, 4);
}

TEST(SmallHelpersTest, ValueInTerminatedList) {
  // The search stops at the first terminator, so 9 is never reached and the terminator itself is
  // no member. With 5 as the terminator, only 3 is searched.
  const LONG list[] = {3, 5, -1, 9};
  const LONG empty[] = {-1};
  EXPECT_TRUE(check_val_in_list_Long(5, list, -1, nullptr));
  EXPECT_FALSE(check_val_in_list_Long(7, list, -1, nullptr));
  EXPECT_FALSE(check_val_in_list_Long(9, list, -1, nullptr)) << "behind the terminator";
  EXPECT_FALSE(check_val_in_list_Long(-1, list, -1, nullptr));
  EXPECT_FALSE(check_val_in_list_Long(3, empty, -1, nullptr));
  EXPECT_FALSE(check_val_in_list_Long(3, nullptr, -1, nullptr));
  EXPECT_FALSE(check_val_in_list_Long(-1, list, 5, nullptr)) << "the caller chooses the terminator";
  EXPECT_TRUE(check_val_in_list_Long(3, list, 5, nullptr));
}

}  // namespace
