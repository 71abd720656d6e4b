// The bend solver: a bender's four zones along the line, the classification
// of positions into them, and the rotations it gives there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "object/generators/bend/bend_solver.h"
#include "support/param_name.h"

namespace {

// The tolerance used for zone bounds and for values that need no trigonometric rounding.
constexpr Real kTol = 1e-12;

// The angle of a rotation about Z.
Real AngleOf(const LMatrix& m) { return std::atan2(m.v1.y, m.v1.x); }

// Only the two arcs, before and after, and the relative position are set; every other field keeps
// its default.
Tbend_infoA Record(Real theta1, Real r1, Real theta2, Real r2, Real u) {
  Tbend_infoA b;
  b.theta1 = theta1;
  b.r1 = r1;
  b.theta2 = theta2;
  b.r2 = r2;
  b.u = u;
  return b;
}

struct Probe {
  Real position;
  // The zone position expected right after set_newpos.
  LONG state;
  // The rotation about Z, in radians, expected from process_3 at that position.
  Real angle;
};

struct ZoneCase {
  std::string name;
  Real theta1, r1, theta2, r2, u;
  // Each zone's expected start and end after init_compute_winkel with a line length of 1000.
  Tbend_zone zones[4];
  std::vector<Probe> probes;  // classified in this order on one record
};

class ZoneTest : public ::testing::TestWithParam<ZoneCase> {};

// All cases use a line of length 1000. Every probe must be accepted, with set_newpos returning 1
// and process_3 returning 0. The probes run in order on one record, so each depends on any state
// left by the one before.
TEST_P(ZoneTest, ZonesAndTheBendAngleAlongTheLine) {
  const ZoneCase& c = GetParam();
  Tbend_infoA b = Record(c.theta1, c.r1, c.theta2, c.r2, c.u);
  b.init_compute_winkel(1000.0);
  EXPECT_EQ(b.mode, BEND_MODE_BENDING);
  for (int z = 0; z < 4; ++z) {
    EXPECT_NEAR(b.zones[z].start, c.zones[z].start, kTol) << "zone " << z + 1;
    EXPECT_NEAR(b.zones[z].end, c.zones[z].end, kTol) << "zone " << z + 1;
  }
  for (const Probe& p : c.probes) {
    EXPECT_EQ(b.set_newpos(p.position), 1);
    EXPECT_EQ(b.state, p.state) << "at " << p.position;
    Hbend_process_result result;
    EXPECT_EQ(b.process_3(7, nullptr, &result), 0);
    EXPECT_NEAR(AngleOf(result.bend), p.angle, 1e-9) << "at " << p.position;
  }
}

// A bend at 500 with theta1 0.5 and r1 100 has arc length 50, so zone 2 runs 450..500 and the
// angle at 475 is 0.25. A radius of 0 makes a kink with a jump at 500. Arcs are clipped at 0 and
// 1000: 999.9 gives 0.5 * 49.9 / 50 = 0.499, and a 1000-long arc gives 0.25 at 750. A negative
// theta uses |theta| * r for the length, as in 0.5 - 0.15 = 0.35 at 515. For u = -0.1, zone 2 ends
// at -0.1 * 1000 = -100.
INSTANTIATE_TEST_SUITE_P(
    Benders, ZoneTest,
    ::testing::Values(
        ZoneCase{"ArcBeforeInTheMiddle", 0.5, 100, 0, 0, 0.5,
                 {{0, 450}, {450, 500}, {500, 500}, {500, 1000}},
                 {{100, BEND_ZONE_1, 0}, {450, BEND_ZONE_2, 0}, {475, BEND_ZONE_2, 0.25},
                  {500, BEND_ZONE_4, 0.5}, {1000, BEND_ZONE_4, 0.5}}},
        ZoneCase{"KinkBefore", 0.5, 0, 0, 0, 0.5,
                 {{0, 500}, {500, 500}, {500, 500}, {500, 1000}},
                 {{499.9, BEND_ZONE_1, 0}, {500, BEND_ZONE_4, 0.5}}},
        ZoneCase{"KinkAfter", 0, 0, 0.5, 0, 0.5,
                 {{0, 500}, {500, 500}, {500, 500}, {500, 1000}},
                 {{499.9, BEND_ZONE_1, 0}, {500, BEND_ZONE_4, 0.5}}},
        ZoneCase{"AtTheLinesStart", 0.5, 100, 0.3, 100, 0.0,
                 {{0, 0}, {0, 0}, {0, 30}, {30, 1000}},
                 {{0, BEND_ZONE_3, 0.5}, {15, BEND_ZONE_3, 0.65}, {30, BEND_ZONE_4, 0.8}}},
        ZoneCase{"AtTheLinesEnd", 0.5, 100, 0.3, 100, 1.0,
                 {{0, 950}, {950, 1000}, {1000, 1000}, {1000, 1000}},
                 {{975, BEND_ZONE_2, 0.25}, {999.9, BEND_ZONE_2, 0.499}, {1000, BEND_ZONE_4, 0.8}}},
        ZoneCase{"LongArcAfterIsCutAtTheEnd", 0, 0, 1.0, 1000, 0.5,
                 {{0, 500}, {500, 500}, {500, 1000}, {1000, 1000}},
                 {{750, BEND_ZONE_3, 0.25}, {1000, BEND_ZONE_4, 1.0}}},
        ZoneCase{"NegativeAfter", 0.5, 100, -0.3, 100, 0.5,
                 {{0, 450}, {450, 500}, {500, 530}, {530, 1000}},
                 {{515, BEND_ZONE_3, 0.35}, {530, BEND_ZONE_4, 0.2}}},
        ZoneCase{"NegativeBefore", -0.5, 100, 0.3, 100, 0.5,
                 {{0, 450}, {450, 500}, {500, 530}, {530, 1000}},
                 {{475, BEND_ZONE_2, -0.25}, {515, BEND_ZONE_3, -0.35}, {600, BEND_ZONE_4, -0.2}}},
        ZoneCase{"BothNegative", -0.5, 100, -0.3, 100, 0.5,
                 {{0, 450}, {450, 500}, {500, 530}, {530, 1000}},
                 {{475, BEND_ZONE_2, -0.25}, {515, BEND_ZONE_3, -0.65}, {600, BEND_ZONE_4, -0.8}}},
        // Before the line's start: every position up to L lies in no zone,
        // and a new record reads them as unbent.
        ZoneCase{"PositionBelowZeroStartsInZone1", 0.5, 100, 0.3, 100, -0.1,
                 {{0, 0}, {0, -100}, {1000, 1000}, {1000, 1000}},
                 {{0, BEND_ZONE_1, 0}, {500, BEND_ZONE_1, 0}, {1000, BEND_ZONE_4, 0.8}}}),
    ParamName());

// The twist is a rotation about X by alpha at the zone 2 and zone 4 probes, but the identity in
// zone 1. Adding an after-arc of 0.3 with radius 100 makes zone 3 run 500..530, so 510 is reported
// as zone 3.
TEST(BendSolverTest, TwistActsOutsideZone1Only) {
  Tbend_infoA b = Record(0.5, 100, 0, 0, 0.5);
  b.alpha = 0.7;
  b.init_compute_winkel(1000.0);
  Hbend_process_result result;
  const std::pair<Real, LONG> codes[] = {{100, BEND_CODE_ZONE_1}, {475, BEND_CODE_ZONE_2}, {700, BEND_CODE_ZONE_4}};
  for (const auto& [position, code] : codes) {
    b.set_newpos(position);
    b.process_3(7, nullptr, &result);
    EXPECT_EQ(result.code, code);
    const LMatrix want = code == BEND_CODE_ZONE_1 ? LMatrix() : MatrixRotX(0.7);
    EXPECT_NEAR(result.twist.v2.y, want.v2.y, kTol) << position;
    EXPECT_NEAR(result.twist.v2.z, want.v2.z, kTol) << position;
    EXPECT_NEAR(result.twist.v3.y, want.v3.y, kTol) << position;
  }
  b.theta2 = 0.3;
  b.r2 = 100;
  b.init_compute_winkel(1000.0);
  b.set_newpos(510);
  b.process_3(7, nullptr, &result);
  EXPECT_EQ(result.code, BEND_CODE_ZONE_3);
}

// A frozen record refuses the position, with set_newpos returning 0. process_3 then resets a
// preset bend of RotZ(1) to the identity. An unknown state gives the "other" code with an identity
// twist.
TEST(BendSolverTest, FrozenAndUnknownStatesGiveIdentity) {
  Tbend_infoA b = Record(0.5, 100, 0, 0, 0.5);
  b.init_compute_winkel(1000.0);
  b.mode = BEND_MODE_FROZEN;
  EXPECT_EQ(b.set_newpos(475), 0);
  EXPECT_EQ(b.state, BEND_STATE_FROZEN);
  Hbend_process_result result;
  result.bend = MatrixRotZ(1.0);
  b.process_3(7, nullptr, &result);
  EXPECT_EQ(result.code, BEND_CODE_FROZEN);
  EXPECT_EQ(result.bend, LMatrix());
  b.state = 12345;
  b.process_3(7, nullptr, &result);
  EXPECT_EQ(result.code, BEND_CODE_OTHER);
  EXPECT_EQ(result.twist, LMatrix());
}

// The first init sets a kink before, because r1 is 0. With theta1 then set to 0, the no-angle mode
// leaves that kink flag and zone 1's end at 500 untouched, yet still computes the marks.
TEST(BendSolverTest, NoAngleLeavesZonesAndKinksAsTheyWere) {
  Tbend_infoA b = Record(0.5, 0, 0, 0, 0.5);
  b.init_compute_winkel(1000.0);
  ASSERT_EQ(b.kink_before, 1);
  b.theta1 = 0;
  b.init_compute_winkel(1000.0);
  EXPECT_EQ(b.mode, BEND_MODE_NO_ANGLE);
  EXPECT_EQ(b.kink_before, 1);
  EXPECT_EQ(b.zones[0].end, 500);
  EXPECT_EQ(b.mark_before, 500);  // the marks are still computed
}

TEST(BendSolverTest, SummedAngleFollowsTheSignFlags) {
  struct Case {
    Real theta1, theta2, want;
  };
  // The sign of theta1 weights the first summand and the sign of theta2 the second: 2 + 3 = 5, -2
  // + 3 = 1, 2 - 3 = -1 and -2 - 3 = -5. Zone 2, and a last argument of 1, give 0.
  for (const Case& c : {Case{1, 1, 5}, Case{-1, 1, 1}, Case{1, -1, -1}, Case{-1, -1, -5}}) {
    Tbend_infoA b = Record(c.theta1, 10, c.theta2, 10, 0.5);
    b.init_compute_winkel(1000.0);
    EXPECT_EQ(b.get_summed_winkel(2, 3, BEND_ZONE_3, 0), c.want);
    EXPECT_EQ(b.get_summed_winkel(2, 3, BEND_ZONE_4, 0), c.want);
    EXPECT_EQ(b.get_summed_winkel(2, 3, BEND_ZONE_2, 0), 0);
    EXPECT_EQ(b.get_summed_winkel(2, 3, BEND_ZONE_4, 1), 0);
  }
}

TEST(BendSolverTest, TiltSplitsIntoTwoAngles) {
  // The outputs start at 9 so their overwriting is visible.
  Real out1 = 9, out2 = 9;
  EXPECT_EQ(comp_klapp_a_b(std::numbers::pi / 2, std::numbers::pi / 4, out1, out2), 88);
  EXPECT_NEAR(out1, std::numbers::pi / 4, kTol);
  EXPECT_NEAR(out2, 0.0, kTol);
}

// The single-arc variant marks the bend at 500, ends the 50-long arc (0.5 * 100) at 550, and adds
// the line length to get 1550. The probes give the straight part, the middle of the arc (0.25) and
// its end (0.5).
TEST(BendSolverTest, SingleArcVariantHasThreeZones) {
  Tbend_infoA b = Record(0, 0, 0.5, 100, 0.5);
  b.alpha = 0.2;
  b.own_frame = MatrixRotZ(1.0);
  b.init_compute_winkel_kostbaresteil(1000.0);
  EXPECT_EQ(b.mark_before, 500);
  EXPECT_EQ(b.mark_after, 550);
  EXPECT_EQ(b.mark_after_plus_length, 1550);
  Hbend_process_result result;
  const Probe probes[] = {{400, 1, 0}, {525, 2, 0.25}, {550, 3, 0.5}};
  const LONG codes[] = {3010, 3020, 3030};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(b.set_newpos_kostbaresteil(probes[k].position), 1);
    EXPECT_EQ(b.legacy_state, probes[k].state);
    EXPECT_EQ(b.process_3_kostbaresteil(7, nullptr, &result), 0);
    EXPECT_EQ(result.code, codes[k]);
    EXPECT_NEAR(AngleOf(result.bend), probes[k].angle, kTol);
  }
  // own_frame was preset to RotZ(1), so the identity here shows it was reset.
  EXPECT_EQ(b.own_frame, LMatrix());  // reset by the straight part
}

}  // namespace
