#include "object/generators/shared/gravitation_goal.h"

namespace {

constexpr Real kNoGoal = 9.000000202358129e18;
constexpr Real kDirectionScale = 100.0;
constexpr Real kTraceDir1Length = 100.0;
constexpr Real kTraceDir2Length = 120.0;

// (v, v, -v), without a negative zero.
LVector Mirrored(Real v) { return {v, v, v == 0.0 ? 0.0 : -v}; }

// The distance of `target` from the line through `origin` along `along`.
Real DistanceFromLine(const LVector& target, const LVector& origin, const LVector& along) {
  const LVector w = target - origin;
  const Real along_squared = along * along;
  if (along_squared == 0.0) return w.GetLength();
  return (w - along * ((along * w) / along_squared)).GetLength();
}

void Record(Tcheck_goal_trace* trace, const LVector& point, const LVector& dir1, const LVector& dir2) {
  if (!trace || trace->index < 0 || trace->index >= trace->capacity) return;
  const LONG i = trace->index;
  if (trace->keep_point && trace->points) trace->points[i] = point;
  if (trace->keep_dir1 && trace->dir1_points) trace->dir1_points[i] = point + dir1 * kTraceDir1Length;
  if (trace->keep_dir2 && trace->dir2_points) trace->dir2_points[i] = point + dir2 * kTraceDir2Length;
}

// First: how far the goal lies off the plane of both directions, relative to
// its distance from the line along dir2 (0 when either is 0). Second: the
// sine-like lean of the goal out of the plane. Third: how far ahead along dir1.
LVector TowardsPoint(const LVector& point, const LVector& dir1, const LVector& dir2, const LVector& goal) {
  const LVector n = !(dir1 % dir2);
  const LVector w = goal - point;
  const Real distance = DistanceFromLine(goal, point, dir2);
  const Real first = (n == LVector() || distance == 0.0) ? 0.0 : (n * w) / distance;
  return {first, n * !w, !dir1 * !w};
}

LVector PlaneAndAhead(const LVector& point, const LVector& dir1, const LVector& dir2, const LVector& goal) {
  const LVector n = !(dir1 % dir2);
  const LVector toward_goal = !(goal - point);
  const Real lean = n * toward_goal;
  return {lean, lean, !dir1 * toward_goal};
}

}  // namespace

LVector Tcheck_goal::check_goal_a(LVector& point, LVector& dir1, LVector& dir2, void* trace) {
  LVector values(kNoGoal, kNoGoal, 0.0);
  switch (goal_mode) {
    case GOAL_DIR1_X:
      values = Mirrored(kDirectionScale * dir1.x);
      break;
    case GOAL_DIR1_Y:
      values = Mirrored(kDirectionScale * dir1.y);
      break;
    case GOAL_DIR1_Z:
      values = Mirrored(kDirectionScale * dir1.z);
      break;
    case GOAL_TOWARDS_POINT:
    case GOAL_TOWARDS_POINT_B:
      if (!goal_data) break;
      values = TowardsPoint(point, dir1, dir2, goal_data->point);
      Record(static_cast<Tcheck_goal_trace*>(trace), point, dir1, dir2);
      break;
    case GOAL_ALONG_DIRECTION_A:
    case GOAL_ALONG_DIRECTION_B:
    case GOAL_ALONG_DIRECTION_C:
      if (!goal_data) break;
      values = LVector(1, 1, 1) * (dir1 * goal_data->direction);
      break;
    case GOAL_PLANE_AND_AHEAD:
      if (!goal_data) break;
      values = PlaneAndAhead(point, dir1, dir2, goal_data->point);
      break;
    default:
      break;
  }
  last_result = values;
  return values;
}
