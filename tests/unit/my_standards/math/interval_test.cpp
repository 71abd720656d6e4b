#include <gtest/gtest.h>

#include <string>

#include "my_standards/susi0.h"

namespace {

struct CutCase {
  const char* name;
  LONG a1, a2, b1, b2;
  bool overlap;
  LONG lo, hi;
};

class IntervallSchnittTest : public ::testing::TestWithParam<CutCase> {};

// Every variant answers the same table; a FALSE answer leaves lo and hi alone.
TEST_P(IntervallSchnittTest, AnswersTheCommonPart) {
  const CutCase& c = GetParam();
  constexpr LONG kUnwritten = -4242;
  {
    LONG lo = kUnwritten, hi = kUnwritten;
    EXPECT_EQ(intervall_schnitt(c.a1, c.a2, c.b1, c.b2, lo, hi), c.overlap ? TRUE : FALSE);
    EXPECT_EQ(lo, c.overlap ? c.lo : kUnwritten);
    EXPECT_EQ(hi, c.overlap ? c.hi : kUnwritten);
  }
  {
    LONG lo = kUnwritten, hi = kUnwritten;
    EXPECT_EQ(intervall_schnitt_Long(c.a1, c.a2, c.b1, c.b2, lo, hi), c.overlap ? TRUE : FALSE);
    EXPECT_EQ(lo, c.overlap ? c.lo : kUnwritten);
    EXPECT_EQ(hi, c.overlap ? c.hi : kUnwritten);
  }
  {
    Real lo = kUnwritten, hi = kUnwritten;
    EXPECT_EQ(intervall_schnitt(Real(c.a1), Real(c.a2), Real(c.b1), Real(c.b2), lo, hi), c.overlap ? TRUE : FALSE);
    EXPECT_EQ(lo, c.overlap ? c.lo : kUnwritten);
    EXPECT_EQ(hi, c.overlap ? c.hi : kUnwritten);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntervallSchnittTest,
    ::testing::Values(
        // Row 0: the first interval starts before the second.
        CutCase{"before_before", 1, 2, 3, 8, false, 0, 0}, CutCase{"touching_start", 1, 3, 3, 8, false, 0, 0},
        CutCase{"reversed_ends_into", 5, 1, 3, 8, true, 3, 5}, CutCase{"up_to_end", 1, 8, 8, 3, true, 3, 8},
        CutCase{"covering", 1, 9, 3, 8, true, 3, 8},
        // Row 1: it starts at the second's start.
        CutCase{"point_at_start", 3, 3, 3, 8, false, 0, 0}, CutCase{"start_into", 3, 5, 3, 8, true, 3, 5},
        CutCase{"same", 3, 8, 3, 8, true, 3, 8}, CutCase{"start_beyond", 3, 9, 3, 8, true, 3, 8},
        // Row 2: it starts inside.
        CutCase{"point_inside", 4, 4, 3, 8, true, 4, 4}, CutCase{"inside", 4, 6, 8, 3, true, 4, 6},
        CutCase{"inside_to_end", 4, 8, 3, 8, true, 4, 8}, CutCase{"inside_beyond", 4, 9, 3, 8, true, 4, 8},
        // Rows 3 and 4: it starts at the second's end or after it.
        CutCase{"touching_end", 8, 9, 3, 8, false, 0, 0}, CutCase{"point_at_end", 8, 8, 3, 8, false, 0, 0},
        CutCase{"after", 9, 10, 3, 8, false, 0, 0},
        // A second interval that is a single point.
        CutCase{"point_strictly_inside", 1, 9, 5, 5, true, 5, 5}, CutCase{"point_at_first_start", 5, 9, 5, 5, true, 5, 5},
        CutCase{"point_at_first_end", 1, 5, 5, 5, false, 0, 0}, CutCase{"two_equal_points", 5, 5, 5, 5, false, 0, 0},
        // The asymmetry kept on purpose: the same pair the other way round.
        CutCase{"point_first_at_start", 3, 3, 3, 8, false, 0, 0},
        CutCase{"point_second_at_start", 3, 8, 3, 3, true, 3, 3},
        CutCase{"widest", MINLONGl, MAXLONGl, -10, 10, true, -10, 10}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
