// The direction alone against the third axis of the full direction frame:
// every bit the same, for ordinary directions and for the degenerate ones
// where the frame falls back or the arithmetic leaves finite numbers.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "my_standards/math/susi0_geometry.h"
#include "support/case_print.h"
#include "support/param_name.h"

namespace {

using Bits = std::array<std::uint64_t, 3>;

Bits BitsOf(const LVector& v) {
  return {std::bit_cast<std::uint64_t>(v.x), std::bit_cast<std::uint64_t>(v.y), std::bit_cast<std::uint64_t>(v.z)};
}

LVector FrameThirdAxis(const LVector& d) {
  H_dircomp_helper helper;
  helper.hdc_dir = d;
  LVector e1, e2, e3;
  helper.hdc_get_system_1st_B(&e1, &e2, &e3);
  return e3;
}

void ExpectSameBitsAsTheFrame(const LVector& d) {
  const LVector want = FrameThirdAxis(d);
  const LVector got = dircomp_unit_direction(d);
  EXPECT_EQ(BitsOf(got), BitsOf(want)) << "direction " << d.x << " " << d.y << " " << d.z << ": got " << got.x << " "
                                       << got.y << " " << got.z << ", frame " << want.x << " " << want.y << " "
                                       << want.z;
}

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

struct DirectionCase {
  std::string name;
  LVector direction;
};
using param_print::PrintTo;

class DircompUnitDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DircompUnitDirection, MatchesTheFrameThirdAxisBitForBit) { ExpectSameBitsAsTheFrame(GetParam().direction); }

INSTANTIATE_TEST_SUITE_P(
    Directions, DircompUnitDirection,
    ::testing::Values(
        DirectionCase{"Oblique", LVector(1, 2, 3)}, DirectionCase{"ObliqueNegative", LVector(-0.3, 0.7, -1.9)},
        DirectionCase{"AlreadyUnit", LVector(0.6, -0.8, 0)},
        DirectionCase{"NearlyUnit", LVector(0.5773502691896258, 0.5773502691896258, 0.5773502691896257)},
        // The first candidate is on the line: a later one decides.
        DirectionCase{"AlongX", LVector(3, 0, 0)}, DirectionCase{"AlongMinusX", LVector(-1e-3, 0, 0)},
        DirectionCase{"AlongMinusZ", LVector(0, 0, -7)}, DirectionCase{"Long", LVector(1e200, -3e199, 7e199)},
        DirectionCase{"SquaresOverflow", LVector(1e300, 1e300, 0)},
        DirectionCase{"SquaresUnderflow", LVector(1e-170, 3e-171, 0)},
        // Too short for the axes, yet a diagonal candidate is clearly off its line.
        DirectionCase{"ShortOnlyADiagonalQualifies", LVector(0, 4e-6, -4e-6)},
        DirectionCase{"JustAboveTheLimit", LVector(0, 0, 5.000001e-6)},
        DirectionCase{"TooShort", LVector(1e-6, -2e-6, 5e-6)}, DirectionCase{"Zero", LVector(0, 0, 0)},
        DirectionCase{"NegativeZero", LVector(-0.0, -0.0, -0.0)},
        DirectionCase{"Subnormal", LVector(5e-324, 0, -5e-324)},
        DirectionCase{"AllNaN", LVector(kNaN, kNaN, kNaN)},
        // Every cross product with a candidate has a finite part but no length.
        DirectionCase{"NaNBesideAFiniteComponent", LVector(kNaN, 1, 0)},
        DirectionCase{"InfiniteAlongX", LVector(kInf, 0, 0)}, DirectionCase{"InfiniteBesideFinite", LVector(1, -kInf, 2)},
        DirectionCase{"InfiniteEverywhere", LVector(kInf, -kInf, kInf)},
        DirectionCase{"InfiniteAndNaN", LVector(kInf, kNaN, 0)}),
    ParamName());

// Directions all round the sphere at lengths from below the choosing limit to
// large: any change in what decides the value or in the order of its
// arithmetic shows in the last bits of some of them.
TEST(DircompUnitDirectionSweep, MatchesTheFrameThirdAxisAllRound) {
  for (const Real length : {3e-6, 7e-6, 1e-3, 0.37, 1.0, 3.3, 1234.5}) {
    for (int a = 0; a < 36; ++a) {
      for (int b = -9; b <= 9; ++b) {
        const Real azimuth = a * 0.17453292519943295 + 0.01;
        const Real elevation = b * 0.17453292519943295;
        const LVector d(length * std::cos(elevation) * std::cos(azimuth),
                        length * std::cos(elevation) * std::sin(azimuth), length * std::sin(elevation));
        ExpectSameBitsAsTheFrame(d);
      }
    }
  }
}

}  // namespace
