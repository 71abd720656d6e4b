// The mixing evaluation: the first two switched-on children resampled, segment
// by segment, to seven points each, mixed point by point and joined into one
// linear spline in the generator's coordinates.
#include <algorithm>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/splines/ops/gravitation_callerkeys.h"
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
// length. FALSE when a segment cannot be split off, a spline cannot be made
// or the resampler fails: the output would otherwise lose a segment silently,
// or show seven points at the origin for it.
Bool resample_input(Tmix_input& input) {
  Tmyobjlist pieces;
  const LONG made =
      neu_splinelist_from_segments(input.handle, pieces, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr, nullptr, 0);
  pieces.set_all_owner(owner_level_pool, 0, 0);
  if (made < input.handle.GetSegmentCount(TRUE)) return FALSE;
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

// The next segment of a resampled list, starting over after its last.
const LVector* next_cyclic(Tspline_cursor& cursor, Tmix_segments& list) {
  Tmyobjlist* node = cursor.take();
  if (!node) {
    cursor = Tspline_cursor(list.head);
    node = cursor.take();
  }
  return node ? node->handle.GetPointR() : nullptr;
}

// The mixed segments, in the generator's coordinates (to_generator), one per
// segment of the longer input: with a second input each sample j is mixed
// from the first's towards the second's by weight[j], the shorter input
// starting over from its first segment; without one each sample is mixed
// from its segment's centre towards itself. FALSE when a spline cannot be
// made. The first input has at least one segment.
Bool mix_segments(const LMatrix& generator, const Real* weight, Tmix_input& first, Tmix_input* second,
                  Tmix_segments& mixed) {
  const LMatrix to_generator = !generator;
  const LONG count = second ? std::max(first.resampled.count, second->resampled.count) : first.resampled.count;
  Tspline_cursor from_first(first.resampled.head);
  Tspline_cursor from_second(second ? second->resampled.head : first.resampled.head);
  for (LONG k = 0; k < count; ++k) {
    const LVector* a = next_cyclic(from_first, first.resampled);
    const LVector* b = second ? next_cyclic(from_second, second->resampled) : nullptr;
    SplineObject* out = mixed.add();
    if (!a || !out) return FALSE;
    out->SetMg(generator);
    LVector* points = out->GetPointW();
    const LVector centre = b ? LVector(0, 0, 0) : centre_of(a);
    for (LONG j = 0; j < mix_sample_count; ++j) {
      const LVector from = b ? a[j] : centre;
      const LVector to = b ? b[j] : a[j];
      points[j] = to_generator * (from * (1 - weight[j]) + to * weight[j]);
    }
  }
  return TRUE;
}

// Makes op's dependence list the inputs it consumes.
void list_inputs(BaseObject* op, BaseObject* first, BaseObject* second) {
  op->NewDependenceList();
  op->AddDependence(nullptr, first);
  if (second) op->AddDependence(nullptr, second);
  op->TouchDependenceList();
}

}  // namespace

Real MixSpline_EXPeriment::sample_weight(LONG j) {
  if (!curve_on || !curve.first) return mix.value;
  return evaluate_SplineData(curve, static_cast<Real>(j) / (mix_sample_count - 1), 0).y;
}

SplineObject* MixSpline_EXPeriment::MixSplineA_GetContour(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  if (!op) return nullptr;
  const ContourScope scope(*this);
  if (!scope.entered()) return nullptr;
  MixSpline_EXPeriment_process_user_settings_(op);
  apply_sound_variation(op);

  // Declared before the lists that hold their pieces: the inputs let go of
  // their splines last.
  Tmix_input first;
  Tmix_input second;
  if (!fetch_input(op, find_down(op, 1), first)) return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  // A second child whose spline cannot be fetched counts as absent.
  const bool two_inputs = fetch_input(op, find_next(first.object, 1), second) != FALSE;
  if (!keep_dependences) list_inputs(op, first.object, two_inputs ? second.object : nullptr);

  if (!resample_input(first) || (two_inputs && !resample_input(second))) return nullptr;
  // A first child without segments leaves nothing to mix.
  if (first.resampled.count == 0) return nullptr;

  Real weight[mix_sample_count];
  for (LONG j = 0; j < mix_sample_count; ++j) weight[j] = sample_weight(j);
  // A second child without segments counts as absent too.
  Tmix_input* partner = two_inputs && second.resampled.count > 0 ? &second : nullptr;
  Tmix_segments mixed;
  if (!mix_segments(op->GetMg(), weight, first, partner, mixed)) return nullptr;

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
