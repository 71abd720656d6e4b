// Frames carried along path samples: the start frame with its phase, the
// transport by projection, and the corner where the projection vanishes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "object/splines/sampling/gravitation_frametransport.h"
#include "support/param_name.h"

namespace {

void ExpectNear(const LVector& a, const LVector& b, const std::string& where, Real eps = 1e-12) {
  EXPECT_NEAR(a.x, b.x, eps) << where;
  EXPECT_NEAR(a.y, b.y, eps) << where;
  EXPECT_NEAR(a.z, b.z, eps) << where;
}

struct Frames {
  std::vector<LVector> tangents;
  std::vector<LVector> u;
  std::vector<LVector> w;
};

Frames Transport(std::vector<LVector> tangents, Real phase) {
  Frames f{std::move(tangents), {}, {}};
  f.u.assign(f.tangents.size(), LVector(9, 9, 9));
  f.w.assign(f.tangents.size(), LVector(9, 9, 9));
  transport_frames_along_path(static_cast<LONG>(f.tangents.size()), f.tangents.data(), f.u.data(), f.w.data(),
                              phase);
  return f;
}

struct StraightCase {
  std::string name;
  LVector tangent;
  Real phase;
  LVector u;
  LVector w;
};
void PrintTo(const StraightCase& c, std::ostream* os) { *os << c.name; }

class StraightPathFrames : public ::testing::TestWithParam<StraightCase> {};

// Along a straight path every sample keeps the start frame.
TEST_P(StraightPathFrames, KeepTheStartFrame) {
  const StraightCase& c = GetParam();
  const Frames f = Transport(std::vector<LVector>(5, c.tangent), c.phase);
  for (size_t i = 0; i < f.u.size(); ++i) {
    ExpectNear(f.u[i], c.u, "U at " + std::to_string(i));
    ExpectNear(f.w[i], c.w, "W at " + std::to_string(i));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Transport, StraightPathFrames,
    ::testing::Values(StraightCase{"AlongZPhase0", {0, 0, 1}, 0.0, {1, 0, 0}, {0, -1, 0}},
                      StraightCase{"AlongZQuarterTurn", {0, 0, 1}, 0.25, {0, 1, 0}, {1, 0, 0}},
                      StraightCase{"AlongXStartsOnY", {1, 0, 0}, 0.0, {0, 1, 0}, {0, 0, -1}},
                      StraightCase{"AlongMinusZ", {0, 0, -1}, 0.0, {1, 0, 0}, {0, 1, 0}}),
    ParamName{});

// W = U x T, and a growing phase turns the start axis from B' towards T x B'.
TEST(FrameTransport, AxesAreRightHandedWithTheTangent) {
  const Frames f = Transport({LVector(0, 0, 1)}, 0.1);
  ExpectNear(f.w[0], f.u[0] % f.tangents[0], "W");
  const Real turn = 2 * std::numbers::pi * 0.1;
  ExpectNear(f.u[0], LVector(std::cos(turn), std::sin(turn), 0), "U");
}

TEST(FrameTransport, OneSampleGivesTheStartFrameOnly) {
  std::vector<LVector> tangents{LVector(0, 0, 1), LVector(1, 0, 0)};
  std::vector<LVector> u(2, LVector(9, 9, 9)), w(2, LVector(9, 9, 9));
  transport_frames_along_path(1, tangents.data(), u.data(), w.data(), 0.0);
  ExpectNear(u[0], LVector(1, 0, 0), "U0");
  ExpectNear(w[0], LVector(0, -1, 0), "W0");
  EXPECT_EQ(u[1], LVector(9, 9, 9));
  EXPECT_EQ(tangents[1], LVector(1, 0, 0));
}

// A quarter circle in the xy plane starting along y: the start axis is x, in
// the plane, and stays the curve's in-plane normal; W stays along z.
TEST(FrameTransport, PlanarCurveKeepsTheAxisInItsPlane) {
  std::vector<LVector> tangents;
  for (int k = 0; k <= 20; ++k) {
    const Real a = std::numbers::pi / 2 * k / 20;
    tangents.push_back(LVector(-std::sin(a), std::cos(a), 0));
  }
  const Frames f = Transport(tangents, 0.0);
  for (size_t i = 0; i < f.u.size(); ++i) {
    EXPECT_NEAR(f.u[i].z, 0.0, 1e-12) << i;
    EXPECT_NEAR(f.u[i] * f.tangents[i], 0.0, 1e-12) << i;
    EXPECT_NEAR(f.u[i].GetLength(), 1.0, 1e-12) << i;
    EXPECT_NEAR(std::fabs(f.w[i].z), 1.0, 1e-12) << i;
  }
}

// Along +Z the start axis is +X; the next leg runs along +X, parallel to it.
// Projected, the axis would vanish and stay zero for the rest of the path.
TEST(FrameTransport, RightAngleTurnTowardsTheAxisKeepsUnitAxes) {
  const Frames f = Transport({LVector(0, 0, 1), LVector(0, 0, 1), LVector(1, 0, 0), LVector(1, 0, 0)}, 0.0);
  for (size_t i = 0; i < f.u.size(); ++i) {
    EXPECT_NEAR(f.u[i].GetLength(), 1.0, 1e-12) << i;
    EXPECT_NEAR(f.w[i].GetLength(), 1.0, 1e-12) << i;
    EXPECT_NEAR(f.u[i] * f.tangents[i], 0.0, 1e-12) << i;
  }
  // The rotation that takes +Z to +X takes the axis +X to -Z.
  ExpectNear(f.u[2], LVector(0, 0, -1), "U after the corner");
  ExpectNear(f.w[2], f.u[2] % f.tangents[2], "W after the corner");
  ExpectNear(f.u[3], f.u[2], "U on the second leg");
}

TEST(FrameTransport, ZeroStartTangentGivesZeroStartAxesThenANewFrame) {
  const Frames f = Transport({LVector(0, 0, 0), LVector(0, 0, 1)}, 0.0);
  EXPECT_EQ(f.u[0], LVector(0, 0, 0));
  EXPECT_EQ(f.w[0], LVector(0, 0, 0));
  ExpectNear(f.u[1], LVector(1, 0, 0), "U1");
}

TEST(FrameTransport, LaterTangentWithoutDirectionIsTakenAsZ) {
  const Frames f = Transport({LVector(0, 0, 1), LVector(0, 0, 0)}, 0.0);
  EXPECT_EQ(f.tangents[1], LVector(0, 0, 1));
  ExpectNear(f.u[1], LVector(1, 0, 0), "U1");
}

}  // namespace
