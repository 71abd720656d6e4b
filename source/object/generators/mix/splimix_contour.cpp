// The mixing evaluation: the first two switched-on children resampled, segment
// by segment, to seven points each, mixed point by point and joined into one
// linear spline in the generator's coordinates. The host makes a fixed number
// of splines per evaluation, however many segments the inputs have: one piece
// per input that each segment passes through, and the output.
#include <algorithm>
#include <cstddef>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_autoarray.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/mix/splimix_ids.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/sampling/gravitation_density.h"

namespace {

// One switched-on child bound to its real spline; the handle lets go of it
// (never frees it) when the input goes.
struct Tmix_input {
  BaseObject* object = nullptr;
  TSplineObjectHandler handle;
  // mix_sample_count world points per segment, segment after segment.
  T_auto_bDelete_array<LVector> samples;
  LONG segments = 0;

  const LVector* segment(LONG k) const { return samples.data + static_cast<std::size_t>(k) * mix_sample_count; }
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
// length. The segments pass one after another through one piece spline, so
// the host makes no spline per segment. FALSE when a segment cannot be read
// as a spline of its own, memory runs out or the resampler fails: the output
// would otherwise lose a segment silently, or show seven points at the origin
// for it.
Bool resample_input(Tmix_input& input) {
  Tsegment_piece piece(input.handle);
  const LONG segments = piece.count();
  if (segments < input.handle.GetSegmentCount(TRUE)) return FALSE;
  if (segments == 0) return TRUE;
  if (segments > MAXLONGl / mix_sample_count) {
    GeBuildPassedLimit(String("its point count would pass 2147483647"));
    return FALSE;
  }
  if (!input.samples.alloc(segments * mix_sample_count)) return FALSE;
  const LMatrix to_world = input.handle.GetMg();
  for (LONG k = 0; k < segments; ++k) {
    TSplineObjectHandler* segment = piece.load(k);
    if (!segment) return FALSE;
    Tevalsplineparms parms;
    parms.flags = EVALSPLINE_M1_POINTER;
    parms.matrix1_pointer = &to_world;
    parms.n = mix_sample_count;
    parms.output = input.samples.data + static_cast<std::size_t>(k) * mix_sample_count;
    parms.range_start = 0;
    parms.range_end = kEvalRangeWhole;
    if (parms.FillVectorArrayFromSpline(*segment) != EVALSPLINE_OK) return FALSE;
  }
  input.segments = segments;
  return TRUE;
}

LVector centre_of(const LVector* points) {
  LVector sum(0, 0, 0);
  for (LONG j = 0; j < mix_sample_count; ++j) sum += points[j];
  return sum / static_cast<Real>(mix_sample_count);
}

// One mixed segment into `points`, in the generator's coordinates: with a
// second segment b each sample j is mixed from a's towards b's by weight[j];
// without one each sample of a is mixed from a's centre towards itself.
void mix_segment(const LMatrix& to_generator, const Real* weight, const LVector* a, const LVector* b,
                 LVector* points) {
  const LVector centre = b ? LVector(0, 0, 0) : centre_of(a);
  for (LONG j = 0; j < mix_sample_count; ++j) {
    const LVector from = b ? a[j] : centre;
    const LVector to = b ? b[j] : a[j];
    points[j] = to_generator * (from * (1 - weight[j]) + to * weight[j]);
  }
}

// The joined output, bound to `joined`: one open seven-point segment per
// segment of the longer input, the shorter input starting over from its
// first segment, in a linear spline whose global matrix is the generator's.
// FALSE when the spline cannot be made. The first input has at least one
// segment.
Bool mix_into_output(const LMatrix& generator, const Real* weight, const Tmix_input& first, const Tmix_input* second,
                     TSplineObjectHandler& joined) {
  const LONG count = second ? std::max(first.segments, second->segments) : first.segments;
  if (!bind_uniform_joined_spline(joined, SPLINETYPE_LINEAR, FALSE, generator, count, mix_sample_count)) return FALSE;
  LVector* points = joined.get_spline()->GetPointW();
  const LMatrix to_generator = !generator;
  for (LONG k = 0; k < count; ++k) {
    const LVector* b = second ? second->segment(k % second->segments) : nullptr;
    mix_segment(to_generator, weight, first.segment(k % first.segments), b,
                points + static_cast<std::size_t>(k) * mix_sample_count);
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

  Tmix_input first;
  Tmix_input second;
  if (!fetch_input(op, find_down(op, 1), first)) return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  // A second child whose spline cannot be fetched counts as absent.
  const bool two_inputs = fetch_input(op, find_next(first.object, 1), second) != FALSE;
  if (!keep_dependences) list_inputs(op, first.object, two_inputs ? second.object : nullptr);

  if (!resample_input(first) || (two_inputs && !resample_input(second))) return nullptr;
  // A first child without segments leaves nothing to mix.
  if (first.segments == 0) return nullptr;

  Real weight[mix_sample_count];
  for (LONG j = 0; j < mix_sample_count; ++j) weight[j] = sample_weight(j);
  // A second child without segments counts as absent too.
  const Tmix_input* partner = two_inputs && second.segments > 0 ? &second : nullptr;
  TSplineObjectHandler joined;
  if (!mix_into_output(op->GetMg(), weight, first, partner, joined)) return nullptr;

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
