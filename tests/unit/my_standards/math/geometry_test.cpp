/*
 * Checks the frame helpers of the geometry library in two ways: against exact axes for
 * axis-aligned directions, and against general frame properties over a mixed set of directions.
 * Both build_rectangular_system and H_dircomp_helper::hdc_get_system_1st_B go through
 * ExpectFrameAround, which needs unit, orthogonal, right-handed axes whose third axis is the
 * normalised direction. The helper tests also read the fields the call writes (hdc_chosen,
 * hdc_axis1..3), and for too-short directions they check that those fields keep their earlier
 * values. The last tests cover the arc interpolation achseA_drehen_nach_B, rotate_around_z_axis
 * and the vcross_neq_0 threshold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "my_standards/susi0.h"

namespace {

// Absolute tolerance per component, so it suits vectors of about unit size; the default 1e-12 is
// tight enough to tell neighbouring frames apart.
void ExpectNear(const LVector& a, const LVector& b, Real eps = 1e-12) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A right-handed orthonormal frame whose third axis points along `dir`.
void ExpectFrameAround(const LVector& e1, const LVector& e2, const LVector& e3, const LVector& dir) {
  // Only e1 and e2 are checked for length here. The unit length of e3 and its right angles to both
  // follow from the cross-product and !dir comparisons below.
  EXPECT_NEAR(e1.GetLength(), 1, 1e-12);
  EXPECT_NEAR(e2.GetLength(), 1, 1e-12);
  EXPECT_NEAR(e1 * e2, 0, 1e-12);
  // Here * is the dot product and % the cross product. e1 % e2 equal to e3 makes the frame
  // right-handed as well as orthogonal.
  ExpectNear(e1 % e2, e3);
  ExpectNear(e3, !dir);
}

// The fixed seed 4711 repeats the same 200 random directions on every run. The leading seven cover
// the axes, a scaled negative axis, a diagonal and vectors in or near the xy plane.
std::vector<LVector> SomeDirections() {
  std::mt19937 gen(4711);
  std::uniform_real_distribution<Real> coord(-3, 3);
  std::vector<LVector> dirs = {{0, 0, 1}, {0, 0, -5}, {1, 0, 0}, {0, -1, 0}, {1, 1, 1}, {0.6, 0.6, 0}, {-0.59, 0.7, 0.1}};
  for (int i = 0; i < 200; ++i) dirs.emplace_back(coord(gen), coord(gen), coord(gen));
  return dirs;
}

// --- build_rectangular_system ---

TEST(BuildRectangularSystemTest, ZAxisGivesTheStatedFrame) {
  LVector a, b;
  // Expected (0,-1,0) and (1,0,0): their cross product is (0,0,1), so the pair with the z axis is
  // right-handed.
  build_rectangular_system(LVector(0, 0, 1), &a, &b);
  ExpectNear(a, LVector(0, -1, 0));
  ExpectNear(b, LVector(1, 0, 0));
}

TEST(BuildRectangularSystemTest, XAxisUsesTheYHelper) {
  LVector a, b;
  // (0,0,-1) % (0,1,0) gives (1,0,0), the input axis itself.
  build_rectangular_system(LVector(1, 0, 0), &a, &b);
  ExpectNear(a, LVector(0, 0, -1));
  ExpectNear(b, LVector(0, 1, 0));
}

TEST(BuildRectangularSystemTest, AnyDirectionGivesARightHandedFrame) {
  for (const LVector& v : SomeDirections()) {
    LVector a, b;
    build_rectangular_system(v, &a, &b);
    SCOPED_TRACE(testing::Message() << v.x << " " << v.y << " " << v.z);
    // build_rectangular_system returns only two axes, so the normalised input stands in as the
    // third.
    ExpectFrameAround(a, b, !v, v);
  }
}

// --- H_dircomp_helper::hdc_get_system_1st_B ---

TEST(DircompHelperTest, ZDirectionChoosesPlusXAndStoresTheNegatives) {
  H_dircomp_helper h;
  h.hdc_dir = LVector(0, 0, 2);
  // Preset to 99 so that the expectation of 0 proves the call wrote hdc_chosen.
  h.hdc_chosen = 99;
  LVector e1, e2, e3;
  h.hdc_get_system_1st_B(&e1, &e2, &e3);
  EXPECT_EQ(h.hdc_chosen, 0);
  ExpectNear(e1, LVector(1, 0, 0));
  ExpectNear(e2, LVector(0, 1, 0));
  ExpectNear(e3, LVector(0, 0, 1));
  // The stored first two axes are the negatives of e1 and e2. Since (-e1) % (-e2) equals e1 % e2,
  // the stored triple keeps the same handedness.
  ExpectNear(h.hdc_axis1, LVector(-1, 0, 0));
  ExpectNear(h.hdc_axis2, LVector(0, -1, 0));
  ExpectNear(h.hdc_axis3, LVector(0, 0, 1));
}

TEST(DircompHelperTest, XDirectionChoosesPlusZ) {
  H_dircomp_helper h;
  h.hdc_dir = LVector(3, 0, 0);
  LVector e1, e2, e3;
  h.hdc_get_system_1st_B(&e1, &e2, &e3);
  // (0,0,1) % (0,-1,0) is (1,0,0), so this fixed answer is still right-handed around the x
  // direction.
  EXPECT_EQ(h.hdc_chosen, 9);
  ExpectNear(e1, LVector(0, 0, 1));
  ExpectNear(e2, LVector(0, -1, 0));
  ExpectNear(e3, LVector(1, 0, 0));
}

TEST(DircompHelperTest, TooShortDirectionKeepsTheRecordAndAnswersIdentityAxes) {
  // Every output and field is preset to a marker. The call must overwrite the outputs with the
  // identity axes, compared exactly, and leave hdc_chosen and the stored axes as they were.
  for (const LVector& d : {LVector(0, 0, 0), LVector(1e-6, -2e-6, 5e-6)}) {
    H_dircomp_helper h;
    h.hdc_dir = d;
    h.hdc_chosen = 17;
    h.hdc_axis1 = LVector(1, 2, 3);
    h.hdc_axis2 = LVector(4, 5, 6);
    h.hdc_axis3 = LVector(7, 8, 9);
    LVector e1(9, 9, 9), e2(9, 9, 9), e3(9, 9, 9);
    h.hdc_get_system_1st_B(&e1, &e2, &e3);
    EXPECT_EQ(h.hdc_chosen, 17);
    EXPECT_EQ(h.hdc_axis1, LVector(1, 2, 3));
    EXPECT_EQ(h.hdc_axis2, LVector(4, 5, 6));
    EXPECT_EQ(h.hdc_axis3, LVector(7, 8, 9));
    EXPECT_EQ(e1, LVector(1, 0, 0));
    EXPECT_EQ(e2, LVector(0, 1, 0));
    EXPECT_EQ(e3, LVector(0, 0, 1));
  }
}

TEST(DircompHelperTest, AnyDirectionGivesAFrameAndStoresItsMirror) {
  for (const LVector& d : SomeDirections()) {
    H_dircomp_helper h;
    h.hdc_dir = d;
    LVector e1, e2, e3;
    h.hdc_get_system_1st_B(&e1, &e2, &e3);
    SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
    ExpectFrameAround(e1, e2, e3, d);
    // Over all directions the chosen index stays within 0 to 25.
    EXPECT_GE(h.hdc_chosen, 0);
    EXPECT_LE(h.hdc_chosen, 25);
    ExpectNear(h.hdc_axis1, -e1);
    ExpectNear(h.hdc_axis2, -e2);
    ExpectNear(h.hdc_axis3, e3);
  }
}

// --- Turning one axis towards another ---

TEST(AchseDrehenTest, FractionMovesAlongTheArc) {
  const LVector A(1, 0, 0), B(0, 1, 0);
  LVector out;
  // The fraction runs from A (0) to B (1) along the arc. With A and B 90 degrees apart, one third
  // lands at 30 degrees, hence cos and sin of pi/6.
  EXPECT_TRUE(achseA_drehen_nach_B(A, B, out, 0));
  ExpectNear(out, A);
  EXPECT_TRUE(achseA_drehen_nach_B(A, B, out, 1));
  ExpectNear(out, B);
  EXPECT_TRUE(achseA_drehen_nach_B(A, B, out, 0.5));
  ExpectNear(out, !(A + B));
  EXPECT_TRUE(achseA_drehen_nach_B(A, B, out, 1.0 / 3));
  ExpectNear(out, LVector(std::cos(std::numbers::pi / 6), std::sin(std::numbers::pi / 6), 0));
}

TEST(AchseDrehenTest, KeepsTheAnglesToBothAxes) {
  const LVector A = !LVector(1, 2, -0.5), B = !LVector(-0.3, 0.4, 2);
  // For unit A and B this is the angle between them. At fraction t the result must make angle
  // t*theta with A and (1-t)*theta with B, which puts it on the great arc.
  const Real theta = std::acos(A * B);
  for (Real t : {0.1, 0.25, 0.7, 0.9}) {
    LVector out;
    ASSERT_TRUE(achseA_drehen_nach_B(A, B, out, t));
    EXPECT_NEAR(out * A, std::cos(t * theta), 1e-12);
    EXPECT_NEAR(out * B, std::cos((1 - t) * theta), 1e-12);
    EXPECT_NEAR(out.GetLength(), 1, 1e-12);
  }
}

TEST(AchseDrehenTest, ParallelOrOppositeAxesAnswerB) {
  const LVector B(0, 0, 1);
  struct Case {
    const char* name;
    LVector A;
  };
  // The third case has A * B just above 1, so acos of it is undefined. The fourth is 1e-7 off the
  // line. All four cases must return false and write B.
  const Case cases[] = {{"same", B},
                        {"opposite", -B},
                        {"rounded_past_one", LVector(0, 0, 1.0000000000000002)},
                        {"nearly_parallel", !LVector(1e-7, 0, 1)}};
  for (const Case& c : cases) {
    LVector out(5, 5, 5);
    EXPECT_FALSE(achseA_drehen_nach_B(c.A, B, out, 0.3)) << c.name;
    EXPECT_EQ(out, B) << c.name;
  }
}

// --- Other frame helpers ---

TEST(RotateAroundZAxisTest, TurnsTheFirstTwoAxesKeepingTheirLengths) {
  // After a quarter turn about z, (x,y) becomes (-y,x): (2,0,0) turns into (0,2,0) and (0,3,0)
  // into (-3,0,0). The offset and third axis must come back bit for bit.
  const LMatrix m(LVector(1, 2, 3), LVector(2, 0, 0), LVector(0, 3, 0), LVector(0.5, 0, 4));
  LMatrix out;
  rotate_around_z_axis(m, std::numbers::pi / 2, &out);
  EXPECT_EQ(out.off, m.off);
  EXPECT_EQ(out.v3, m.v3);
  ExpectNear(out.v1, LVector(0, 2, 0));
  ExpectNear(out.v2, LVector(-3, 0, 0));
}

TEST(VcrossNeq0Test, ThresholdIsAThousandth) {
  // The cross products with x have lengths 0.0009 and 0.0011, on either side of a thousandth.
  LVector x(1, 0, 0), y(0, 1, 0), almost_x(1, 0.0009, 0), apart(1, 0.0011, 0);
  EXPECT_TRUE(vcross_neq_0(x, y));
  EXPECT_FALSE(vcross_neq_0(x, almost_x));
  EXPECT_TRUE(vcross_neq_0(x, apart));
}

}  // namespace
