// User curves on older and newer hosts, with and without the spline-control
// library: the version-aware curve functions, blends, the chord remapping and
// the integrand callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "object/framework/gravitation_usercurve.h"
#include "hostctl/spline.h"
#include "unit/object/module/module_state_guard.h"

namespace {

constexpr LONG kOlderHost = 12999;
constexpr LONG kNewerHost = 13000;

// The fixture makes a fresh host OS table for each test and frees, in TearDown, every curve that
// Curve made; the module and spline guards are members, so they live exactly as long as each test.
class UserCurveTest : public ::testing::Test {
 protected:
  // The table is set again for every test because KnotCurveOfTheHostIsPassedThrough sets t_HostOS
  // to null.
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  void OnHost(LONG version) { hostctl::SetApiVersion(version); }

  // A curve set up the way the generators set up their defaults: the range
  // (where the host has one), the two corner knots and linear interpolation.
  SplineData* Curve(Real y0, Real y1, const Real* range = nullptr) {
    // Each test may make at most eight curves, the size of owned_.
    SplineData* curve = SplineData::Alloc();
    owned_[count_++] = curve;
    // The first three values belong to x and the last three to y, minimum and maximum first, as
    // the range {0, 100, 1, -1, 1, 0.1} putting the corner knots at (0, -1) and (100, 1) shows.
    const Real unit[6] = {0, 1, 0.01, 0, 1, 0.01};
    const Real* r = range ? range : unit;
    curve->SetRange(r[0], r[1], r[2], r[3], r[4], r[5]);
    // The knots are given in unit coordinates; on a newer host they land on the range's corners.
    curve->InsertKnot(0, y0, 0);
    curve->InsertKnot(1, y1, 0);
    curve->MakeLinearSpline_tinkered0(-1);
    return curve;
  }

  void TearDown() override {
    // Curves are freed in the order they were made, after the test body and before the guards are
    // destroyed.
    for (int k = 0; k < count_; ++k) SplineData::Free(owned_[k]);
  }

  ModuleStateGuard module_guard_;
  hostctl::SplineGuard spline_guard_;
  SplineData* owned_[8] = {};
  int count_ = 0;
};

class UserCurveVersionTest : public UserCurveTest, public ::testing::WithParamInterface<LONG> {};

TEST_P(UserCurveVersionTest, DefaultCurveReadsTheDiagonal) {
  OnHost(GetParam());
  SplineData* curve = Curve(0, 1);
  for (Real x : {0.0, 0.1, 0.25, 0.5, 0.77, 1.0}) EXPECT_EQ(curve->GetPoint(x).y, x);
}

TEST_P(UserCurveVersionTest, DiagonalInAWideRangeStillReadsInUnitCoordinates) {
  OnHost(GetParam());
  const Real range[6] = {0, 100, 1, -1, 1, 0.1};
  SplineData* curve = Curve(0, 1, range);
  // NEAR rather than EQ, because on a newer host the point goes into the range 0..100 by -1..1 and
  // back, and the round trip may round.
  for (Real x : {0.0, 0.25, 0.5, 1.0}) EXPECT_NEAR(curve->GetPoint(x).y, x, 1e-12);
}

// A later host version is listed too; test names become api12999, api13000 and api14025.
INSTANTIATE_TEST_SUITE_P(Hosts, UserCurveVersionTest, ::testing::Values(kOlderHost, kNewerHost, 14025),
                         [](const auto& tc) { return "api" + std::to_string(tc.param); });

TEST_F(UserCurveTest, NewerHostMapsUnitCoordinatesIntoTheRange) {
  OnHost(kNewerHost);
  const Real range[6] = {0, 100, 1, -1, 1, 0.1};
  SplineData* curve = Curve(0, 1, range);
  // The corner knots landed on the range's corners.
  EXPECT_EQ(curve->GetKnot(0)->vPos, LVector(0, -1, 0));
  EXPECT_EQ(curve->GetKnot(1)->vPos, LVector(100, 1, 0));
  // The unit point (0.5, 0.5) maps to (50, 0) and gets index 1, between the two corners.
  EXPECT_EQ(curve->InsertKnot(0.5, 0.5, 0), 1);
  EXPECT_EQ(curve->GetKnot(1)->vPos, LVector(50, 0, 0));
  // Asked at x 25, where the curve holds -0.5: answered in unit y, curve x.
  const LVector p = curve->GetPoint(0.25);
  EXPECT_DOUBLE_EQ(p.x, 25.0);
  EXPECT_DOUBLE_EQ(p.y, 0.25);
  EXPECT_EQ(p.z, 0.0);
}

TEST_F(UserCurveTest, OlderHostPassesEverythingThrough) {
  OnHost(kOlderHost);
  SplineData* curve = Curve(0, 1);
  // On an older host SetRange refuses, and GetRange writes nothing, so xmax keeps its -7.
  EXPECT_EQ(curve->SetRange(0, 100, 1, -1, 1, 0.1), FALSE);
  Real xmax = -7;
  EXPECT_EQ(curve->GetRange(nullptr, &xmax, nullptr, nullptr, nullptr, nullptr), FALSE);
  EXPECT_EQ(xmax, -7);
  // The knot keeps the given position and flag value 3, and GetPoint answers the raw point.
  EXPECT_EQ(curve->InsertKnot(0.5, 0.25, 3), 1);
  EXPECT_EQ(curve->GetKnot(1)->vPos, LVector(0.5, 0.25, 0));
  EXPECT_EQ(curve->GetKnot(1)->lFlagsSettings, 3);
  EXPECT_EQ(curve->GetPoint(0.5), LVector(0.5, 0.25, 0));
}

TEST_F(UserCurveTest, KnotPositionsFromUnitCoordinates) {
  const Real range[6] = {10, 20, 1, 0, 4, 1};
  OnHost(kNewerHost);
  SplineData* curve = Curve(0, 1, range);
  CustomSplineKnot knot;
  // On a newer host x 0.5 of 10..20 gives 15 and y 0.25 of 0..4 gives 1, and z is dropped to 0; on
  // an older host the vector is copied as given, with z 9.
  curve->SplineData_patch_set_CustomSplineKnot_vPos_01(knot, LVector(0.5, 0.25, 9));
  EXPECT_EQ(knot.vPos, LVector(15, 1, 0));
  OnHost(kOlderHost);
  curve->SplineData_patch_set_CustomSplineKnot_vPos_01(knot, LVector(0.5, 0.25, 9));
  EXPECT_EQ(knot.vPos, LVector(0.5, 0.25, 9));
}

TEST_F(UserCurveTest, NewerFunctionsExistOnlyOnNewerHosts) {
  OnHost(kNewerHost);
  SplineData* curve = Curve(0, 1);
  // The wrapper acts on the knots of the curve it was given.
  SplineData_13016 newer(curve);
  EXPECT_EQ(newer.SetType(CUSTOMSPLINE_KNOT_SMOOTH, 0), TRUE);
  EXPECT_EQ(curve->GetKnot(0)->interpolation, CUSTOMSPLINE_KNOT_SMOOTH);
  EXPECT_EQ(newer.MakeLinearSplineLinear(0), TRUE);
  EXPECT_EQ(curve->GetKnot(0)->interpolation, CUSTOMSPLINE_KNOT_LINEAR);
  // An interpolation type of 99 is refused.
  EXPECT_EQ(newer.SetType(99, 0), FALSE);
  OnHost(kOlderHost);
  // On an older host the wrapper's calls answer 0 without acting, while the older
  // MakeLinearSpline_tinkered0 still succeeds.
  EXPECT_EQ(newer.SetType(CUSTOMSPLINE_KNOT_SMOOTH, 0), 0);
  EXPECT_EQ(newer.MakeLinearSplineLinear(-1), 0);
  EXPECT_EQ(curve->MakeLinearSpline_tinkered0(-1), TRUE);
}

class MissingLibraryTest : public UserCurveTest, public ::testing::WithParamInterface<LONG> {};

TEST_P(MissingLibraryTest, EveryCurveFunctionAnswersQuietly) {
  OnHost(GetParam());
  SplineData* curve = Curve(0, 1);
  // The library is switched off only after the curve is built, so every call below meets an
  // existing curve: -1 for the index, the zero vector, FALSE or 0, and 1.0 from both B callbacks;
  // the knot count stays at 2.
  hostctl::SetSplineControlLibraryInstalled(false);
  EXPECT_EQ(curve->InsertKnot(0.5, 0.5, 0), -1);
  EXPECT_EQ(curve->GetPoint(0.5), LVector());
  EXPECT_EQ(curve->MakeLinearSpline(-1), FALSE);
  EXPECT_EQ(curve->MakeLinearSpline_tinkered0(-1), 0);
  EXPECT_EQ(curve->SetRange(0, 1, 0.01, 0, 1, 0.01), FALSE);
  EXPECT_EQ(SplineData_13016(curve).SetType(CUSTOMSPLINE_KNOT_LINEAR, 0), 0);
  T_two_UserSpline both{curve, curve, 0};
  EXPECT_EQ(evaluate_user_curve_B_mit_T_two_UserSpline_clip_0_1(0.5, &both), 1.0);
  // B reads 1 - y, so the zero vector of the missing library gives 1.
  EXPECT_EQ(evaluate_user_curve_B(0.5, &curve), 1.0);
  EXPECT_EQ(curve->GetKnotCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Hosts, MissingLibraryTest, ::testing::Values(kOlderHost, kNewerHost),
                         [](const auto& tc) { return "api" + std::to_string(tc.param); });

TEST_F(UserCurveTest, BlendsReadTheFirstCurveAloneWhenBothAreOne) {
  SplineData* low = Curve(0.2, 0.2);
  SplineData* high = Curve(0.6, 0.6);
  // With the same curve twice, any mix reads 0.2; with two curves, mix 0 gives the first, 1 gives
  // the second, and 0.25 gives 0.2 + 0.25 * (0.6 - 0.2) = 0.3, which B turns into 0.7.
  T_two_UserSpline same{low, low, 0.9};
  EXPECT_DOUBLE_EQ(evaluate_SplineData(same, 0.3, 0).y, 0.2);
  T_two_UserSpline mixed{low, high, 0};
  EXPECT_DOUBLE_EQ(evaluate_SplineData(mixed, 0.3, 0).y, 0.2);
  mixed.mix = 1;
  EXPECT_DOUBLE_EQ(evaluate_SplineData(mixed, 0.3, 0).y, 0.6);
  mixed.mix = 0.25;
  EXPECT_DOUBLE_EQ(evaluate_SplineData(mixed, 0.3, 0).y, 0.3);
  EXPECT_DOUBLE_EQ(evaluate_user_curve_B_mit_T_two_UserSpline(0.3, &mixed), 0.7);
  // A missing second curve reads as the first.
  T_two_UserSpline half{low, nullptr, 0.5};
  EXPECT_DOUBLE_EQ(evaluate_SplineData(half, 0.3, 0).y, 0.2);
}

TEST_F(UserCurveTest, ChordRemapSendsAStraightCurveToTheMeanOfItsEnds) {
  SplineData* curve = Curve(0.2, 0.6);
  for (Real x : {0.0, 0.2, 0.5, 0.9, 1.0}) {
    // With the last argument 1, every x reads (0.2 + 0.6) / 2 = 0.4; with 0 the straight curve
    // itself, 0.2 + 0.4x.
    EXPECT_NEAR(evaluate_SplineData(curve, x, 1).y, 0.4, 1e-7) << x;
    EXPECT_NEAR(evaluate_SplineData(curve, x, 0).y, 0.2 + 0.4 * x, 1e-15) << x;
  }
  EXPECT_DOUBLE_EQ(evaluate_SplineData(curve, 0.5, 1).x, 0.5);
}

TEST_F(UserCurveTest, ChordThroughZeroGivesZeroBelowIt) {
  SplineData* curve = Curve(0, 0);
  // Knots (0, 0), (0.5, -0.5) and (1, 0): the chord remap answers exactly 0 at the dip and a
  // finite value between.
  curve->InsertKnot(0.5, -0.5, 0);
  curve->MakeLinearSpline_tinkered0(-1);
  const Real y = evaluate_SplineData(curve, 0.5, 1).y;
  EXPECT_EQ(y, 0.0);
  EXPECT_TRUE(std::isfinite(evaluate_SplineData(curve, 0.25, 1).y));
}

TEST_F(UserCurveTest, FlatRangeReadsZeroInsteadOfDividingByIt) {
  OnHost(kNewerHost);
  // y minimum and maximum are both 0.5, so the span in y is zero.
  const Real flat[6] = {0, 1, 0.01, 0.5, 0.5, 0.01};
  SplineData* curve = Curve(0, 1, flat);
  EXPECT_EQ(curve->GetPoint(0.3).y, 0.0);
}

TEST_F(UserCurveTest, CallbacksClampOrNotAsAsked) {
  // A flat curve at 1.3, above the unit range: the clip variant turns 1 - 1.3 into 0, the
  // unclipped ones give -0.3, and A gives y itself.
  SplineData* curve = Curve(1.3, 1.3);
  T_two_UserSpline both{curve, curve, 0};
  EXPECT_DOUBLE_EQ(evaluate_user_curve_B_mit_T_two_UserSpline_clip_0_1(0.4, &both), 0.0);
  EXPECT_NEAR(evaluate_user_curve_B_mit_T_two_UserSpline(0.4, &both), -0.3, 1e-15);
  EXPECT_DOUBLE_EQ(evaluate_user_curve_A(0.4, &curve), 1.3);
  EXPECT_NEAR(evaluate_user_curve_B(0.4, &curve), -0.3, 1e-15);
}

TEST_F(UserCurveTest, MissingCurveGivesTheZeroVector) {
  // A default pair holds no curves; B and both pair callbacks answer 1, A answers 0, and B accepts
  // a null pointer as well as a pointer to null.
  T_two_UserSpline none;
  EXPECT_EQ(evaluate_SplineData(none, 0.5, 1), LVector());
  EXPECT_EQ(evaluate_SplineData(static_cast<SplineData*>(nullptr), 0.5, 0), LVector());
  SplineData* missing = nullptr;
  EXPECT_EQ(evaluate_user_curve_B(0.5, &missing), 1.0);
  EXPECT_EQ(evaluate_user_curve_B(0.5, nullptr), 1.0);
  EXPECT_EQ(evaluate_user_curve_A(0.5, &missing), 0.0);
  EXPECT_EQ(evaluate_user_curve_B_mit_T_two_UserSpline(0.5, &none), 1.0);
  EXPECT_EQ(evaluate_user_curve_B_mit_T_two_UserSpline_clip_0_1(0.5, &none), 1.0);
}

TEST_F(UserCurveTest, CurvesTravelInContainers) {
  SplineData* curve = Curve(0.1, 0.9);
  BaseContainer bc;
  // The curve is stored as CUSTOMDATATYPE_SPLINE, and the stored copy Equals the original and
  // reads 0.5 at the middle of its 0.1 to 0.9 diagonal.
  bc.SetData(7, GeData(*curve));
  EXPECT_EQ(bc.GetType(7), CUSTOMDATATYPE_SPLINE);
  const auto* stored = static_cast<const SplineData*>(bc.GetDataPointer(7)->GetCustomData(CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->Equals(*curve));
  EXPECT_DOUBLE_EQ(stored->GetPoint(0.5).y, 0.5);
}

TEST_F(UserCurveTest, KnotCurveOfTheHostIsPassedThrough) {
  Real knots[] = {0, 0.5, 2};
  // Here the value comes from the knot table: 0.5 at 0.5 and the last entry, 2, at 1, whatever the
  // label and last argument; without a host table it answers 0.
  EXPECT_EQ(callCalcSpline(0.5, knots, 3, "label", 4), 0.5);
  EXPECT_EQ(callCalcSpline(1, knots, 3, String(), 0), 2);
  t_HostOS = nullptr;
  EXPECT_EQ(callCalcSpline(1, knots, 3, String(), 0), 0);
}

}  // namespace
