// Where the base piece is sampled.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "object/generators/concat/addspli_pieces.h"
#include "support/param_name.h"

namespace {

// One call of base_sample_parameter: the i-th of count samples over an extent, and the parameter
// it must answer.
struct SampleCase {
  std::string name;
  LONG i;
  LONG count;
  Real extent;
  Real parameter;
};
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class BaseSampleParameter : public ::testing::TestWithParam<SampleCase> {};

// The cases hold to i / (count - 1) times the extent when count exceeds one: 2 of 5 over 1.0 gives
// 0.5, and 65 of 66 over 0.5 gives 0.5. A single sample sits at 0 whatever the extent, and the
// answer must still be finite.
TEST_P(BaseSampleParameter, SpacesTheSamplesEvenlyUpToTheExtent) {
  const Real t = base_sample_parameter(GetParam().i, GetParam().count, GetParam().extent);
  ASSERT_TRUE(std::isfinite(t));
  EXPECT_DOUBLE_EQ(t, GetParam().parameter);
}

INSTANTIATE_TEST_SUITE_P(Pieces, BaseSampleParameter,
                         ::testing::Values(SampleCase{"FirstOfMany", 0, 66, 1.0, 0.0},
                                           SampleCase{"LastReachesTheExtent", 65, 66, 0.5, 0.5},
                                           SampleCase{"Middle", 2, 5, 1.0, 0.5},
                                           SampleCase{"SinglePointIsTheStart", 0, 1, 1.0, 0.0},
                                           SampleCase{"SinglePointWithShortExtent", 0, 1, 0.3, 0.0}),
                         ParamName{});

}  // namespace
