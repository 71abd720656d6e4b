// Inverting the density law, and the tolerances of point arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "object/splines/sampling/gravitation_density.h"
#include "unit/object/module/module_state_guard.h"

namespace {

// A straight law, curve(x) = x, as the cases show: target 0.3 gives 0.3.
Real kLinear[] = {0.0, 0.5, 1.0};
// A rising, steepening law, used for inversion within a tolerance.
Real kCurved[] = {0.0, 0.02, 0.1, 0.3, 0.65, 1.0};
// Falls from 1 to 0, for the case where the target is treated as outside.
Real kFalling[] = {1.0, 0.5, 0.0};

Real Curve(Real* knots, LONG count, Real x) { return hostctl::OsTable()->Shader->CalcSpline(x, knots, count); }

using Solver = LONG (*)(Real*, LONG, Real, Real, Real, Real&);
// The combined solver in the shape of the other two; it has no result code.
LONG Combined(Real* knots, LONG count, Real lo, Real hi, Real target, Real& x) {
  // The answer comes back in x only; -1 is a dummy that is never compared, because the result
  // check skips Combined.
  solve_equ_density(knots, count, lo, hi, target, x);
  return -1;
}

// One inversion: find x in [lo, hi] with curve(x) = target.
struct SolverCase {
  std::string name;
  Real* knots;
  LONG count;
  Real lo;
  Real hi;
  Real target;
  Real answer;     // expected x
  LONG found;      // expected result code of the two single solvers
};

class DensitySolverTest : public ::testing::TestWithParam<SolverCase> {
 protected:
  // Installs the host table so the solvers see the test host through t_HostOS.
  void SetUp() override { t_HostOS = hostctl::OsTable(); }
  ModuleStateGuard guard_;
};

TEST_P(DensitySolverTest, EverySolverAnswersTheSame) {
  const SolverCase& tc = GetParam();
  for (Solver solver : {&solve_equ_densityC, &solve_equ_densityG, &Combined}) {
    // Preset to a value no case expects, so a solver that leaves x alone fails.
    Real x = -99.0;
    const LONG found = solver(tc.knots, tc.count, tc.lo, tc.hi, tc.target, x);
    if (solver != &Combined) {
      EXPECT_EQ(found, tc.found);
    }
    EXPECT_NEAR(x, tc.answer, 1e-7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DensitySolverTest,
    ::testing::Values(SolverCase{"AtTheLowEnd", kLinear, 3, 0.0, 1.0, 0.0, 0.0, 1},
                      SolverCase{"AtTheHighEnd", kLinear, 3, 0.0, 1.0, 1.0, 1.0, 1},
                      SolverCase{"Inside", kLinear, 3, 0.0, 1.0, 0.3, 0.3, 1},
                      SolverCase{"AtTheEndsOfAPartBracket", kLinear, 3, 0.2, 0.6, 0.6, 0.6, 1},
                      // A target beyond an end answers that end (not 0.447 of the way in).
                      SolverCase{"JustAboveTheHighEnd", kLinear, 3, 0.0, 1.0, 1.0 + 1e-12, 1.0, 0},
                      SolverCase{"FarAboveTheHighEnd", kLinear, 3, 0.0, 1.0, 5.0, 1.0, 0},
                      SolverCase{"BelowTheLowEnd", kLinear, 3, 0.0, 1.0, -0.5, 0.0, 0},
                      SolverCase{"AboveAPartBracket", kLinear, 3, 0.2, 0.6, 0.9, 0.6, 0},
                      SolverCase{"BelowAPartBracket", kLinear, 3, 0.2, 0.6, 0.1, 0.2, 0},
                      SolverCase{"FallingCurveLooksOutsideAndAnswersTheLowEnd", kFalling, 3, 0.0, 1.0, 0.5, 0.0, 0}),
    [](const ::testing::TestParamInfo<SolverCase>& tc) { return tc.param.name; });

TEST_F(DensitySolverTest, CurvedLawIsInvertedToTheBracketWidth) {
  for (Real target : {0.01, 0.05, 0.2, 0.5, 0.77, 0.99}) {
    for (Solver solver : {&solve_equ_densityC, &solve_equ_densityG, &Combined}) {
      Real x = -1.0;
      // The result code is ignored here; only where x lands matters.
      solver(kCurved, 6, 0.0, 1.0, target, x);
      // x must stay inside the bracket before its curve value is checked.
      ASSERT_GE(x, 0.0);
      ASSERT_LE(x, 1.0);
      // The curve's slope stays below 3, so an x within 1e-7 misses by < 3e-7.
      EXPECT_NEAR(Curve(kCurved, 6, x), target, 3e-7) << target;
    }
  }
}

// A host curve that counts its calls and can be made to answer anything.
struct CountingCurve {
  // Reset before each solver, so each count covers one solver only.
  static inline int calls = 0;
  static Real Evaluate(Real, const Real*, LONG) {
    ++calls;
    // NaN makes every comparison false, so no step ever settles and each solver runs to its
    // iteration limit.
    return std::numeric_limits<Real>::quiet_NaN();
  }
};

TEST_F(DensitySolverTest, SolversGiveUpAfterTheirIterationsWhenNothingSettles) {
  // A copy of the host table with only the shader replaced is put in t_HostOS and swapped back at
  // the end; EXPECTs do not abort, so the restore always runs.
  HostOSTable table = *hostctl::OsTable();
  HostShaderTable shader = {&CountingCurve::Evaluate};
  table.Shader = &shader;
  t_HostOS = &table;
  Real x = 0.0;
  CountingCurve::calls = 0;
  // solve_equ_densityC still answers 1, and the bounds accept between 3 + 101 and 3 + 2 * 101
  // curve calls.
  EXPECT_EQ(solve_equ_densityC(kLinear, 3, 0.0, 1.0, 0.5, x), 1);
  EXPECT_GE(CountingCurve::calls, 3 + 101);
  EXPECT_LE(CountingCurve::calls, 3 + 2 * 101);
  CountingCurve::calls = 0;
  EXPECT_EQ(solve_equ_densityG(kLinear, 3, 0.0, 1.0, 0.5, x), 1);
  // solve_equ_densityG must stay within 101 curve calls.
  EXPECT_LE(CountingCurve::calls, 101);
  t_HostOS = hostctl::OsTable();
}

// --- Tolerances ---

struct EpsCase {
  std::string name;
  std::vector<LVector> points;
  // EPS_FROM_EXTENT or EPS_FROM_SPAN; any other value leaves the outputs as they were.
  LONG mode;
  LVector eps;
};

class ToleranceTest : public ::testing::TestWithParam<EpsCase> {};

TEST_P(ToleranceTest, PerAxis) {
  const EpsCase& tc = GetParam();
  // Preset to -1 so the unknown-mode case can see that nothing was written.
  Real x = -1, y = -1, z = -1;
  compute_appropiate_eps(tc.points.data(), static_cast<LONG>(tc.points.size()), tc.mode, x, y, z);
  EXPECT_NEAR(x, tc.eps.x, 1e-12);
  EXPECT_NEAR(y, tc.eps.y, 1e-12);
  EXPECT_NEAR(z, tc.eps.z, 1e-12);
}

// Per axis, the extent is the largest magnitude (4, 3, 8), giving 0.1, 0.075 and 0.2, a fortieth
// of each. The span is max minus min (2, 2, 8), giving 0.005, 0.005 and 0.02.
const std::vector<LVector> kNegativeX = {{-4, 1, 0}, {-2, 3, 0}, {-3, 2, 8}};
// The span is 2 in x and 0 in y and z, giving 0.005, 0 and 0 although the points lie near -1000.
const std::vector<LVector> kFarNegativeX = {{-1002, 0, 0}, {-1000, 0, 0}};

// With no points, the extent mode gives 0 on each axis, while the span mode answers 2.5e305.
INSTANTIATE_TEST_SUITE_P(
    Modes, ToleranceTest,
    ::testing::Values(EpsCase{"ExtentIsTheLargestMagnitude", kNegativeX, EPS_FROM_EXTENT, {0.1, 0.075, 0.2}},
                      // The span covers the points only, however far from 0 they lie.
                      EpsCase{"SpanOfNegativePoints", kNegativeX, EPS_FROM_SPAN, {0.005, 0.005, 0.02}},
                      EpsCase{"SpanFarOnTheNegativeSide", kFarNegativeX, EPS_FROM_SPAN, {0.005, 0, 0}},
                      EpsCase{"ExtentWithoutPoints", {}, EPS_FROM_EXTENT, {0, 0, 0}},
                      EpsCase{"SpanWithoutPoints", {}, EPS_FROM_SPAN, {2.5e305, 2.5e305, 2.5e305}},
                      EpsCase{"UnknownModeWritesNothing", kNegativeX, 2, {-1, -1, -1}}),
    [](const ::testing::TestParamInfo<EpsCase>& tc) { return tc.param.name; });

}  // namespace
