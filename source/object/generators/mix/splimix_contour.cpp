// The mixing evaluation: the first two switched-on children resampled, segment
// by segment, to seven points each, mixed point by point and joined into one
// linear spline in the generator's coordinates.
#include <algorithm>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/framework/gravitation_callerkeys.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/mix/splimix_ids.h"
#include "object/splines/lists/gravitation_splinelist.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/sampling/gravitation_density.h"

namespace {

// A list of seven-point splines that the evaluation owns: their pool entries
// stand at the pool level, so the list's end frees them. Appending goes to
// the remembered tail, and reading walks on from the last node read, so a
// list of n segments costs n steps, not n squared.
struct Tmix_segments {
  Tmyobjlist head;
  Tmyobjlist* tail = &head;
  LONG count = 0;

  // A new seven-point linear spline at the end of the list, or null (nothing
  // left behind) when it cannot be made or listed.
  SplineObject* add() {
    SplineObject* spline = SplineObject::Alloc(mix_sample_count, SPLINETYPE_LINEAR);
    if (!spline) return nullptr;
    TSplineObjectHandler handle;
    handle.set_spline(spline, 0, 0);
    if (!handle.IsBound()) {
      SplineObject::Free(spline);
      return nullptr;
    }
    handle.set_owner(owner_level_pool, 0, 0);
    Tmyobjlist* node = tail->neu_append(count, owner_level_pool, handle, HOST_OBJECT_SPLINE, 0);
    if (!node) return nullptr;  // the handle's release frees the spline
    tail = node;
    ++count;
    return spline;
  }
};

// The spline nodes of a list in order, each read once.
class Tspline_cursor {
 public:
  explicit Tspline_cursor(Tmyobjlist& head) : next_(head.find_objnum(HOST_OBJECT_SPLINE, 0, 0)) {}
  // The next spline node, or null at the end.
  Tmyobjlist* take() {
    Tmyobjlist* node = next_;
    if (node) next_ = node->next ? node->next->find_objnum(HOST_OBJECT_SPLINE, 0, 0) : nullptr;
    return node;
  }

 private:
  Tmyobjlist* next_;
};

// One switched-on child bound to its real spline; the handle lets go of it
// (never frees it) when the input goes.
struct Tmix_input {
  BaseObject* object = nullptr;
  TSplineObjectHandler handle;
  Tmix_segments resampled;  // world coordinates
};

// Binds the input to the child's real spline. An instance chain that leads
// back to the generator is refused, for either child: following it would
// build the generator inside its own build.
Bool fetch_input(BaseObject* op, BaseObject* child, Tmix_input& input) {
  if (!child || !neu_do_check_and_get_realspline_plus_matrix(child, input.handle, op, FETCH_MODE_PLAIN,
                                                             ehelp_cg_real_spline)) {
    return FALSE;
  }
  input.object = child;
  return TRUE;
}

// Every segment of the input as seven world points evenly spaced along its
// length. FALSE when a spline cannot be made or the resampler fails: a failed
// segment would otherwise leave seven points at the origin in the output.
Bool resample_input(Tmix_input& input) {
  Tmyobjlist pieces;
  neu_splinelist_from_segments(input.handle, pieces, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr, nullptr, 0);
  pieces.set_all_owner(owner_level_pool, 0, 0);
  const LMatrix to_world = input.handle.GetMg();
  Tspline_cursor cursor(pieces);
  for (Tmyobjlist* piece = cursor.take(); piece; piece = cursor.take()) {
    SplineObject* samples = input.resampled.add();
    if (!samples) return FALSE;
    Tevalsplineparms parms;
    parms.flags = EVALSPLINE_M1_POINTER;
    parms.matrix1_pointer = &to_world;
    parms.n = mix_sample_count;
    parms.output = samples->GetPointW();
    parms.range_start = 0;
    parms.range_end = kEvalRangeWhole;
    if (parms.FillVectorArrayFromSpline(piece->handle) != EVALSPLINE_OK) return FALSE;
    samples->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, FALSE);
  }
  return TRUE;
}

LVector centre_of(const LVector* points) {
  LVector sum(0, 0, 0);
  for (LONG j = 0; j < mix_sample_count; ++j) sum += points[j];
  return sum / static_cast<Real>(mix_sample_count);
}

// Sets the generator's own build flag for the lifetime of the guard.
class Tbuild_flag {
 public:
  explicit Tbuild_flag(bool& flag) : flag_(flag) { flag_ = true; }
  ~Tbuild_flag() { flag_ = false; }
  Tbuild_flag(const Tbuild_flag&) = delete;
  Tbuild_flag& operator=(const Tbuild_flag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

Real MixSpline_EXPeriment::sample_weight(LONG j) {
  if (!curve_on || !curve.first) return mix.value;
  return evaluate_SplineData(curve, static_cast<Real>(j) / (mix_sample_count - 1), 0).y;
}

SplineObject* MixSpline_EXPeriment::MixSplineA_GetContour(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  if (!op || contour_running_) return nullptr;
  const Tbuild_flag running(contour_running_);
  MixSpline_EXPeriment_process_user_settings_(op);
  apply_sound_variation(op);

  // Declared before the lists that hold their pieces: the inputs let go of
  // their splines last.
  Tmix_input first;
  Tmix_input second;
  if (!fetch_input(op, find_down(op, 1), first)) return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  // A second child whose spline cannot be fetched counts as absent.
  const bool two_inputs = fetch_input(op, find_next(first.object, 1), second) != FALSE;
  if (!keep_dependences) {
    op->NewDependenceList();
    op->AddDependence(nullptr, first.object);
    if (two_inputs) op->AddDependence(nullptr, second.object);
    op->TouchDependenceList();
  }

  const LMatrix to_generator = !op->GetMg();
  if (!resample_input(first) || (two_inputs && !resample_input(second))) return nullptr;

  Real weight[mix_sample_count];
  for (LONG j = 0; j < mix_sample_count; ++j) weight[j] = sample_weight(j);

  // Two inputs pair their segments in order, the shorter list starting over
  // from its first segment; one input (or a second without segments) mixes
  // each segment with its own centre.
  const bool paired = two_inputs && second.resampled.count > 0;
  const LONG segments = paired ? std::max(first.resampled.count, second.resampled.count) : first.resampled.count;
  Tmix_segments mixed;
  Tspline_cursor from_first(first.resampled.head);
  Tspline_cursor from_second(second.resampled.head);
  for (LONG k = 0; k < segments; ++k) {
    Tmyobjlist* a = from_first.take();
    if (!a) {
      from_first = Tspline_cursor(first.resampled.head);
      a = from_first.take();
    }
    const LVector* pa = a->handle.GetPointR();
    const LVector* pb = nullptr;
    if (paired) {
      Tmyobjlist* b = from_second.take();
      if (!b) {
        from_second = Tspline_cursor(second.resampled.head);
        b = from_second.take();
      }
      pb = b->handle.GetPointR();
    }
    SplineObject* out = mixed.add();
    if (!out) return nullptr;
    out->SetMg(op->GetMg());
    LVector* points = out->GetPointW();
    const LVector centre = pb ? LVector(0, 0, 0) : centre_of(pa);
    for (LONG j = 0; j < mix_sample_count; ++j) {
      const LVector from = pb ? pa[j] : centre;
      const LVector to = pb ? pb[j] : pa[j];
      points[j] = to_generator * (from * (1 - weight[j]) + to * weight[j]);
    }
  }

  TSplineObjectHandler joined;
  if (!neu_segmentedspline_from_splinelist(joined, mixed.head, 0)) return nullptr;
  // The joined spline goes to the caller: its handle only lets go of it.
  joined.set_owner(owner_level_document, 0, 0);
  SplineObject* result = joined.get_spline();
  if (closure == mix_closure_closed) {
    adjust_closed_splines_first_versus_last_point_problem(result, caller_key_mix, nullptr);
  }
  if (reverse) reverse_spline_gebastel(result, 0, caller_key_mix, REVERSE_MODE);
  result->Message(MSG_UPDATE);
  result->SetDefaultCoeff();
  return result;
}
