/*
 * Tests morph_matrizen and handle_point_morph. morph_matrizen blends two matrices at fraction K,
 * writing out only when its last argument is 0. handle_point_morph interpolates a run of points
 * between p1 and p2, with prev and next supplying neighbours for the curved modes. The matrix
 * tests check that the output is stable, reproduces its inputs at K = 0 and 1, interpolates scale
 * and rotation separately, and stays finite on degenerate input. The point tests check each mode's
 * curve and the calls that must write nothing.
 */
#include "object/generators/tween/tween_morph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

bool finite(const LVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A matrix counts as finite only when its offset and all three axes are.
bool finite(const LMatrix& m) { return finite(m.off) && finite(m.v1) && finite(m.v2) && finite(m.v3); }

void expect_near(const LVector& a, const LVector& b, Real tolerance = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

void expect_orthogonal(const LMatrix& m) {
  // The product of each pair of axes must be near zero for the axes to be perpendicular.
  EXPECT_NEAR(m.v1 * m.v2, 0, 1e-9);
  EXPECT_NEAR(m.v2 * m.v3, 0, 1e-9);
  EXPECT_NEAR(m.v3 * m.v1, 0, 1e-9);
}

TEST(TweenMatrixMorph, MatrixWithItselfStaysAtEveryFraction) {
  // A matrix built from a move, two rotations and a non-uniform scale, morphed with itself, must
  // come back unchanged at every K.
  const LMatrix m = MatrixMove({3, -4, 5}) * MatrixRotY(0.7) * MatrixRotX(-0.3) * MatrixScale({2, 1, 0.5});
  for (Real K : {0.0, 0.25, 0.5, 1.0}) {
    LMatrix out;
    morph_matrizen(m, m, out, K, 0);
    expect_near(out.off, m.off);
    expect_near(out.v1, m.v1);
    expect_near(out.v2, m.v2);
    expect_near(out.v3, m.v3);
  }
}

TEST(TweenMatrixMorph, QuarterTurnAboutYScaleAndOffsetHalfway) {
  const LMatrix a;
  // b moves by 100 along x, turns a quarter turn about Y and scales by 2. Halfway, the offset is
  // 50, each axis length is (1 + 2) / 2 = 1.5, and the direction has turned 45 degrees. A plain
  // blend of the axes would instead give a length of about 1.118 for v1.
  const LMatrix b = MatrixMove({100, 0, 0}) * MatrixRotY(std::numbers::pi / 2) * MatrixScale({2, 2, 2});
  LMatrix out;
  morph_matrizen(a, b, out, 0.5, 0);
  expect_near(out.off, {50, 0, 0});
  EXPECT_NEAR(Len(out.v1), 1.5, 1e-9);
  EXPECT_NEAR(Len(out.v2), 1.5, 1e-9);
  EXPECT_NEAR(Len(out.v3), 1.5, 1e-9);
  const LMatrix expected = MatrixRotY(std::numbers::pi / 4);
  // Directions are compared after normalising with !, because their lengths were checked
  // separately above.
  expect_near(!out.v1, expected.v1);
  expect_near(!out.v2, expected.v2);
  expect_near(!out.v3, expected.v3);
  expect_orthogonal(out);
}

TEST(TweenMatrixMorph, EndsReproduceTheirInputs) {
  const LMatrix a = MatrixRotZ(0.4) * MatrixScale({1, 3, 2});
  const LMatrix b = MatrixMove({1, 2, 3}) * MatrixRotX(1.1) * MatrixRotY(-0.6);
  LMatrix at_start, at_end;
  morph_matrizen(a, b, at_start, 0, 0);
  morph_matrizen(a, b, at_end, 1, 0);
  // At K = 0 and K = 1, the v1 and v3 axes and the end offset must match the inputs to within
  // 1e-7.
  expect_near(at_start.v1, a.v1, 1e-7);
  expect_near(at_start.v3, a.v3, 1e-7);
  expect_near(at_end.v1, b.v1, 1e-7);
  expect_near(at_end.v3, b.v3, 1e-7);
  expect_near(at_end.off, b.off);
}

TEST(TweenMatrixMorph, HalfTurnAboutXStaysFiniteAndOrthogonal) {
  const LMatrix a;
  // A half turn has no single shortest path to it, yet every fraction must still give a finite,
  // orthogonal frame.
  const LMatrix b = MatrixRotX(std::numbers::pi);
  for (Real K : {0.0, 0.3, 0.5, 1.0}) {
    LMatrix out;
    morph_matrizen(a, b, out, K, 0);
    EXPECT_TRUE(finite(out)) << "K " << K;
    expect_orthogonal(out);
  }
}

// A collapsed axis has no direction: the frame built from it is singular and
// must not turn into NaN, and the axis length grows from zero.
TEST(TweenMatrixMorph, ZeroAxisStaysFinite) {
  // The arguments are offset, v1, v2 and v3, so a's v2 axis is zero. b's v2 has length 2, so the
  // blended length is 2 * K: 0, 1 and 2.
  const LMatrix a({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1});
  const LMatrix b = MatrixRotY(0.5) * MatrixScale({1, 2, 1});
  for (Real K : {0.0, 0.5, 1.0}) {
    LMatrix out;
    morph_matrizen(a, b, out, K, 0);
    EXPECT_TRUE(finite(out)) << "K " << K;
    EXPECT_NEAR(Len(out.v2), 2 * K, 1e-9);
  }
}

TEST(TweenMatrixMorph, OtherResultSelectorLeavesOutputAlone) {
  // With selector 1, the preset out must come back exactly as it was.
  LMatrix out = MatrixMove({7, 7, 7});
  morph_matrizen(LMatrix(), MatrixRotY(1), out, 0.5, 1);
  EXPECT_EQ(out, MatrixMove({7, 7, 7}));
}

struct PointMorphCase {
  std::string name;
  LONG mode;
};

void PrintTo(const PointMorphCase& c, std::ostream* os) { *os << c.name; }

class TweenPointMorphModes : public testing::TestWithParam<PointMorphCase> {};

// A bump of neighbours at 0 and inputs at 1: the parabolas overshoot to 1.125.
TEST_P(TweenPointMorphModes, CurvedModesOvershootBetweenEqualInputs) {
  // With the neighbours at 0 and the inputs at 1, the cubic at half gives (-0 + 9 * 1 + 9 * 1 - 0)
  // / 16 = 1.125, and each one-neighbour parabola reaches the same value.
  const std::vector<LVector> prev(2, LVector(0)), p1(2, LVector(1)), p2(2, LVector(1)), next(2, LVector(0));
  std::vector<LVector> dst(2);
  // The arguments are count, K, destination, prev, p1, p2, next, mode and variant, and each array
  // holds count points.
  handle_point_morph(2, 0.5, dst.data(), prev.data(), p1.data(), p2.data(), next.data(), GetParam().mode, 1);
  for (const LVector& p : dst) expect_near(p, LVector(1.125));
}

TEST_P(TweenPointMorphModes, EveryModePassesThroughBothInputs) {
  // Arbitrary neighbours must not pull the ends: K = 0 gives p1 and K = 1 gives p2, for every
  // curved mode.
  const std::vector<LVector> prev{{-3, 1, 0}}, p1{{1, 2, 3}}, p2{{4, -5, 6}}, next{{9, 9, -9}};
  LVector dst;
  handle_point_morph(1, 0, &dst, prev.data(), p1.data(), p2.data(), next.data(), GetParam().mode, 1);
  expect_near(dst, p1[0]);
  handle_point_morph(1, 1, &dst, prev.data(), p1.data(), p2.data(), next.data(), GetParam().mode, 1);
  expect_near(dst, p2[0]);
}

INSTANTIATE_TEST_SUITE_P(CurvedModes, TweenPointMorphModes,
                         testing::Values(PointMorphCase{"PreviousNeighbour", point_morph_previous},
                                         PointMorphCase{"NextNeighbour", point_morph_next},
                                         PointMorphCase{"BothNeighbours", point_morph_both}),
                         [](const testing::TestParamInfo<PointMorphCase>& param_info) { return param_info.param.name; });

TEST(TweenPointMorph, LinearModeIgnoresMissingNeighbours) {
  const LVector p1{0, 0, 0}, p2{100, 10, -2};
  LVector dst;
  // The linear mode accepts null neighbours and gives a quarter of the way from p1 to p2: (25,
  // 2.5, -0.5).
  handle_point_morph(1, 0.25, &dst, nullptr, &p1, &p2, nullptr, point_morph_linear, 1);
  expect_near(dst, {25, 2.5, -0.5});
}

TEST(TweenPointMorph, BothNeighboursIsTheCubicAtHalf) {
  const LVector prev{2, 0, 0}, p1{3, 0, 0}, p2{7, 0, 0}, next{-1, 0, 0};
  LVector dst;
  handle_point_morph(1, 0.5, &dst, &prev, &p1, &p2, &next, point_morph_both, 1);
  // The weights are -1, 9, 9 and -1 over 16 on prev, p1, p2 and next: (-2 + 27 + 63 + 1) / 16 =
  // 5.5625.
  EXPECT_NEAR(dst.x, (-2 + 9 * 3 + 9 * 7 + 1) / 16.0, 1e-12);
}

struct RefusedCall {
  std::string name;
  LONG count;
  LONG mode;
  LONG variant;
  bool with_neighbours;
};

void PrintTo(const RefusedCall& c, std::ostream* os) { *os << c.name; }

class TweenPointMorphRefused : public testing::TestWithParam<RefusedCall> {};

TEST_P(TweenPointMorphRefused, WritesNothing) {
  const RefusedCall& c = GetParam();
  const LVector n{5, 5, 5}, p1{1, 1, 1}, p2{2, 2, 2};
  // dst starts at a sentinel, so any write by a refused call would show up.
  const LVector untouched{-7, -7, -7};
  LVector dst = untouched;
  const LVector* neighbour = c.with_neighbours ? &n : nullptr;
  handle_point_morph(c.count, 0.5, &dst, neighbour, &p1, &p2, neighbour, c.mode, c.variant);
  EXPECT_EQ(dst, untouched);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TweenPointMorphRefused,
    testing::Values(RefusedCall{"NoPoints", 0, point_morph_linear, 1, true},
                    RefusedCall{"NegativeCount", -3, point_morph_linear, 1, true},
                    RefusedCall{"ModeBelowRange", 1, -1, 1, true}, RefusedCall{"ModeAboveRange", 1, 4, 1, true},
                    RefusedCall{"OtherVariant", 1, point_morph_linear, 0, true},
                    RefusedCall{"MissingNeighbours", 1, point_morph_both, 1, false}),
    [](const testing::TestParamInfo<RefusedCall>& param_info) { return param_info.param.name; });

}  // namespace
