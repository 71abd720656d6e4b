// The formula language of user curves and the curves it shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "hostctl/custom_data.h"
#include "hostctl/registry.h"
#include "hostctl/spline.h"
#include "hostsdk/hostsdk.h"
#include "support/param_name.h"
#include "user_formula.h"

namespace {

// value is the expected result, or nullopt when the formula must be refused.
struct FormulaCase {
  const char* name;
  const char* formula;
  Real x;
  std::optional<Real> value;
};

class UserFormulaTest : public ::testing::TestWithParam<FormulaCase> {};

// Both must agree on refusal. Accepted values must match within 1e-12.
TEST_P(UserFormulaTest, EvaluatesOrRefuses) {
  const FormulaCase& tc = GetParam();
  const std::optional<Real> value = hostimpl::EvaluateUserFormula(tc.formula, tc.x);
  ASSERT_EQ(value.has_value(), tc.value.has_value());
  if (value) {
    EXPECT_NEAR(*value, *tc.value, 1e-12);
  }
}

constexpr Real kPi = std::numbers::pi;

// At x = 1/12 the sine's argument is pi/3 + pi/2, and sin(a + pi/2) = cos(a), hence 0.5 +
// 0.5cos(pi/3). Blanks around tokens and the whole text are allowed. Division by zero is refused
// rather than giving infinity. An unknown function name is refused, and so is a function without
// parentheses.
INSTANTIATE_TEST_SUITE_P(
    Formulas, UserFormulaTest,
    ::testing::Values(
        FormulaCase{"ProductBeforeSum", "1 + 2 * 3", 0, 7.0},
        FormulaCase{"LeftToRight", "8 / 2 / 2 - 1 - 1", 0, 0.0},
        FormulaCase{"Parentheses", "(1 + 2) * 3", 0, 9.0},
        FormulaCase{"UnarySigns", "-x * -2 + +1", 0.25, 1.5},
        FormulaCase{"DecimalForms", "0.5 + .25 + 2.", 0, 2.75},
        FormulaCase{"SineWave", " 0.5 + 0.5 * sin(x*4 *pi + 0.5*pi) ", 1.0 / 12, 0.5 + 0.5 * std::cos(kPi / 3)},
        FormulaCase{"CosineOfPi", "cos(pi)", 0, -1.0},
        FormulaCase{"Variable", "x", 0.3, 0.3},
        FormulaCase{"UnknownWord", "tan(x)", 0, std::nullopt},
        FormulaCase{"MissingOperand", "1 +", 0, std::nullopt},
        FormulaCase{"OpenParenthesis", "(1 + 2", 0, std::nullopt},
        FormulaCase{"FunctionWithoutParentheses", "sin x", 0, std::nullopt},
        FormulaCase{"TrailingText", "1 2", 0, std::nullopt},
        FormulaCase{"LonePoint", ".", 0, std::nullopt},
        FormulaCase{"Empty", "", 0, std::nullopt},
        FormulaCase{"DivisionByZero", "1 / x", 0, std::nullopt}),
    ParamName());

// Nesting is bounded so that no text can run the parser off its stack.
TEST(UserFormulaNestingTest, ModestNestingParsesDeepNestingIsRefused) {
  // nested(d) wraps x in d pairs of parentheses. A depth of 20 parses, but 100000 is refused. A
  // run of 100000 unary minus signs, which also nest, is refused as well.
  const auto nested = [](int depth) { return std::string(depth, '(') + "x" + std::string(depth, ')'); };
  EXPECT_EQ(hostimpl::EvaluateUserFormula(nested(20), 0.5), 0.5);
  EXPECT_EQ(hostimpl::EvaluateUserFormula(nested(100000), 0.5), std::nullopt);
  EXPECT_EQ(hostimpl::EvaluateUserFormula(std::string(100000, '-') + "x", 0.5), std::nullopt);
}

// A user curve reshaped by a formula; the curve is set up through the host's
// spline-control library, as a module's entry glue reaches it.
class MakeUserSplineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_ = reinterpret_cast<SplineControlLibrary*>(
        CheckLib(LIBRARY_SPLINECONTROL, static_cast<LONG>(offsetof(SplineControlLibrary, SetType)), nullptr));
    ASSERT_NE(lib_, nullptr);
    curve_ = SplineData::Alloc();
    ASSERT_NE(curve_, nullptr);
  }
  void TearDown() override { SplineData::Free(curve_); }

  hostctl::RegistryGuard registry_guard_;
  hostctl::SplineGuard spline_guard_;
  SplineControlLibrary* lib_ = nullptr;
  SplineData* curve_ = nullptr;
};

// With this range the knots span x 10 to 30 and y 0 to 200, and the formula works in fractions of
// it. Knot k sits at fraction k/12, so x = 10 + 20k/12. Its y is 200 times sin(4pi k/12 + pi/2)
// scaled to 0..1, which is 200(0.5 + 0.5cos(k pi/3)).
TEST_F(MakeUserSplineTest, KnotsStepEvenlyOverTheRangeWithTheFormulaInFractionsOfIt) {
  const Real range[6] = {10, 30, 1, 0, 200, 1};
  ASSERT_TRUE(lib_->SetRange(curve_, range));
  ASSERT_TRUE(curve_->MakeUserSpline(" 0.5 + 0.5 * sin(x*4 *pi + 0.5*pi) ", 13));
  ASSERT_EQ(curve_->GetKnotCount(), 13);
  for (LONG k = 0; k < 13; ++k) {
    EXPECT_NEAR(curve_->GetKnot(k)->vPos.x, 10 + 20 * (k / 12.0), 1e-12) << k;
    EXPECT_NEAR(curve_->GetKnot(k)->vPos.y, 200 * (0.5 + 0.5 * std::cos(k * kPi / 3)), 1e-9) << k;
  }
  // A quarter along the range the wave is at its bottom.
  EXPECT_NEAR(lib_->GetPoint(curve_, 15).y, 0.0, 1e-9);
}

// Knots inserted beforehand are all dropped. With the default range, formula x and 2 knots give
// (0,0) and (1,1).
TEST_F(MakeUserSplineTest, ReplacesEveryKnot) {
  lib_->InsertKnot(curve_, 0.3, 0.3, 0);
  lib_->InsertKnot(curve_, 0.7, 0.9, 0);
  ASSERT_TRUE(curve_->MakeUserSpline("x", 2));
  ASSERT_EQ(curve_->GetKnotCount(), 2);
  EXPECT_EQ(curve_->GetKnot(0)->vPos, LVector(0, 0, 0));
  EXPECT_EQ(curve_->GetKnot(1)->vPos, LVector(1, 1, 0));
}

// Refused here: an unknown word, a value that is not finite at some knot (3 knots put x = 0.5 in
// the middle), and a count of 1. Comparing against the clone shows none of these changed the
// curve.
TEST_F(MakeUserSplineTest, ARefusedFormulaOrCountChangesNothing) {
  lib_->InsertKnot(curve_, 0.3, 0.3, 0);
  const std::unique_ptr<GeCustomData> before = curve_->Clone();
  EXPECT_FALSE(curve_->MakeUserSpline("0.5 + sinus(x)", 13));
  EXPECT_FALSE(curve_->MakeUserSpline("1 / (x - 0.5)", 3));  // infinite at the middle knot
  EXPECT_FALSE(curve_->MakeUserSpline("x", 1));
  EXPECT_TRUE(curve_->Equals(*before));
}

// The curve, the copy held in the container's GeData, and the clone make three live copies.
// Leaving the block destroys both copies, and freeing the curve brings the count back to start.
TEST(CustomDataCountTest, CountsEveryLiveCopyWhereverItIsHeld) {
  const std::int64_t start = hostctl::LiveCustomData();
  SplineData* curve = SplineData::Alloc();
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(hostctl::LiveCustomData(), start + 1);
  {
    BaseContainer bc;
    bc.SetData(1, GeData(*curve));
    const std::unique_ptr<GeCustomData> clone = curve->Clone();
    EXPECT_EQ(hostctl::LiveCustomData(), start + 3);
  }
  SplineData::Free(curve);
  EXPECT_EQ(hostctl::LiveCustomData(), start);
}

}  // namespace
