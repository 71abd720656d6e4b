/*
 * Checks the host's basic value types. It covers fixed integer sizes, vector operators, matrix
 * products and inverses, and BaseTime as a fraction with frame conversion. The parameterized frame
 * cases are named by index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hostsdk/hostsdk.h"

namespace {

TEST(TypesTest, HostIntegersAre32Bits) {
  static_assert(sizeof(LONG) == 4 && sizeof(ULONG) == 4 && sizeof(Bool) == 4);
  // The constant has its top bit set, so as a 32-bit signed LONG it is negative.
  EXPECT_LT(static_cast<LONG>(0xaffeaffeu), 0);
}

void ExpectNear(const LVector& a, const LVector& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

// ! normalizes, and a zero vector stays zero. * is the dot product (4 + 10 + 18 = 32), and % is
// the cross product (x cross y gives z).
TEST(VectorTest, ZeroVectorMadeUnitStaysZero) {
  EXPECT_EQ(!LVector(), LVector());
  ExpectNear(!LVector(0, 3, 4), LVector(0, 0.6, 0.8));
  EXPECT_DOUBLE_EQ(LVector(1, 2, 3) * LVector(4, 5, 6), 32.0);
  EXPECT_EQ(LVector(1, 0, 0) % LVector(0, 1, 0), LVector(0, 0, 1));
}

// (a*b)*p equals a*(b*p), so p passes through the rightmost matrix first.
TEST(MatrixTest, ProductAppliesTheRightFactorFirst) {
  const LMatrix a = MatrixMove({10, 0, 0}) * MatrixRotZ(0.5);
  const LMatrix b = MatrixScale({2, 3, 4}) * MatrixRotX(1.2);
  const LMatrix c = MatrixMove({0, -5, 7});
  for (const LVector& p : {LVector(1, 2, 3), LVector(-4, 0.5, 9)}) {
    ExpectNear((a * b) * p, a * (b * p));
    ExpectNear((a * b * c) * p, a * (b * (c * p)));
  }
}

TEST(MatrixTest, InverseUndoesTheMatrix) {
  const LMatrix m = MatrixMove({3, 4, 5}) * MatrixRotY(0.7) * MatrixScale({2, 2, 0.5});
  const LVector p(7, -1, 2);
  ExpectNear((!m) * (m * p), p);
}

// flat has a zero z axis, so it cannot be inverted, and ! returns the default matrix instead.
TEST(MatrixTest, SingularInverseIsTheIdentity) {
  LMatrix flat(LVector(5, 5, 5), LVector(1, 0, 0), LVector(0, 1, 0), LVector(0, 0, 0));
  EXPECT_EQ(!flat, LMatrix());
  EXPECT_EQ(!LMatrix(LVector(), LVector(), LVector(), LVector()), LMatrix());
}

struct FrameCase {
  Real num, den, fps;
  LONG frame;
};

class BaseTimeFrameTest : public ::testing::TestWithParam<FrameCase> {};

// 29/25 s at 25 fps is frame 29 with no rounding error. 1.999 s gives 49.975 and comes out as 49,
// cut rather than rounded. -1/25 s gives -1, and 1e20 s is clamped to MAXLONGl.
TEST_P(BaseTimeFrameTest, FrameTimesAreExact) {
  const auto& c = GetParam();
  EXPECT_EQ(BaseTime(c.num, c.den).GetFrame(c.fps), c.frame);
}

INSTANTIATE_TEST_SUITE_P(Frames, BaseTimeFrameTest,
                         ::testing::Values(FrameCase{29, 25, 25, 29}, FrameCase{29, 30, 30, 29},
                                           FrameCase{1.999, 1, 25, 49}, FrameCase{0, 1, 25, 0},
                                           FrameCase{-1, 25, 25, -1}, FrameCase{1e20, 1, 25, MAXLONGl}),
                         [](const auto& tc) { return "case" + std::to_string(tc.index); });

// Times compare by value, so 1/2 equals 15/30. A zero denominator compares equal to the default
// BaseTime.
TEST(BaseTimeTest, ComparesAsFractions) {
  EXPECT_EQ(BaseTime(1, 2), BaseTime(15, 30));
  EXPECT_LT(BaseTime(1, 3), BaseTime(1, 2));
  EXPECT_EQ(BaseTime(5, 0), BaseTime());
  EXPECT_DOUBLE_EQ(BaseTime(3, 4).Get(), 0.75);
}

}  // namespace
