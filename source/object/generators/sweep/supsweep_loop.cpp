// The sweep's placement loop: one placement record per placement parameter,
// with its point on the path, its frame and its offset onto the cross-section.
#include <cmath>
#include <new>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/math/susi0_angles.h"
#include "my_standards/math/susi0_random.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/shared/pseudo_objects.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "object/generators/sweep/supsweep_runtime.h"
#include "object/generators/sweep/supsweep_shapes.h"
#include "object/splines/sampling/gravitation_frames.h"
#include "object/splines/sampling/gravitation_rail.h"

namespace {

using Truntime = SuperSweep_EXPeriment::Truntime_daten;

// Tangents closer than this to the z axis in x and y take the y axis as up.
constexpr Real upright_tangent = 0.000005;
constexpr LONG point_world = 2;
constexpr LONG tangent_world_unit = 0x10;

// Offset modes (310100): onto the cross-section; 2 also turns the frame to it.
enum : LONG { offset_onto_section = 1, offset_and_turn = 2 };

// The frame of a unit tangent: Z along it, Y across it in the xy plane (the y
// axis for an upright tangent), X completing them.
LMatrix path_frame(const LVector& t) {
  const bool upright = std::fabs(t.x) <= upright_tangent && std::fabs(t.y) <= upright_tangent;
  const LVector a = upright ? LVector(0, 1, 0) : LVector(-t.y, t.x, 0);
  LMatrix frame;
  frame.off = LVector(0, 0, 0);
  frame.v1 = !(t % a);
  frame.v2 = !a;
  frame.v3 = !t;
  return frame;
}

// frac(x) through the angle normalisation, as every phase of the sweep.
Real turn_fraction(Real x) { return normiere_winkel(winkel_2pi * x, nullptr) * winkel_inv_2pi; }

// 0.99 y + 0.01 of the curve at x; 1 without a curve.
Real curve_factor(T_two_UserSpline& curve, Real x, Bool mode) {
  if (!curve.first) return 1.0;
  return 0.99 * evaluate_SplineData(curve, x, mode ? 1 : 0).y + 0.01;
}

// The matrix that undoes the sweep's own: its inverse, the identity for a
// matrix that has none.
LMatrix undo_matrix(const LMatrix& mg) { return mg.Det() == 0.0 ? LMatrix() : !mg; }

class PlacementLoop {
 public:
  PlacementLoop(SuperSweep_EXPeriment& sweep, Truntime& rt, const LMatrix& mg)
      : parms_(sweep.parms), rt_(rt), undo_(undo_matrix(mg)) {
    undo_axes_ = undo_;
    undo_axes_.off = LVector(0, 0, 0);
  }
  ~PlacementLoop() { TPseudoBaseObject_deletelist(head_); }
  PlacementLoop(const PlacementLoop&) = delete;
  PlacementLoop& operator=(const PlacementLoop&) = delete;

  // The whole tree, or null when a record cannot be made (nothing is kept).
  TPseudoBaseObject* Run() {
    head_ = new_record(HOST_OBJECT_NULL);
    if (!head_) return nullptr;
    if (rt_.rail_object) rail_.neu_call_path_rail_handling0(rt_.path, rt_.rail, parms_.rail_mode);
    if (!run_passes()) return nullptr;
    TPseudoBaseObject* head = head_;
    head_ = nullptr;
    return head;
  }

 private:
  TPseudoBaseObject* new_record(LONG type) {
    auto* record = new (std::nothrow, __LINE__, __FILE__) TPseudoBaseObject;
    if (record) record->type = type;
    return record;
  }

  const Tsweep_placement_param& entry(LONG m) const { return rt_.params[m]; }
  bool is_end(LONG m) const { return m >= rt_.param_count || (entry(m).segment == -1 && entry(m).u < 0.0); }

  // Runs of equal segments, in array order. FALSE when a record cannot be made.
  bool run_passes() {
    LONG pass = 0;
    LONG i = 0;
    LONG last_run = 0;
    while (rt_.params) {
      ++pass;
      if (is_end(i)) {
        last_run = 0;
        break;
      }
      if (entry(i).segment == -1) {
        ++i;
        continue;
      }
      LONG looked = 0;
      const bool ended = run_segment(pass, i, looked);
      last_run = looked;
      if (failed_) return false;
      if (ended) break;
    }
    head_->pass = pass;
    head_->index = last_run;
    return true;
  }

  // One run of entries of segment k from entry i; i moves to the next run.
  // `looked` counts the entries looked at, the end marker included. TRUE when
  // the run met the end marker.
  bool run_segment(LONG pass, LONG& i, LONG& looked) {
    const LONG k = entry(i).segment;
    // Runs come in segment order: each loads the path's piece once.
    TSplineObjectHandler* segment = rt_.segments.load(k);
    if (!segment) {
      failed_ = true;
      return true;
    }
    LONG count = 0;
    for (LONG m = i;; ++m) {
      ++looked;
      if (is_end(m)) return true;
      const Tsweep_placement_param& p = entry(m);
      if (p.segment == -1) continue;
      if (p.segment != k) {
        i = m;
        return false;
      }
      if (!place(*segment, p.u, pass, looked, count)) return true;
      ++count;
    }
  }

  bool place(TSplineObjectHandler& h, Real u, LONG pass, LONG index, LONG count) {
    TPseudoBaseObject* record = new_record(HOST_OBJECT_INSTANCE);
    if (!record) {
      failed_ = true;
      return false;
    }
    (last_ ? last_->next : head_->down) = record;
    last_ = record;
    record->u = u;
    record->pass = pass;
    record->index = index;
    record->active = 1;
    LVector point = h.InfoEvalSplinePointUTN(u, point_world);
    LVector tangent(1, 0, 0);
    h.InfoEvalSplineTangentDirectionUTN(u, &tangent, tangent_world_unit);
    if (parms_.orientation == 1) record->frame = path_frame(tangent);
    Trail_result rail;
    if (rt_.rail_object) rail_.neu_call_path_rail_handling1(h, rt_.rail, point, tangent, u, parms_.rail_mode, rail);
    if (parms_.offset_mode == offset_onto_section || parms_.offset_mode == offset_and_turn) {
      LVector v1(0, 0, 0);
      LVector v2(0, 0, 0);
      section_axes(h, u, tangent, rail, v1, v2);
      point = point + section_offset(u, count, v1, v2);
      if (parms_.offset_mode == offset_and_turn) record->frame = axes_frame(v1, v2);
    }
    // The sweep's matrix applies to its output again: both the position and
    // the axes take its inverse, so a turned sweep shows its parts where an
    // unturned one does.
    record->frame = undo_axes_ * record->frame;
    record->position = undo_ * point;
    return true;
  }

  static LMatrix axes_frame(const LVector& v1, const LVector& v2) {
    LMatrix frame;
    frame.off = LVector(0, 0, 0);
    frame.v1 = v1;
    frame.v2 = v2;
    frame.v3 = v1 % v2;
    return frame;
  }

  // The rail's frame where the rail step found one this time; the path's own
  // normal and binormal otherwise (zero where it has none).
  void section_axes(TSplineObjectHandler& h, Real u, LVector tangent, const Trail_result& rail, LVector& v1,
                    LVector& v2) {
    if (rt_.rail_object && rail.valid) {
      v1 = rail.toward_rail;
      v2 = rail.side;
      return;
    }
    compute_spline_dreibein(&tangent, h, u, nullptr, &v1, &v2, DREIBEIN_FROM_TANGENT_TURN);
  }

  // The point on the cross-section's outline: sizes varied by two draws and
  // the two size curves, the angle by a third; the fourth is drawn for every
  // placement too. A radius the shapes cannot give, or a size of 0 on either
  // axis, leaves the placement on its path point.
  LVector section_offset(Real u, LONG count, const LVector& v1, const LVector& v2) {
    const Real t = rt_.document_time;
    const Real f1 = curve_factor(parms_.size_a_curve,
                                 turn_fraction(u + parms_.size_a_phase_offset.value + t * parms_.size_a_phase_rate.value),
                                 parms_.size_a_curve_mode);
    const Real f2 = curve_factor(parms_.size_b_curve,
                                 turn_fraction(u + parms_.size_b_phase_offset.value + t * parms_.size_b_phase_rate.value),
                                 parms_.size_b_curve_mode);
    rt_.part_random.mr_salt = count;
    Real r[4];
    for (Real& draw : r) draw = interpretieren_von_T_makerandom(rt_.part_random, 0.0, 1.0);
    const Real s1 = parms_.size_a.value * (1 + 2 * parms_.size_a_variation.value * (0.5 - r[0])) * f1;
    const Real s2 = parms_.size_b.value * (1 + 2 * parms_.size_b_variation.value * (0.5 - r[1])) * f2;
    const Real theta = (1 - r[2]) * parms_.angle_start.value + r[2] * parms_.angle_range.value;
    if (s1 == 0.0 || s2 == 0.0) return LVector(0, 0, 0);
    const Real blend = parms_.ellipse_to_rectangle.value;
    Real rho = (1 - blend) * compute_ellipsen_pkt_von_winkel(s1, s2, theta, nullptr, 0) +
               blend * compute_rechteck_pkt_von_winkel(s1, s2, theta, nullptr, 0);
    if (!(rho > 0.0) || !std::isfinite(rho)) return LVector(0, 0, 0);
    const Real phi = theta + parms_.turn.value;
    return v1 * (rho * std::cos(phi)) + v2 * (rho * std::sin(phi));
  }

  Tsweep_parameters& parms_;
  Truntime& rt_;
  LMatrix undo_;
  LMatrix undo_axes_;
  Tpath_rail_handler rail_;
  TPseudoBaseObject* head_ = nullptr;
  TPseudoBaseObject* last_ = nullptr;
  bool failed_ = false;
};

}  // namespace

TPseudoBaseObject* SuperSweep_EXPeriment::schleifen_durchlauf_instances_II(BaseObject* op, HierarchyHelp*, LONG) {
  if (!op || !runtime_daten) return nullptr;
  PlacementLoop loop(*this, *runtime_daten, op->GetMg());
  return loop.Run();
}
