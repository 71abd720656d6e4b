/*
 * Self-test of frame building along a spline handle. test picks a turn for the mode, evaluates the
 * tangent of a default handle and a point of its copy at the scaled position, and builds two axes
 * perpendicular to the turned tangent.
 */
#include "object/framework/gravitation_frametest.h"

#include "hostsdk/hs_matrix.h"

#include "my_standards/math/susi0_geometry.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

constexpr Real kQuarterTurn = 1.5707963267948966;
constexpr Real kThreeQuarterTurn = 3 * kQuarterTurn;
// The fixed turn about the following axis that every mode composes.
constexpr Real kStoredAngle = 0.5235987755982988;
constexpr Real kFrameTestParameterStep = 0.0001;

// The mode's turn, or false for a mode the test does not know.
bool FrameTestTurn(LONG mode, LMatrix& turn) {
  // Each mode pairs its main turn with a turn by kStoredAngle about the next axis in the cycle X
  // to Y, Y to Z, Z to X.
  switch (mode) {
    case FRAMETEST_X_QUARTER:
      turn = MatrixRotX(kQuarterTurn) * MatrixRotY(kStoredAngle);
      return true;
    case FRAMETEST_X_THREE_QUARTERS:
      turn = MatrixRotX(kThreeQuarterTurn) * MatrixRotY(kStoredAngle);
      return true;
    case FRAMETEST_Y_QUARTER:
      turn = MatrixRotY(kQuarterTurn) * MatrixRotZ(kStoredAngle);
      return true;
    case FRAMETEST_Y_THREE_QUARTERS:
      turn = MatrixRotY(kThreeQuarterTurn) * MatrixRotZ(kStoredAngle);
      return true;
    case FRAMETEST_Z_QUARTER:
      turn = MatrixRotZ(kQuarterTurn) * MatrixRotX(kStoredAngle);
      return true;
    case FRAMETEST_Z_THREE_QUARTERS:
      turn = MatrixRotZ(kThreeQuarterTurn) * MatrixRotX(kStoredAngle);
      return true;
    default:
      return false;
  }
}

}  // namespace

void test(LONG mode, LONG position) {
  LMatrix turn;
  // An unknown mode returns before any handle is made.
  if (!FrameTestTurn(mode, turn)) return;
  // The position counts steps of 0.0001, so position 2500 evaluates at t = 0.25.
  const Real t = position * kFrameTestParameterStep;
  TSplineObjectHandler path;
  TSplineObjectHandler copy = path;
  LVector tangent;
  (void)path.InfoEvalSplineTangentDirectionUTN(t, &tangent, 0x10);
  (void)copy.InfoEvalSplinePointUTN(t, 2);
  LVector a, b;
  build_rectangular_system(turn.TransformVector(tangent), &a, &b);
}
