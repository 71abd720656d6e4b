// Where the sweep's placements lie on its path (even or seeded random, per
// segment or shared out by length), their remap by the density curve, and
// the part each placement shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/sweep/sweep_runtime_fixture.h"

namespace {

using param_print::PrintTo;

using namespace sweep_ids;
using Placement = std::pair<LONG, double>;  // segment, u

// The placement mode that shares a fixed number of placements across the whole path by segment
// length, as opposed to placements_per_segment.
constexpr LONG whole_path = 3002320;

// `count` placements evenly from 0 to 1 on the segment.
std::vector<Placement> Even(LONG segment, LONG count) {
  std::vector<Placement> placements;
  // A count of one gives a single placement at u = 0 and a count of zero gives none; Even(0, 3)
  // gives u = 0, 0.5 and 1.
  for (LONG i = 0; i < count; ++i) placements.emplace_back(segment, count > 1 ? double(i) / (count - 1) : 0.0);
  return placements;
}
// Concatenates the lists in order, so segment order in the expected result follows the order of
// the parts.
std::vector<Placement> Join(const std::vector<std::vector<Placement>>& parts) {
  std::vector<Placement> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class SweepPlacementsTest : public sweep_test::SweepRuntimeFixture {
 protected:
  // A path of those segment lengths and one part, the record set up as far
  // as the placement parameters need it.
  void SetUpRecord(const std::vector<Real>& lengths) {
    ASSERT_NE(AddPath(lengths), nullptr);
    ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
    ASSERT_TRUE(Prepare());
    // Steps 20 and 30 must each report 1 before the placement arrays can be computed from the
    // record.
    ASSERT_EQ(Step(20), 1);
    ASSERT_EQ(Step(30), 1);
  }
  // The placements up to the end entry; empty entries left out.
  std::vector<Placement> Placements() {
    std::vector<Placement> placements;
    for (LONG i = 0; i < rt().param_count; ++i) {
      const Tsweep_placement_param& p = rt().params[i];
      // Only an entry with segment −1 and a negative u ends the list; an entry with segment −1 and
      // u ≥ 0 is passed over, and reading goes on past it.
      if (p.segment == -1 && p.u < 0) break;
      if (p.segment >= 0) placements.emplace_back(p.segment, p.u);
    }
    return placements;
  }
  // Segments must match exactly, while u may differ by 1e-12 to allow for the division in the
  // layout.
  static void ExpectNear(const std::vector<Placement>& got, const std::vector<Placement>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, want[i].first) << i;
      EXPECT_NEAR(got[i].second, want[i].second, 1e-12) << i;
    }
  }
};

// --- Layouts ---

struct LayoutCase {
  std::string name;
  std::vector<Real> lengths;
  LONG mode;
  LONG spacing;
  std::vector<Placement> placements;
};

class SweepLayoutTest : public SweepPlacementsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SweepLayoutTest, PlacementsLieWhereTheModeAndSpacingPutThem) {
  const LayoutCase& tc = GetParam();
  bc().SetLong(placement_mode, tc.mode);
  bc().SetLong(spacing, tc.spacing);
  SetUpRecord(tc.lengths);
  // Every layout, including those that place nothing, is expected to return 99.
  EXPECT_EQ(sweep().hilfsarrays_berechnen(0), 99);
  ExpectNear(Placements(), tc.placements);
}

// Whole-path rows share ten placements in proportion to length and round each share down: {30, 70}
// gives 3 and 7; {95, 5} gives 9.5 → 9 and 0.5 → 0; three equal segments give 3.33 → 3 each.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SweepLayoutTest,
    ::testing::Values(
        LayoutCase{"OneSegmentTenFromStartToEnd", {100}, placements_per_segment, 0,
                   Even(0, 10)},
        LayoutCase{"TenOnEverySegment", {10, 20, 30}, placements_per_segment, 0,
                   Join({Even(0, 10), Even(1, 10),
                                              Even(2, 10)})},
        LayoutCase{"WholePathSharedByLength", {30, 70}, whole_path, 0,
                   Join({Even(0, 3), Even(1, 7)})},
        // Ten placements shared out, not eleven: lengths whose shares of ten
        // and of eleven round down apart.
        LayoutCase{"WholePathOfOneSegmentTakesTen", {100}, whole_path, 0, Even(0, 10)},
        LayoutCase{"WholePathSharesTenRoundedDown", {95, 5}, whole_path, 0, Even(0, 9)},
        LayoutCase{"WholePathOverThreeEqualSegments", {50, 50, 50}, whole_path, 0,
                   Join({Even(0, 3), Even(1, 3),
                                              Even(2, 3)})},
        LayoutCase{"WholePathOfZeroLengthPlacesNothing", {0}, whole_path, 0, {}},
        LayoutCase{"UnknownSpacingPlacesNothing", {100}, placements_per_segment, 3, {}}),
    ParamName());

// Lengths, shares and counts stay in the record's segment data after the layout, so later steps
// can use them without computing them again.
TEST_F(SweepPlacementsTest, WholePathRecordsLengthsSharesAndCounts) {
  bc().SetLong(placement_mode, whole_path);
  SetUpRecord({30, 70});
  sweep().hilfsarrays_berechnen(0);
  EXPECT_NEAR(rt().segment_data[0].length, 30, 1e-9);
  EXPECT_NEAR(rt().segment_data[1].share, 0.7, 1e-12);
  EXPECT_EQ(rt().segment_data[0].count, 3);
  EXPECT_EQ(rt().segment_data[1].count, 7);
}

struct RandomCase {
  std::string name;
  LONG spacing;
  LONG mode;
  size_t count;
};

class SweepRandomLayoutTest : public SweepPlacementsTest, public ::testing::WithParamInterface<RandomCase> {};

// The spacing's own seed: 305150 x 33 + 3009, one step of the random rule per
// placement in order.
TEST_P(SweepRandomLayoutTest, RandomSpacingDrawsFromItsOwnSeed) {
  bc().SetLong(spacing, GetParam().spacing);
  bc().SetLong(spacing_seed, 0);
  bc().SetLong(placement_mode, GetParam().mode);
  SetUpRecord({30, 70});
  sweep().hilfsarrays_berechnen(0);
  const std::vector<Placement> placements = Placements();
  ASSERT_EQ(placements.size(), GetParam().count);
  // The first draw from 3009: (3010 × 69069) & 0x7fffffff = 207897690, and 207897690 / 2147483647
  // ≈ 0.0968099.
  EXPECT_NEAR(placements[0].second, 0.0968099, 1e-7);
  ULONG seed = 3009;
  for (const Placement& p : placements) {
    // Each placement advances the rule once (add 1, multiply by 69069, keep the low 31 bits) and
    // takes u as the seed over 2147483647, so per-segment spacing draws 20 values in a row over
    // two segments and whole-path spacing draws 10.
    seed = ((seed + 1) * 69069u) & 0x7fffffffu;
    EXPECT_DOUBLE_EQ(p.second, seed / 2147483647.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Spacings, SweepRandomLayoutTest,
                         ::testing::Values(RandomCase{"OnePerSegment", 1, placements_per_segment, 20},
                                           RandomCase{"TwoWholePath", 2, whole_path, 10}),
                         ParamName());

// --- Density ---

class SweepDensityTest : public SweepPlacementsTest {
 protected:
  // Density on with the default flat curve, and the record's array holding
  // the placements u, an empty entry after them.
  void SetUpParams(const std::vector<double>& us, Real phase_offset) {
    bc().SetBool(density_curve_on, TRUE);
    bc().SetReal(density_phase_offset, phase_offset);
    SetUpRecord({100});
    sweep().SuperSweep_EXPeriment_process_user_settings_after_T_two(op_);
    // The array must hold every placement plus the empty entry written after them.
    ASSERT_LT(static_cast<LONG>(us.size()) + 1, rt().param_count);
    for (size_t i = 0; i < us.size(); ++i) rt().params[i] = Tsweep_placement_param{0, us[i]};
    // Segment −1 with u = 0.5 is an empty entry, not the end marker, because its u is not
    // negative.
    rt().params[us.size()] = Tsweep_placement_param{-1, 0.5};
  }
};

TEST_F(SweepDensityTest, AFlatCurveKeepsEveryPlacementAndTheEndStaysAtTheEnd) {
  SetUpParams({0.0, 0.25, 0.6, 1.0}, 0.0);
  EXPECT_EQ(sweep().apply_particle_denstycurve(), 1);
  ExpectNear(Placements(), {{0, 0.0}, {0, 0.25}, {0, 0.6}, {0, 1.0}});
  EXPECT_EQ(rt().params[4].u, 0.5);  // the empty entry is passed over
}

// The phase adds 0.25 and wraps at 1: 0.75 becomes 0, 0.5 becomes 0.75, and 1.0 becomes 1.25 and
// then 0.25.
TEST_F(SweepDensityTest, APhaseMovesPlacementsAndWrapsAtOneTurn) {
  SetUpParams({0.75, 0.5, 1.0}, 0.25);
  EXPECT_EQ(sweep().apply_particle_denstycurve(), 1);
  ExpectNear(Placements(), {{0, 0.0}, {0, 0.75}, {0, 0.25}});
}

TEST_F(SweepDensityTest, DensityOffChangesNothing) {
  SetUpParams({0.75}, 0.25);
  bc().SetBool(density_curve_on, FALSE);
  // The settings are read again so the cleared flag reaches the parameters; with density off, the
  // call reports 0 and leaves u as it was.
  sweep().SuperSweep_EXPeriment_process_user_settings(op_);
  EXPECT_EQ(sweep().apply_particle_denstycurve(), 0);
  ExpectNear(Placements(), {{0, 0.75}});
}

// --- Part choice ---

struct ChoiceCase {
  std::string name;
  LONG low;
  LONG high;
  LONG reversed;
  LONG random_seed;  // parameter 306100; 0 sequential
  std::vector<LONG> answers;
};

class SweepPartChoiceTest : public SweepPlacementsTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The range fields are set on the runtime after steps 40 and 50, overriding whatever those steps
// put there; each call then returns the next part index for the same placement slot.
TEST_P(SweepPartChoiceTest, PartsFollowRangeA) {
  const ChoiceCase& tc = GetParam();
  bc().SetLong(range_a_random, tc.random_seed);
  ASSERT_NE(AddPath({100}), nullptr);
  for (int i = 0; i < 5; ++i) ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(Step(40), 1);
  ASSERT_EQ(Step(50), 1);
  rt().range_a_first = tc.low;
  rt().range_a_last = tc.high;
  rt().range_a_reversed = tc.reversed;
  std::vector<LONG> answers;
  for (size_t i = 0; i < tc.answers.size(); ++i) {
    answers.push_back(sweep().SuperSweep_EXPeriment_get_normal_object_inst_getpartikelnum(0));
  }
  EXPECT_EQ(answers, tc.answers);
}

// Sequential choice cycles low to high (0, 1, 2, 0, 1), reversed goes 0, 2, 1, and a counter below
// low starts at high (3, 1, 2); a seeded random choice over a single-part range can only answer 4.
INSTANTIATE_TEST_SUITE_P(
    Choices, SweepPartChoiceTest,
    ::testing::Values(ChoiceCase{"SequentialCycles", 0, 2, 0, 0, {0, 1, 2, 0, 1}},
                      ChoiceCase{"SequentialReversed", 0, 2, 1, 0, {0, 2, 1, 0, 2}},
                      ChoiceCase{"CounterBelowLowStartsAtHigh", 1, 3, 0, 0, {3, 1, 2, 3, 1}},
                      ChoiceCase{"RandomFromSeed2433", 0, 4, 0, 2, {3, 2}},
                      ChoiceCase{"RandomSinglePart", 4, 4, 0, 2, {4, 4, 4}}),
    ParamName());

// With one part and the default range the only answer is its entry.
TEST_F(SweepPlacementsTest, OnePartWithTheDefaultsIsAlwaysEntryZero) {
  SetUpRecord({100});
  ASSERT_EQ(Step(40), 1);
  ASSERT_EQ(Step(50), 1);
  // With one part and nothing set on the range, three calls in a row all return entry 0.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sweep().SuperSweep_EXPeriment_get_normal_object_inst_getpartikelnum(0), 0);
}

}  // namespace
