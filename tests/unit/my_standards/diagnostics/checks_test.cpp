/*
 * Tests two process-wide helpers: scheissecheck_, which sorts segment codes 0..9 into the values
 * shown, and ffffffffffffffffffff_100_, which answers a given value for its key and otherwise
 * counts down from 88 to 10 and then wraps to 88.
 */
#include <gtest/gtest.h>

#include "my_standards/susi0.h"

namespace {

TEST(ScheissecheckTest, ClassifiesTheSegmentCodes) {
  // scheissepassiert_check is TRUE exactly where scheissecheck_ answers 0; codes outside 0..9,
  // such as -1 and MINLONGl, give 0 and TRUE.
  const LONG expected[] = {0, 1, 0, 1, 1, 1, 1, 1, 8, 0};  // codes 0..9
  for (LONG code = 0; code <= 9; ++code) {
    EXPECT_EQ(scheissecheck_(Eclass_codes(code)), expected[code]) << code;
    EXPECT_EQ(scheissepassiert_check(Eclass_codes(code)), expected[code] == 0 ? TRUE : FALSE) << code;
  }
  EXPECT_EQ(scheissecheck_(Eclass_codes(-1)), 0);
  EXPECT_EQ(scheissepassiert_check(Eclass_codes(MINLONGl)), TRUE);
}

TEST(CountdownTest, KeyAnswersTheValueOtherKeysCountDownAndWrap) {
  EXPECT_EQ(ffffffffffffffffffff_100_(ffff_100_schluessel, 12345, 0), 12345);
  // The countdown is process-wide: run it to its bottom first.
  int guard = 0;
  while (ffffffffffffffffffff_100_(0, 0, 0) != 10) ASSERT_LT(++guard, 100);
  EXPECT_EQ(ffffffffffffffffffff_100_(1, 0, 0), 88);
  EXPECT_EQ(ffffffffffffffffffff_100_(ffff_100_schluessel, -7, 0), -7);  // the key does not count
  // Calls 87 down to 10 follow the 88, and the next call after 10 wraps back to 88.
  for (LONG expected = 87; expected >= 10; --expected) ASSERT_EQ(ffffffffffffffffffff_100_(-1, 5, 9), expected);
  EXPECT_EQ(ffffffffffffffffffff_100_(2, 0, 0), 88);
}

}  // namespace
