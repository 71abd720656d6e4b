// Earlier states of the helix evaluation, kept beside the live road
// (Hel_X_segments.cpp and Hel_X_rail.cpp) for whoever wants to hold an earlier
// winding against the live one: they may be called on a helix object, whose
// own output always comes from the live road. They share its sample record
// and, where they can, its steps.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/math/susi0_angles.h"
#include "my_standards/math/susi0_geometry.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/helix/Hel_X_path.h"
#include "object/splines/sampling/gravitation_frametransport.h"

namespace {

// Answers of the older drivers, which their callers never read.
constexpr LONG older_answer_done = 88;
constexpr LONG zero_rail_done = 100;
constexpr LONG zero_rail_skipped = 77;
constexpr LONG older_spline_check = 256;
// Steps of the older tangent checks.
constexpr Real older_tolerance = 5e-6;
constexpr Real turning_angle_step = 2.33e-5;
constexpr Real older_probe_step = 0.025;
constexpr Real older_chord_scale = 0.999;
constexpr Real older_axis_length = 66;
constexpr Real older_first_axis_length = 100;

bool near_zero(const LVector& v) {
  return std::fabs(v.x) <= older_tolerance && std::fabs(v.y) <= older_tolerance && std::fabs(v.z) <= older_tolerance;
}

// The earlier classification of a pair of tangents: 1, 2 or 3 when the
// current, the previous or both have no length; 4 parallel in the same
// sense, 8 in opposite senses; 0 otherwise.
LONG classify_tangents(const LVector& previous, const LVector& current) {
  const bool no_current = near_zero(current);
  const bool no_previous = near_zero(previous);
  if (no_current || no_previous) return no_current && no_previous ? 3 : (no_current ? 1 : 2);
  if (!near_zero(previous % current)) return 0;
  return previous * current > 0 ? 4 : 8;
}

// The first axis of the earlier start frame: the first fixed axis not
// parallel to the tangent, made perpendicular to it, without a phase.
LVector earlier_start_axis(const LVector& tangent) {
  const LVector candidates[] = {LVector(1, 0, 0), LVector(0, 1, 0), LVector(0, 0, 1)};
  for (const LVector& k : candidates) {
    const LVector q = tangent % k;
    if (!near_zero(q)) return !(q % tangent);
  }
  return LVector(0, 0, 0);
}

}  // namespace

SplineObject* Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  Hel_X_EXPeriment_process_user_settings(op);
  apply_sound_variation(op);
  // This road never let the sound tag vary the count.
  point_count.current = point_count.base;
  Hel_X_EXPeriment_process_user_settings_after_T_two();
  BaseObject* path = find_down(op, 1);
  Thelix_path_pieces pieces;
  if (!path || !split_helix_path(op, path, pieces) || !pieces.piece(0)) {
    return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  }
  SplineObject* result = build_segment(op, path, pieces, 0);
  handle_inputs(op, path, nullptr);
  return result;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall(BaseObject* op, BaseDocument* doc, Real lod,
                                                              BaseThread* bt, H_HXE_gcscall_parm& parm) {
  Hel_X_EXPeriment_GetContour_singlecall_step0_C(op, doc, lod, bt, parm);
  Hel_X_EXPeriment_GetContour_singlecall_step1_C_var2(op, doc, lod, bt, parm);
  Hel_X_EXPeriment_GetContour_singlecall_step2_C(op, doc, lod, bt, parm);
  return older_answer_done;
}

LONG Hel_X_EXPeriment::construct_zero_rail(LONG mode, BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                           H_HXE_gcscall_parm& parm) {
  if (mode != 1) return zero_rail_skipped;
  Hel_X_EXPeriment_GetContour_singlecall_step0_C(op, doc, lod, bt, parm);
  Hel_X_EXPeriment_GetContour_singlecall_step1_C_var2(op, doc, lod, bt, parm);
  return zero_rail_done;
}

SplineObject* Hel_X_EXPeriment::Hel_X_EXPeriment_create_spliobj(LONG count, LONG, LONG kind, LONG check) {
  const bool known = kind == caller_key_helix_spline_first || kind == caller_key_helix_spline_second ||
                     kind == caller_key_helix_spline_third;
  if (!known || check != older_spline_check) return nullptr;
  return SplineObject::Alloc(count, SPLINETYPE_LINEAR);
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step0(BaseObject* op, BaseDocument* doc, Real lod,
                                                                    BaseThread* bt, H_HXE_gcscall_parm& parm) {
  Hel_X_EXPeriment_GetContour_singlecall_step0_C(op, doc, lod, bt, parm);
  // The earlier step also looked a little further along; nothing used it.
  for (LONG i = 0; parm.node && i < parm.count; ++i) {
    parm.node->handle.InfoEvalSplinePointUTN(parm.percent.data[i] + older_probe_step, 1);
  }
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step0_B(BaseObject* op, BaseDocument* doc, Real lod,
                                                                      BaseThread* bt, H_HXE_gcscall_parm& parm) {
  Hel_X_EXPeriment_GetContour_singlecall_step0_C(op, doc, lod, bt, parm);
  for (LONG i = 0; i + 1 < parm.count; ++i) {
    Real turn = std::acos(std::clamp(parm.tangent.data[i] * parm.tangent.data[i + 1], -1.0, 1.0));
    quantisieren_LR(turn, turning_angle_step);
    parm.spare.data[i] = turn;
  }
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step1(BaseObject*, BaseDocument*, Real, BaseThread*,
                                                                    H_HXE_gcscall_parm& parm) {
  LVector axis;
  for (LONG i = 0; i < parm.count; ++i) {
    const LVector current = parm.tangent.data[i];
    const LONG code = i == 0 ? 0 : classify_tangents(parm.tangent.data[i - 1], current);
    if (i == 0) {
      axis = earlier_start_axis(current);
    } else if (code == 0) {
      axis = !(parm.tangent.data[i - 1] % current);
    } else if (code != 4) {
      axis = LVector(0, 0, 0);
    }
    parm.marks.data[i] = code;
    parm.out.data[i] = parm.points.data[i] + axis * older_axis_length;
  }
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step1_B(BaseObject*, BaseDocument*, Real, BaseThread*,
                                                                      H_HXE_gcscall_parm& parm) {
  for (LONG i = 0; i < parm.count; ++i) {
    // No turn into this sample: keep the previous sample's axes.
    if (i > 0 && parm.spare.data[i - 1] == 0) {
      parm.first_axis.data[i] = parm.first_axis.data[i - 1];
      parm.second_axis.data[i] = parm.second_axis.data[i - 1];
      parm.tangent.data[i] = parm.tangent.data[i - 1];
      continue;
    }
    H_dircomp_helper helper;
    helper.hdc_dir = parm.tangent.data[i];
    helper.hdc_get_system_1st_B(&parm.first_axis.data[i], &parm.second_axis.data[i], &parm.tangent.data[i]);
  }
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step1_B_var2(BaseObject*, BaseDocument*, Real,
                                                                           BaseThread*, H_HXE_gcscall_parm& parm) {
  transport_frames_along_path(parm.count, parm.tangent.data, parm.first_axis.data, parm.second_axis.data,
                              phase.current);
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step2_B(BaseObject*, BaseDocument*, Real, BaseThread*,
                                                                      H_HXE_gcscall_parm& parm) {
  for (LONG i = 0; i < parm.count; ++i) {
    parm.out.data[i] = parm.points.data[i] + parm.first_axis.data[i] * older_first_axis_length;
  }
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step2(BaseObject*, BaseDocument*, Real, BaseThread*,
                                                                    H_HXE_gcscall_parm&) {
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step3_B(BaseObject*, BaseDocument*, Real, BaseThread*,
                                                                      H_HXE_gcscall_parm&) {
  return older_answer_done;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_2_alt_zum_kucken(BaseObject*, BaseDocument*, Real,
                                                                               BaseThread*, H_HXE_gcscall_parm& parm) {
  if (!parm.node) return 0;
  TSplineObjectHandler& piece = parm.node->handle;
  for (LONG i = 0; i < parm.count; ++i) {
    const Real u = older_chord_scale * parm.percent.data[i];
    const LVector p = piece.InfoEvalSplinePointUTN(u, 1);
    const LVector chord = !(piece.InfoEvalSplinePointUTN(u + older_probe_step, 1) - p);
    // The rail point seen from a frame around the chord (none for no chord).
    LMatrix frame;
    if (chord.GetSquaredLength() != 0) {
      build_rectangular_system(chord, &frame.v1, &frame.v2);
      frame.v3 = chord;
    }
    const Real alpha = 2 * std::numbers::pi * phase.current + parm.angle.data[i];
    parm.out.data[i] = helix_point_towards(p, frame * parm.rail.data[i] - p, chord, parm.radius.data[i], alpha);
  }
  return 0;
}

Bool Hel_X_EXPeriment::Hel_X_EXPeriment_Message(GeListNode* node, LONG type, void* data) {
  return Message(node, type, data);
}

void Hel_X_EXPeriment::Hel_X_EXPeriment_process_user_settings_() {}
