/*
 * Tests mix_whole_container, which blends two BaseContainers entry by entry into an output
 * container at fraction K. Each case fills a and b, calls the mixer with a passed as the first
 * argument and 1.0 as the last, then checks out. The cases show that longs truncate towards zero,
 * a real only in a is blended as if b held zero, and vectors and times blend per component. They
 * also show that sub-containers found in both blend recursively and keep their id, while strings,
 * sub-containers only in a and entries only in b are left out.
 */
#include "object/generators/tween/tween_mix.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "hostsdk/hs_time.h"

namespace {

constexpr LONG kId = 7;

struct MixCase {
  std::string name;
  // fill and check are per-case lambdas, so each case carries its own setup and its own assertions
  // on the output.
  std::function<void(BaseContainer& a, BaseContainer& b)> fill;
  Real K;
  std::function<void(const BaseContainer& out)> check;
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class TweenContainerMix : public testing::TestWithParam<MixCase> {};

TEST_P(TweenContainerMix, BlendsEntryByEntry) {
  BaseContainer a, b, out;
  GetParam().fill(a, b);
  // Every case here expects the call to report success, including the ones whose output is left
  // empty.
  EXPECT_TRUE(mix_whole_container(a, a, b, out, GetParam().K, 1.0));
  GetParam().check(out);
}

// The sub-container gets id 99 so that a check can see the blended sub-container keep the id of
// its inputs.
BaseContainer with_real(Real v) {
  BaseContainer c(99);
  c.SetReal(kId, v);
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TweenContainerMix,
    testing::Values(
        MixCase{"LongsHalfwayTruncate", [](auto& a, auto& b) { a.SetLong(kId, 1); b.SetLong(kId, 2); }, 0.5,
                [](const auto& out) { EXPECT_EQ(out.GetLong(kId), 1); }},
        MixCase{"NegativeLongsTruncateTowardsZero", [](auto& a, auto& b) { a.SetLong(kId, -1); b.SetLong(kId, -2); },
                0.5, [](const auto& out) { EXPECT_EQ(out.GetLong(kId), -1); }},
        // Equal longs must not lose a step to rounding at any fraction.
        MixCase{"EqualLongsStayExact", [](auto& a, auto& b) { a.SetLong(kId, -50); b.SetLong(kId, -50); }, 0.021,
                [](const auto& out) { EXPECT_EQ(out.GetLong(kId), -50); }},
        MixCase{"RealOnlyInAGoesTowardsZero", [](auto& a, auto&) { a.SetReal(kId, 8.0); }, 0.25,
                [](const auto& out) { EXPECT_DOUBLE_EQ(out.GetReal(kId), 6.0); }},
        MixCase{"Vectors", [](auto& a, auto& b) { a.SetVector(kId, {0, 10, 0}); b.SetVector(kId, {4, 0, 0}); }, 0.5,
                [](const auto& out) { EXPECT_EQ(out.GetVector(kId), LVector(2, 5, 0)); }},
        MixCase{"Times", [](auto& a, auto& b) { a.SetTime(kId, BaseTime(1.0)); b.SetTime(kId, BaseTime(3.0)); }, 0.5,
                [](const auto& out) { EXPECT_DOUBLE_EQ(out.GetTime(kId).Get(), 2.0); }},
        MixCase{"SubContainersInBothBlend",
                [](auto& a, auto& b) { a.SetContainer(kId, with_real(0)); b.SetContainer(kId, with_real(10)); }, 0.3,
                [](const auto& out) {
                  ASSERT_EQ(out.GetType(kId), DA_CONTAINER);
                  EXPECT_EQ(out.GetContainer(kId).GetId(), 99);
                  EXPECT_DOUBLE_EQ(out.GetContainer(kId).GetReal(kId), 3.0);
                }},
        MixCase{"SubContainerOnlyInAVanishes", [](auto& a, auto&) { a.SetContainer(kId, with_real(1)); }, 0.5,
                [](const auto& out) { EXPECT_EQ(out.GetType(kId), DA_NIL); }},
        MixCase{"StringsAreLeftOut",
                [](auto& a, auto& b) { a.SetString(kId, String("a")); b.SetString(kId, String("b")); }, 0.5,
                [](const auto& out) { EXPECT_EQ(out.GetCount(), 0); }},
        MixCase{"EntriesOnlyInBAreIgnored", [](auto&, auto& b) { b.SetReal(kId, 1.0); }, 0.5,
                [](const auto& out) { EXPECT_EQ(out.GetCount(), 0); }}),
    [](const testing::TestParamInfo<MixCase>& param_info) { return param_info.param.name; });

}  // namespace
