// The mixing generator's earlier entry points, for callers written against
// them: the live Init, Message and evaluation perform the same steps
// themselves, so the host's callbacks never go through these.
#include "hostsdk/hs_spline.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/mix/splimix_ids.h"

namespace {

// The one mode in which the older spline maker answers.
constexpr LONG older_spline_mode = 256;

}  // namespace

Bool MixSpline_EXPeriment::MixSplineA_Init(GeListNode* node) { return Init(node); }

Bool MixSpline_EXPeriment::MixSpline_EXPeriment_Message(GeListNode* node, LONG type, void* data) {
  return Message(node, type, data);
}

Bool MixSpline_EXPeriment::check_outspline_closed() const { return closure == mix_closure_closed; }

Bool MixSpline_EXPeriment::check_outspline_reversepoints() const { return reverse; }

SplineObject* MixSpline_EXPeriment::MixSpline_EXPeriment_create_spliobj(LONG count, LONG, LONG key, LONG mode) {
  const bool known = key == caller_key_mix_spline_first || key == caller_key_mix_spline_second ||
                     key == caller_key_mix_spline_third || key == caller_key_mix_spline_fourth;
  if (!known || mode != older_spline_mode) return nullptr;
  return SplineObject::Alloc(count, SPLINETYPE_LINEAR);
}
