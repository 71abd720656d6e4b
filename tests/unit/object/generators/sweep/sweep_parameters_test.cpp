// The sweep generator's parameters: the defaults of a new object, what an
// empty container reads as, the fixed values, the default curves and the
// density table.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "object/framework/gravitation_usercurve.h"
#include "support/param_name.h"
#include "unit/object/generators/sweep/sweep_fixture.h"

namespace {

using P = Tsweep_parameters;
// A full turn in radians, which is the stored default of AngleRange; the same constant is the
// expected value both after Init and when the container is empty.
constexpr double kTwoPi = 2 * std::numbers::pi;

// One row per container parameter: its ID, what Init is expected to store, and what the object's
// reading yields when the container holds nothing, so the two tests below check each parameter
// from both sides.
struct DefaultCase {
  const char* name;
  LONG id;
  LONG type;      // what Init stores (DA_NIL: nothing)
  double init;    // the stored value
  double absent;  // what the reading makes of an empty container
  // Pulls the matching field out of the parsed parameters as a double, with links reduced to 1 or
  // 0 for set or null; a null pointer marks a parameter that no field reflects, and the
  // empty-container test then skips the row.
  double (*read)(const P&);
};

// Each row runs against its own fixture instance, so a value written by one case never leaks into
// another; bc(), sweep() and op_ come from the object fixture.
class SweepDefaultsTest : public sweep_test::SweepObjectFixture, public ::testing::WithParamInterface<DefaultCase> {};

// The type is asserted before the value, so a row stored under the wrong type stops here instead
// of comparing a value read through the wrong accessor; DA_NIL rows only check that Init stored
// nothing under that ID.
TEST_P(SweepDefaultsTest, InitWritesTheDefault) {
  const DefaultCase& tc = GetParam();
  ASSERT_EQ(bc().GetType(tc.id), tc.type);
  if (tc.type == DA_REAL) {
    EXPECT_DOUBLE_EQ(bc().GetReal(tc.id), tc.init);
  } else if (tc.type == DA_LONG) {
    // The table holds every init value as a double, so LONG defaults are cast back; IDs such as
    // 3002310 are exact in a double, so the cast loses nothing.
    EXPECT_EQ(bc().GetLong(tc.id, -1), static_cast<LONG>(tc.init));
  }
}

// Rows whose absent value differs from init, such as Orientation (1 stored, 0 read) or SpacingSeed
// (123456 stored, 0 read), show that the reading has its own fallbacks and does not reuse the Init
// defaults.
TEST_P(SweepDefaultsTest, AnEmptyContainerReadsAsTheAbsentValue) {
  const DefaultCase& tc = GetParam();
  if (!tc.read) GTEST_SKIP() << "not read by the object";
  // Emptying the container first means every field comes from the reading's fallback path and none
  // from a stored value.
  bc().FlushAll();
  sweep().SuperSweep_EXPeriment_process_user_settings(op_);
  EXPECT_DOUBLE_EQ(tc.read(sweep().parms), tc.absent);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, SweepDefaultsTest,
    ::testing::Values(
        DefaultCase{"DensityCurveOn", 2, DA_LONG, 0, 0, [](const P& p) { return double(p.density_curve_on); }},
        DefaultCase{"EvaluationSwitch", 300130, DA_LONG, 9, 9,
                    [](const P& p) { return double(p.evaluation_switch.value); }},
        DefaultCase{"PlacementFilter", 300135, DA_LONG, 300136, 300136,
                    [](const P& p) { return double(p.placement_filter); }},
        DefaultCase{"MakeTagButton", 300140, DA_NIL, 0, 0, nullptr},
        DefaultCase{"PlacementMode", 300230, DA_LONG, 3002310, 3002310,
                    [](const P& p) { return double(p.placement_mode); }},
        DefaultCase{"Orientation", 300300, DA_LONG, 1, 0, [](const P& p) { return double(p.orientation); }},
        DefaultCase{"Cycle300550", 300550, DA_LONG, 300551, 0, nullptr},
        DefaultCase{"OutputKind", 300600, DA_LONG, 300610, 300610, [](const P& p) { return double(p.output_kind); }},
        DefaultCase{"Long300700", 300700, DA_LONG, 1, 0, [](const P& p) { return double(p.long_300700); }},
        DefaultCase{"Long300800", 300800, DA_LONG, 0, 0, [](const P& p) { return double(p.long_300800); }},
        DefaultCase{"SourceLink", 300900, DA_NIL, 0, 0, [](const P& p) { return p.source_link ? 1.0 : 0.0; }},
        DefaultCase{"Spacing", 305100, DA_LONG, 0, 0, [](const P& p) { return double(p.spacing); }},
        DefaultCase{"SpacingSeed", 305150, DA_LONG, 123456, 0, [](const P& p) { return double(p.spacing_seed); }},
        DefaultCase{"MaskOn", 305300, DA_LONG, 0, 0, [](const P& p) { return double(p.mask_on); }},
        DefaultCase{"MaskThreshold", 305450, DA_REAL, 0.5, 0.5, [](const P& p) { return p.mask_threshold.value; }},
        DefaultCase{"RangeARandom", 306100, DA_LONG, 0, 0, [](const P& p) { return double(p.range_a_random.value); }},
        DefaultCase{"RangeBRandom", 306150, DA_LONG, 0, 0, [](const P& p) { return double(p.range_b_random.value); }},
        DefaultCase{"RangeAFrom", 306200, DA_LONG, 1, 1, [](const P& p) { return double(p.range_a_from.value); }},
        DefaultCase{"RangeATo", 306250, DA_LONG, 2, 1, [](const P& p) { return double(p.range_a_to.value); }},
        DefaultCase{"RangeBFrom", 306300, DA_LONG, 1, 1, [](const P& p) { return double(p.range_b_from.value); }},
        DefaultCase{"RangeBTo", 306350, DA_LONG, 2, 1, [](const P& p) { return double(p.range_b_to.value); }},
        DefaultCase{"Cycle307000", 307000, DA_LONG, 307020, 307020, [](const P& p) { return double(p.cycle_307000); }},
        DefaultCase{"RangeAFromMode", 307100, DA_LONG, 307110, 307110,
                    [](const P& p) { return double(p.range_a_from_mode); }},
        DefaultCase{"RangeAToMode", 307200, DA_LONG, 307110, 307110,
                    [](const P& p) { return double(p.range_a_to_mode); }},
        DefaultCase{"RangeBFromMode", 307300, DA_LONG, 307120, 307120,
                    [](const P& p) { return double(p.range_b_from_mode); }},
        DefaultCase{"RangeBToMode", 307400, DA_LONG, 307130, 307130,
                    [](const P& p) { return double(p.range_b_to_mode); }},
        DefaultCase{"OffsetMode", 310100, DA_LONG, 0, 0, [](const P& p) { return double(p.offset_mode); }},
        DefaultCase{"SizeA", 310200, DA_REAL, 100, 100, [](const P& p) { return p.size_a.value; }},
        DefaultCase{"SizeAVariation", 310210, DA_REAL, 0, 0, [](const P& p) { return p.size_a_variation.value; }},
        DefaultCase{"SizeB", 310300, DA_REAL, 100, 100, [](const P& p) { return p.size_b.value; }},
        DefaultCase{"SizeBVariation", 310310, DA_REAL, 0, 0, [](const P& p) { return p.size_b_variation.value; }},
        DefaultCase{"AngleStart", 310400, DA_REAL, 0, 0, [](const P& p) { return p.angle_start.value; }},
        DefaultCase{"AngleRange", 310410, DA_REAL, kTwoPi, kTwoPi, [](const P& p) { return p.angle_range.value; }},
        DefaultCase{"EllipseToRectangle", 310500, DA_REAL, 0, 0,
                    [](const P& p) { return p.ellipse_to_rectangle.value; }},
        DefaultCase{"PartSeed", 310600, DA_LONG, 123456, 0, [](const P& p) { return double(p.part_seed); }},
        DefaultCase{"Turn", 310700, DA_REAL, 0, 0, [](const P& p) { return p.turn.value; }},
        DefaultCase{"RailOn", 320100, DA_NIL, 0, 0, [](const P& p) { return double(p.rail_on); }},
        DefaultCase{"RailLink", 320110, DA_NIL, 0, 0, [](const P& p) { return p.rail_link ? 1.0 : 0.0; }},
        DefaultCase{"RailMode", 320200, DA_LONG, 1, 1, [](const P& p) { return double(p.rail_mode); }},
        DefaultCase{"DensityPhaseOffset", 321000, DA_REAL, 0, 0,
                    [](const P& p) { return p.density_phase_offset.value; }},
        DefaultCase{"DensityPhaseRate", 321010, DA_REAL, 0, 0, [](const P& p) { return p.density_phase_rate.value; }},
        DefaultCase{"Bool321020", 321020, DA_LONG, 0, 0, [](const P& p) { return double(p.bool_321020); }},
        DefaultCase{"MaskPhaseOffset", 322000, DA_REAL, 0, 0, [](const P& p) { return p.mask_phase_offset.value; }},
        DefaultCase{"MaskPhaseRate", 322010, DA_REAL, 0, 0, [](const P& p) { return p.mask_phase_rate.value; }},
        DefaultCase{"MaskCurveMode", 322020, DA_LONG, 0, 0, [](const P& p) { return double(p.mask_curve_mode); }},
        DefaultCase{"SizeAPhaseRate", 323010, DA_REAL, 0, 0, [](const P& p) { return p.size_a_phase_rate.value; }},
        DefaultCase{"SizeAPhaseOffset", 323100, DA_REAL, 0, 0, [](const P& p) { return p.size_a_phase_offset.value; }},
        DefaultCase{"SizeACurveMode", 323120, DA_LONG, 0, 0, [](const P& p) { return double(p.size_a_curve_mode); }},
        DefaultCase{"SizeBPhaseOffset", 324000, DA_REAL, 0, 0, [](const P& p) { return p.size_b_phase_offset.value; }},
        DefaultCase{"SizeBPhaseRate", 324010, DA_REAL, 0, 0, [](const P& p) { return p.size_b_phase_rate.value; }},
        DefaultCase{"SizeBCurveMode", 324020, DA_LONG, 0, 0, [](const P& p) { return double(p.size_b_curve_mode); }},
        DefaultCase{"Cycle330500", 330500, DA_LONG, 330510, 0, nullptr},
        DefaultCase{"FreezeButton", 330600, DA_NIL, 0, 0, nullptr}),
    ParamName());

// Adds helpers that fetch the curves stored in the object's container by parameter ID and check
// their shapes and ranges.
class SweepSettingsTest : public sweep_test::SweepObjectFixture {
 protected:
  SplineData* Curve(LONG id) { return container_curve(&bc(), id); }
  // Evaluates the stored curve at x and keeps only the y part of the result.
  Real CurveY(LONG id, Real x) { return evaluate_SplineData(Curve(id), x, 0).y; }
  // Compares all six values GetRange reports, in the order it writes them; the assert stops the
  // check if the range can't be read, so zeros left in r are never mistaken for a real range.
  void ExpectRange(LONG id, const Real (&want)[6]) {
    Real r[6] = {};
    ASSERT_TRUE(Curve(id)->GetRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]));
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(r[k], want[k]) << id << " entry " << k;
  }
};

TEST_F(SweepSettingsTest, DefaultCurvesHaveTheirShapesAndRanges) {
  // All three wave curves share one knot count, so a change to how the waves are built shows up
  // here first.
  for (LONG id : {311220, 311320, 300820}) ASSERT_EQ(Curve(id)->GetKnotCount(), 13) << id;
  // Two waves over the curve: the size curves peak where the other is lowest.
  const Real xs[] = {0.0, 0.25, 0.5, 1.0 / 6};
  // The shape is (1 + cos 4πx) / 2: at x = 1/6, cos(2π/3) = -0.5, which gives 0.25; 311320 and
  // 300820 are expected to be the mirror image, 1 − y.
  const Real size_a[] = {1.0, 0.0, 1.0, 0.25};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(CurveY(311220, xs[k]), size_a[k], 1e-9) << xs[k];
    EXPECT_NEAR(CurveY(311320, xs[k]), 1 - size_a[k], 1e-9) << xs[k];
    EXPECT_NEAR(CurveY(300820, xs[k]), 1 - size_a[k], 1e-9) << xs[k];
  }
  // The two flat curves hold one level everywhere: 0.5 for 305200 and 1.0 for 305400, checked at
  // both ends and at an inner point.
  for (Real x : {0.0, 0.4, 1.0}) {
    EXPECT_NEAR(CurveY(305200, x), 0.5, 1e-12);
    EXPECT_NEAR(CurveY(305400, x), 1.0, 1e-12);
  }
  // Linear knots keep those flat curves flat between their knots, which a spline interpolation
  // would not be held to.
  for (LONG id : {305200, 305400}) {
    for (LONG k = 0; k < Curve(id)->GetKnotCount(); ++k) {
      EXPECT_EQ(Curve(id)->GetKnot(k)->interpolation, CUSTOMSPLINE_KNOT_LINEAR) << id;
    }
  }
  // 300820 is scaled to 0..1 with 0.01 steps, unlike the 0..100 ranges of the other four curves;
  // the two size curves use 0.1 where the flat curves use 1.
  ExpectRange(311220, {0, 100, 1, 0, 100, 0.1});
  ExpectRange(311320, {0, 100, 1, 0, 100, 0.1});
  ExpectRange(305200, {0, 100, 1, 0, 100, 1});
  ExpectRange(305400, {0, 100, 1, 0, 100, 1});
  ExpectRange(300820, {0, 1, 0.01, 0, 1, 0.01});
}

// With a strings file that holds only entry 10007, the curve built by the container's init help
// falls back to a range of its own, different from the range the full resources give in the test
// above.
TEST_F(SweepSettingsTest, MissingRangeStringsFallBack) {
  // The built resources are copied first and only the strings are then replaced, so just the range
  // strings go missing.
  folder_.CopyBuiltRes();
  folder_.WriteStrings("10007 Sweep Along Path\n");
  ASSERT_TRUE(folder_.Activate());
  BaseContainer fresh;
  SuperSweep_EXPeriment::SuperSweep_EXPeriment_InitContainer_help(&fresh, 0);
  SplineData* curve = container_curve(&fresh, 305200);
  // Asserted non-null before GetRange, since a curve that failed to be created would otherwise be
  // dereferenced.
  ASSERT_NE(curve, nullptr);
  Real r[6] = {};
  ASSERT_TRUE(curve->GetRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]));
  const Real fallback[6] = {0, 100, 0, 0, 100, 0.01};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(r[k], fallback[k]) << k;
}

// A new object carries a phong tag with the angle limit off and an 80° angle, stored in radians
// (about 1.396).
TEST_F(SweepSettingsTest, NewObjectIsSmoothShaded) {
  const BaseTag* phong = op_->GetTag(HOST_TAG_PHONG);
  ASSERT_NE(phong, nullptr);
  // Reading with TRUE as the default makes a missing entry fail this check instead of passing it.
  EXPECT_FALSE(phong->GetDataInstance()->GetBool(PHONGTAG_PHONG_ANGLELIMIT, TRUE));
  EXPECT_DOUBLE_EQ(phong->GetDataInstance()->GetReal(PHONGTAG_PHONG_ANGLE, 0.0), 80.0 * std::numbers::pi / 180.0);
}

// Values differing from the defaults are stored on purpose: the reading ignores them and still
// yields 9, 307020 and 307110; range_a_to_mode even reads 307110 when 307120 is stored.
TEST_F(SweepSettingsTest, FixedParametersKeepTheirValuesWhateverIsStored) {
  bc().SetLong(300130, 0);
  bc().SetLong(307000, 307040);
  bc().SetLong(307100, 307130);
  bc().SetLong(307200, 307120);
  sweep().SuperSweep_EXPeriment_process_user_settings(op_);
  const Tvari_long& on = sweep().parms.evaluation_switch;
  EXPECT_EQ(on.own, 9);
  EXPECT_EQ(on.value, 9);
  EXPECT_EQ(sweep().parms.cycle_307000, 307020);
  EXPECT_EQ(sweep().parms.range_a_from_mode, 307110);
  EXPECT_EQ(sweep().parms.range_a_to_mode, 307110);
}

// After reading, own, tag and value of each record all equal the stored value, and lambda is 0;
// the size curve record holds the container's own curve pointer twice, with a mix of 0.
TEST_F(SweepSettingsTest, ReadingLeavesEveryRecordOnTheContainersValue) {
  bc().SetLong(306250, 5);
  bc().SetReal(310200, 42.0);
  sweep().SuperSweep_EXPeriment_process_user_settings(op_);
  const Tvari_long& to = sweep().parms.range_a_to;
  EXPECT_EQ(to.own, 5);
  EXPECT_EQ(to.tag, 5);
  EXPECT_EQ(to.lambda, 0.0);
  EXPECT_EQ(to.value, 5);
  const Tvari_real& size = sweep().parms.size_a;
  EXPECT_EQ(size.own, 42.0);
  EXPECT_EQ(size.tag, 42.0);
  EXPECT_EQ(size.value, 42.0);
  const T_two_UserSpline& curve = sweep().parms.size_a_curve;
  EXPECT_EQ(curve.first, Curve(311220));
  EXPECT_EQ(curve.second, curve.first);
  EXPECT_EQ(curve.mix, 0.0);
}

// The density table has 99 entries, indices 0 to 98; a flat curve makes entry k equal k/98, so
// entry 49 is 0.5.
TEST_F(SweepSettingsTest, FlatDensityCurveGivesAnEvenTable) {
  sweep().SuperSweep_EXPeriment_process_user_settings_after_T_two(op_);
  for (int k = 0; k <= 98; ++k) EXPECT_NEAR(sweep().density_table[k], k / 98.0, 1e-12) << k;
}

// The 7.0 written at entry 40 is a marker: it survives only if building the table is skipped
// entirely once the density curve is gone, and the record is then left with a null curve.
TEST_F(SweepSettingsTest, WithoutADensityCurveTheTableStaysAsItIs) {
  bc().RemoveData(305200);
  sweep().density_table[40] = 7.0;
  sweep().SuperSweep_EXPeriment_process_user_settings_after_T_two(op_);
  EXPECT_EQ(sweep().density_table[40], 7.0);
  EXPECT_EQ(sweep().parms.density_curve.first, nullptr);
}

}  // namespace
