// One pairing of the concatenation generator: the base segment cut to the
// extent, and a copy of each segment of the other input placed at the joint,
// turned onto the base's tangent and twisted about it.
#include <cmath>
#include <numbers>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/math/susi0_geometry.h"
#include "object/generators/concat/gravitation_contourcall.h"
#include "object/generators/shared/gravitation_goal.h"
#include "object/generators/concat/addspli.h"
#include "object/generators/concat/addspli_pieces.h"
#include "object/generators/concat/addspli_twist.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/sampling/gravitation_rail.h"

namespace {

constexpr LONG point_local = 1;
constexpr LONG point_world = 2;
constexpr LONG tangent_local = 0x00;
constexpr LONG tangent_world_unit = 0x10;
constexpr Real goal_distance = 100.0;
constexpr Real quarter_turn = std::numbers::pi / 2;

// The frame with axes u, v, w and origin `at`, u and v perpendicular to w.
LMatrix frame_around(const LVector& w, const LVector& at) {
  LVector u, v;
  build_rectangular_system(w, &u, &v);
  return LMatrix(at, u, v, w);
}

// Turns the copy by the twist about Z after one of the fixed rotations, or
// after bringing its start direction onto Z (the tangent frame).
LMatrix orientation_for(LONG variant, Real twist, const LVector& start_direction) {
  const LMatrix turn = MatrixRotZ(-twist);
  switch (variant) {
    case concat_orient_rot_y_quarter:
      return !(MatrixRotY(quarter_turn) * turn);
    case concat_orient_rot_y_three_quarters:
      return !(MatrixRotY(3 * quarter_turn) * turn);
    case concat_orient_rot_x_three_quarters:
      return !(MatrixRotX(3 * quarter_turn) * turn);
    case concat_orient_rot_x_quarter:
      return !(MatrixRotX(quarter_turn) * turn);
    case concat_orient_rot_z:
      return !turn;
    case concat_orient_rot_z_quarter:
      return !(MatrixRotZ(quarter_turn) * turn);
    default:
      // A unit start direction keeps the copy at its size.
      return turn * !frame_around(!start_direction, LVector());
  }
}

// What the goal function needs besides the generator.
struct Tgoal_call {
  AddSpli_EXPeriment* generator = nullptr;
  Tcheck_goal* goal = nullptr;
};

Real goal_value(Real angle, void* context) {
  auto* call = static_cast<Tgoal_call*>(context);
  call->generator->ConcatSpline_GetContour_helper_compute_goal_III(angle, *call->goal, nullptr);
  return call->goal->last_result.y;
}

// The goal test's mode for a goal mode, 0 for none.
LONG goal_test_mode(LONG goal_mode) {
  switch (goal_mode) {
    case concat_goal_dir_y:
      return GOAL_DIR1_Y;
    case concat_goal_dir_z:
      return GOAL_DIR1_Z;
    case concat_goal_dir_x:
      return GOAL_DIR1_X;
    case concat_goal_point:
      return GOAL_TOWARDS_POINT;
    case concat_goal_x_axis:
      return GOAL_ALONG_DIRECTION_A;
    case concat_goal_y_axis:
      return GOAL_ALONG_DIRECTION_B;
    case concat_goal_z_axis:
      return GOAL_ALONG_DIRECTION_C;
    case concat_goal_rail:
      return GOAL_TOWARDS_POINT_B;
    default:
      return 0;
  }
}

// The goal point or direction a goal mode aims at, from the goal object or,
// for the rail mode, from the rail step at the joint.
void fill_goal_data(Tcheck_goal_data& data, LONG goal_mode, HContour_II_help1& help, LVector joint,
                    LVector along, Real j, LONG step_type) {
  const BaseObject* target = help.goal;
  const LMatrix placed = target ? target->GetMg() : LMatrix();
  switch (goal_mode) {
    case concat_goal_point:
      data.point = target ? placed.off : LVector(0, goal_distance, 0);
      break;
    case concat_goal_x_axis:
      data.direction = placed.v1;
      break;
    case concat_goal_y_axis:
      data.direction = placed.v2;
      break;
    case concat_goal_z_axis:
      data.direction = placed.v3;
      break;
    case concat_goal_rail: {
      data.point = LVector();
      if (!help.rail || !help.rail->get_spline() || !help.path_rail) break;
      Trail_result step;
      help.path_rail->neu_call_path_rail_handling1(help.pair[0], *help.rail, joint, along, j, step_type, step);
      data.point = joint + step.toward_rail * goal_distance;
      break;
    }
    default:
      break;
  }
}

// Fills a piece of `count` points from `point_at(i)`, as the piece keeps
// them; FALSE when there is no piece to fill.
template <typename PointAt>
bool fill_piece(LVector* piece, LONG count, PointAt point_at) {
  if (!piece) return false;
  for (LONG i = 0; i < count; ++i) piece[i] = as_kept(point_at(i));
  return true;
}

}  // namespace

void AddSpli_EXPeriment::ConcatSpline_GetContour_helper_get_rotation_III(LONG) {
  LVector start_direction;
  other_segment.InfoEvalSplineTangentDirectionUTN(0.0, &start_direction, tangent_local);
  orientation_matrix = orientation_for(orientation, twist, start_direction);
  const Real j = joint_parameter();
  LVector along;
  if (!base_segment.InfoEvalSplineTangentDirectionUTN(j, &along, tangent_world_unit)) along = fallback_direction;
  joint_frame = frame_around(along, base_segment.InfoEvalSplinePointUTN(j, point_world));
}

void AddSpli_EXPeriment::ConcatSpline_GetContour_helper_compute_goal_III(Real angle, Tcheck_goal& goal, void*) {
  twist = angle;
  ConcatSpline_GetContour_helper_get_rotation_III(99);
  const LMatrix placed = joint_frame * orientation_matrix * join_matrix;
  LVector point = placed * LVector();
  LVector first_direction, second_direction;
  if (join_mode == concat_join_by_start) {
    LVector start_tangent, side, unused;
    other_segment.InfoEvalSplineTangentDirectionUTN(0.0, &start_tangent, tangent_local);
    build_rectangular_system(start_tangent, &side, &unused);
    point = placed * other_segment.InfoEvalSplinePointUTN(0.0, point_local);
    second_direction = placed.TransformVector(start_tangent);
    first_direction = placed.TransformVector(side);
  }
  goal.check_goal_a(point, first_direction, second_direction, nullptr);
}

Bool AddSpli_EXPeriment::ConcatSpline_GetContour_III_B(BaseObject* op, BaseThread*, HContour_II_help1* help) {
  if (!op || !help || !help->pair || !help->base_piece || !help->other_segments || !help->pieces) return FALSE;
  TSplineObjectHandler& base = help->pair[0];
  const bool has_rail = help->rail && help->rail->get_spline() && help->path_rail;
  if (has_rail) help->path_rail->neu_call_path_rail_handling0(base, *help->rail, RAIL_MODE_KEEP_TABLE);

  // A spline without points has no segment to attach to or to copy.
  if (base.GetPointCount() <= 0 || help->pair[1].GetPointCount() <= 0) return FALSE;
  Tsegment_piece& others = *help->other_segments;
  const LONG count = piece_point_count();
  if (others.count() == 0 || count < 1) return FALSE;
  base_segment = *help->base_piece;

  const Real j = joint_parameter();
  const LMatrix to_generator = !op->GetMg();
  Tcheck_goal_data goal_data;
  Tcheck_goal goal;
  goal.goal_mode = goal_test_mode(goal_mode);
  goal.goal_data = &goal_data;
  Tconcat_piece_store& pieces = *help->pieces;
  const LONG start = pieces.count();
  for (LONG k = 0; k < others.count(); ++k) {
    TSplineObjectHandler* other = others.load(k);
    if (!other) {
      pieces.truncate(start);
      return FALSE;
    }
    other_segment = *other;
    join_matrix = join_mode == concat_join_by_start
                      ? MatrixMove(-other_segment.InfoEvalSplinePointUTN(0.0, point_local))
                      : LMatrix();
    const LVector joint = base_segment.InfoEvalSplinePointUTN(j, point_world);
    LVector along;
    base_segment.InfoEvalSplineTangentDirectionUTN(j, &along, tangent_world_unit);
    fill_goal_data(goal_data, goal_mode, *help, joint, along, j, rail_step_type);
    twist = 0.0;
    if (goal.goal_mode != 0) {
      Tgoal_call call{this, &goal};
      twist = concat_twist_search(&goal_value, &call).angle;
    }
    twist += twist_offset.value;
    ConcatSpline_GetContour_helper_get_rotation_III(99);

    bool filled = true;
    if (k == 0) {
      const Real e = extent_parameter();
      filled = fill_piece(pieces.add_piece(), count, [&](LONG i) {
        return to_generator * base_segment.InfoEvalSplinePointUTN(base_sample_parameter(i, count, e), point_world);
      });
    }
    const LMatrix placed = to_generator * joint_frame * orientation_matrix * join_matrix;
    filled = filled && fill_piece(pieces.add_piece(), count, [&](LONG i) {
      return placed * other_segment.InfoEvalSplinePointUTN(static_cast<Real>(i) / static_cast<Real>(count),
                                                           point_local);
    });
    if (!filled) {
      pieces.truncate(start);
      return FALSE;
    }
  }
  return TRUE;
}
