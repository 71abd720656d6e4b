// The chaining generator's real settings holding values a scene file may
// carry that are no finite number or overflow.
#include <vector>

#include "unit/object/generators/chain/chain_fixture.h"
#include "unit/object/generators/odd_real_settings.h"

using namespace chain_test;
using namespace odd_reals;

namespace {

const std::vector<RealSetting> kChainReals = {
    {"Start", SIMPADD_START},
    {"End", SIMPADD_END},
};

// Two lines chained between 0.1 and 0.9, in each of the three output forms.
class ChainOddSettings : public ChainFixture, public ::testing::WithParamInterface<OddCase> {
 protected:
  Shape Output(const OddReal* value, Bool segments, Bool trim_each) {
    Build({Spline("A"), Spline("B")});
    settings().SetReal(SIMPADD_START, 0.1);
    settings().SetReal(SIMPADD_END, 0.9);
    settings().SetBool(SIMPADD_SEGMENTS, segments);
    settings().SetBool(SIMPADD_TRIM_EACH, trim_each);
    Store(settings(), std::get<0>(GetParam()).id, value);
    return ShapeOf(Evaluate());
  }
};

TEST_P(ChainOddSettings, GiveFinitePointsAsIfAbsentInEveryForm) {
  const OddReal& value = std::get<1>(GetParam());
  for (const auto& [segments, trim_each] : {std::pair{FALSE, FALSE}, std::pair{TRUE, FALSE}, std::pair{TRUE, TRUE}}) {
    SCOPED_TRACE(testing::Message() << "segments " << segments << ", trim each " << trim_each);
    const Shape absent = Output(nullptr, segments, trim_each);
    ExpectAsAbsent(absent, Output(&value, segments, trim_each), value);
  }
}

INSTANTIATE_TEST_SUITE_P(Reals, ChainOddSettings, EveryOddValueOf(kChainReals), OddCaseName());

}  // namespace
