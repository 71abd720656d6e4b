// Matrices on spline points, line objects, blends of two splines and spline
// type numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "object/splines/ops/gravitation_splinetransform.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"

namespace {

using spline_test::MakeSpline;
using spline_test::PointsOf;

class SplineTransformTest : public SplineOpsTest {};

// matmul_splinepnts turns and moves the points but only turns the tangents: (1,0,0) turned a
// quarter about Z is (0,1,0), then moved by 5 in z to (0,1,5), while the tangent (1,0,0) becomes
// (0,1,0) without the move; the object matrix stays the identity.
TEST_F(SplineTransformTest, MatricesCarryPointsAndTangents) {
  SplineObject* spline = MakeSpline({{1, 0, 0}, {0, 2, 0}}, SPLINETYPE_BEZIER);
  spline->GetTangentW()[0] = {{0, 0, 0}, {1, 0, 0}};
  LMatrix turn = MatrixMove({0, 0, 5}) * MatrixRotZ(std::numbers::pi / 2);
  matmul_splinepnts(spline, turn);
  EXPECT_NEAR((spline->GetPointR()[0] - LVector(0, 1, 5)).GetLength(), 0.0, 1e-12);
  EXPECT_NEAR((spline->GetPointR()[1] - LVector(-2, 0, 5)).GetLength(), 0.0, 1e-12);
  EXPECT_NEAR((spline->GetTangentR()[0].vr - LVector(0, 1, 0)).GetLength(), 0.0, 1e-12) << "turned, not moved";
  EXPECT_EQ(spline->GetMl(), LMatrix()) << "the object stays where it is";

  LMatrix twice = MatrixScale({2, 2, 2});
  PointObject* as_points = spline;
  // With a first argument of 1 the call leaves the point at x = -2; with 0 the doubling applies,
  // so -2 becomes -4 and the tangent's y goes from 1 to 2.
  Matrix_times_PointObject(1, twice, as_points);
  EXPECT_NEAR(spline->GetPointR()[1].x, -2.0, 1e-12);
  Matrix_times_PointObject(0, twice, as_points);
  EXPECT_NEAR(spline->GetPointR()[1].x, -4.0, 1e-12);
  EXPECT_NEAR(spline->GetTangentR()[0].vr.y, 2.0, 1e-12);
  SplineObject::Free(spline);

  // A polygon object goes through the same call: (1,1,1) doubled is (2,2,2).
  PolygonObject* poly = PolygonObject::Alloc(1, 0);
  poly->GetPointW()[0] = LVector(1, 1, 1);
  Matrix_times_PointObject(0, twice, poly);
  EXPECT_EQ(poly->GetPointR()[0], LVector(2, 2, 2));
  PolygonObject::Free(poly);

  // The move by (1,1,1) takes in[1] = (0,1,0) to (1,2,1); the next two calls, with count 0 and
  // with the flag set to 1, must leave that value untouched.
  LVector in[2] = {{1, 0, 0}, {0, 1, 0}}, out[2];
  LMatrix move = MatrixMove({1, 1, 1});
  apply_matrix_on_pnts(out, in, move, 2, 0);
  EXPECT_EQ(out[1], LVector(1, 2, 1));
  apply_matrix_on_pnts(out, in, move, 0, 0);
  apply_matrix_on_pnts(out, in, twice, 2, 1);
  EXPECT_EQ(out[1], LVector(1, 2, 1)) << "a count below 1 or a set flag writes nothing";
}

TEST_F(SplineTransformTest, LineObjectsAskForTheirPointsAndRestoreTheSettings) {
  SplineObject* spline = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  BaseContainer* bc = spline->GetDataInstance();
  // Interpolation none and no SPLINEOBJECT_SUB entry are set before the snapshot, so each call
  // below is checked to give the container back exactly as it found it.
  bc->SetLong(SPLINEOBJECT_INTERPOLATION, SPLINEOBJECT_INTERPOLATION_NONE);
  bc->RemoveData(SPLINEOBJECT_SUB);
  const BaseContainer before = *bc;
  // Modes 0 and 1 produce no line object and no error flag.
  for (LONG mode : {0, 1}) {
    Hcreate_LineObjectA_parms parms;
    parms.mode = mode;
    EXPECT_EQ(create_LineObjectA(spline, parms), nullptr);
    EXPECT_EQ(parms.error_flag, 0);
  }
  for (LONG mode : {LINE_OBJECT_MODE_A, LINE_OBJECT_MODE_B}) {
    Hcreate_LineObjectA_parms parms;
    parms.mode = mode;
    // Four points between 0 and 10 split the line into five steps of 2, so there are six points
    // and the second sits at (2,0,0).
    parms.intermediate_points = 4;
    LineObject* line = create_LineObjectA(spline, parms);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPointCount(), 6) << "four between the two points";
    EXPECT_EQ(line->GetPointR()[1], LVector(2, 0, 0));
    EXPECT_EQ(parms.error_flag, 0);
    LineObject::Free(line);
    EXPECT_TRUE(*bc == before);
  }
  Hcreate_LineObjectA_parms parms;
  parms.mode = LINE_OBJECT_MODE_A;
  // When the first scene allocation fails, the call returns null with error flag 1 and
  // LINE_OBJECT_ERROR, and still restores the settings.
  hostctl::FailSceneAllocationNumber(1);
  EXPECT_EQ(create_LineObjectA(spline, parms), nullptr);
  EXPECT_EQ(parms.error_flag, 1);
  EXPECT_EQ(parms.error_code, LINE_OBJECT_ERROR);
  EXPECT_TRUE(*bc == before);
  SplineObject::Free(spline);
}

// The blend has as many points as the shorter spline, six; point 5 lies halfway between (5,0,0)
// and (5,4,0), which is (5,2,0), and type 0 gives a linear spline.
TEST_F(SplineTransformTest, BlendUsesThePointsBothSplinesHave) {
  std::vector<LVector> ten, six;
  for (int k = 0; k < 10; ++k) ten.push_back({Real(k), 0, 0});
  for (int k = 0; k < 6; ++k) six.push_back({Real(k), 4, 0});
  SplineObject* a = MakeSpline(ten);
  SplineObject* b = MakeSpline(six);
  SplineObject* mid = spline_morph(a, b, 0.5, 0, 0);
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->GetPointCount(), 6);
  EXPECT_EQ(mid->GetPointR()[5], LVector(5, 2, 0));
  EXPECT_EQ(mid->GetInterpolationType(), SPLINETYPE_LINEAR);
  SplineObject::Free(mid);

  // b placed elsewhere: its points are taken into a's space first.
  a->SetMl(MatrixMove({100, 0, 0}));
  // The two placements differ by (0,0,10), so b's point 2, (2,4,0), lands at (2,4,10) in a's
  // space, and at weight 1.0 the blend takes b's point exactly; type number 7 gives Bezier.
  b->SetMl(MatrixMove({100, 0, 10}));
  SplineObject* end = spline_morph(a, b, 1.0, 0, 7);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->GetPointR()[2], LVector(2, 4, 10));
  EXPECT_EQ(end->GetMg(), a->GetMg());
  EXPECT_EQ(end->GetInterpolationType(), SPLINETYPE_BEZIER);
  SplineObject::Free(end);
  // A missing second spline, or a failed spline allocation, makes the blend return null.
  EXPECT_EQ(spline_morph(a, nullptr, 0.5, 0, 0), nullptr);
  hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, 1);
  EXPECT_EQ(spline_morph(a, b, 0.5, 0, 0), nullptr);
  SplineObject::Free(a);
  SplineObject::Free(b);
}

// Numbers 0 to 3 map straight to types, and any other number gives Bezier; the reverse maps Akima
// to 2 and an out-of-range type 9 to 4.
TEST_F(SplineTransformTest, TypeNumbersAboveThreeAndBelowZeroMeanBezier) {
  for (LONG v : {0, 1, 2, 3}) EXPECT_EQ(Long_to_SPLINETYPE(v), static_cast<SPLINETYPE>(v));
  for (LONG v : {4, 7, -1}) EXPECT_EQ(Long_to_SPLINETYPE(v), SPLINETYPE_BEZIER);
  EXPECT_EQ(SPLINETYPE_to_Long(SPLINETYPE_AKIMA), 2);
  EXPECT_EQ(SPLINETYPE_to_Long(static_cast<SPLINETYPE>(9)), 4);
}

}  // namespace
