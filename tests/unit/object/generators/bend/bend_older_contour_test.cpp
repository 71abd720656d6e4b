// The bend object's older evaluation: smoke tests of its straight line, its
// tilt towards +Z or +Y, its diagnostic record and its bound of 90 tags.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "unit/object/generators/bend/bend_fixture.h"

namespace {

using bend_test::Bender;
using bend_test::BendFixture;

constexpr LONG kDiagnostics = 19104886;

class BendOlderContourTest : public BendFixture {
 protected:
  std::vector<LVector> OlderPoints() {
    SplineObject* s = bend().do_GetContour_ohje_1(op_, nullptr, 0.0, nullptr);
    EXPECT_NE(s, nullptr);
    std::vector<LVector> points = spline_test::PointsOf(s);
    if (s) {
      EXPECT_EQ(s->GetInterpolationType(), SPLINETYPE_CUBIC);
    }
    SplineObject::Free(s);
    return points;
  }
};

TEST_F(BendOlderContourTest, WithoutTagsAStraightLineOf123Points) {
  const std::vector<LVector> points = OlderPoints();
  ASSERT_EQ(points.size(), 123u);
  EXPECT_EQ(points[0], LVector(0, 0, 0));
  EXPECT_NEAR(points[61].x, 500, 1e-9);
  EXPECT_EQ(points[122], LVector(1000, 0, 0));
}

TEST_F(BendOlderContourTest, WithoutTwistTheLineTiltsTowardsPlusZ) {
  Select(AddBender({.u = 0.5, .r2 = 100, .a2 = 0.5, .on = false}));  // collected whether on or off
  const std::vector<LVector> points = OlderPoints();
  ASSERT_EQ(points.size(), 2773u);
  EXPECT_EQ(points[1000].z, 0.0);
  EXPECT_GT(points[2772].z, 100);
  EXPECT_NEAR(points[2772].y, 0, 1e-9);
  const BaseContainer diagnostics = bc().GetContainer(kDiagnostics);
  EXPECT_EQ(diagnostics.GetId(), kDiagnostics);
  EXPECT_EQ(diagnostics.GetLong(10), 1386);
  EXPECT_EQ(diagnostics.GetVector(20), points[1386]);
  EXPECT_NEAR(Len(diagnostics.GetVector(40)), 1.0, 1e-12);
}

TEST_F(BendOlderContourTest, TwistOfAQuarterTiltsTowardsPlusY) {
  AddBender({.u = 0.5, .r2 = 100, .a2 = 0.5, .alpha = std::numbers::pi / 2});
  const std::vector<LVector> points = OlderPoints();
  ASSERT_EQ(points.size(), 2773u);
  EXPECT_GT(points[2772].y, 100);
  EXPECT_NEAR(points[2772].z, 0, 1e-9);
  EXPECT_EQ(bc().GetDataPointer(kDiagnostics), nullptr);  // nothing selected: nothing stored
}

// Tags beyond 90 are left out: the 91st, the only one that bends, has no effect.
TEST_F(BendOlderContourTest, TagsBeyondNinetyAreLeftOut) {
  for (int k = 0; k < 90; ++k) AddBender({.u = k / 90.0, .r2 = 100, .a2 = 0});
  Select(AddBender({.u = 0.5, .r2 = 100, .a2 = 0.5}));
  const std::vector<LVector> points = OlderPoints();
  ASSERT_EQ(points.size(), 2773u);
  for (const LVector& p : points) {
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 0.0);
  }
  EXPECT_EQ(bc().GetDataPointer(kDiagnostics), nullptr);
}

}  // namespace
