/*
 * The chaining generator's node setup, range checks and output. Init writes the defaults and
 * message 20 pulls the stored end and point count back into range. GetContour refreshes the
 * settings mirror and picks a variant from the segments and trim-each switches. Each variant goes
 * through run_variant, which collects the inputs, measures their lengths and hands the build to
 * that variant's geometry function.
 */
#include "object/generators/chain/Smplconc.h"

#include <algorithm>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_params.h"
#include "my_standards/scene/susi0_emptyresult.h"
#include "object/generators/chain/chain_geometry.h"
#include "object/generators/chain/chain_inputs.h"

namespace {

constexpr Real default_start = 0.0;
constexpr Real default_end = 1.0;
constexpr LONG default_point_count = 8;
// What message 20 reads for a missing point count (and leaves missing).
constexpr LONG missing_point_count = 100;
constexpr LONG least_point_count = 2;

// A null node stays null through the cast, so it yields no container.
BaseContainer* container_of(GeListNode* node) {
  auto* op = static_cast<BaseList2D*>(node);
  return op ? op->GetDataInstance() : nullptr;
}

}  // namespace

NodeData* Simpadd_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Simpadd_EXPeriment; }

// --- Node ---

Bool Simpadd_EXPeriment::Init(GeListNode* node) {
  // The base's answer is dropped; only a missing container makes Init FALSE.
  Gravitation_::Init(node);
  return Simpadd_EXPeriment_Init(node);
}

Bool Simpadd_EXPeriment::Simpadd_EXPeriment_Init(GeListNode* node) {
  BaseContainer* bc = container_of(node);
  if (!bc) return FALSE;
  bc->SetReal(SIMPADD_START, default_start);
  bc->SetReal(SIMPADD_END, default_end);
  bc->SetLong(SIMPADD_RESERVED, 0);
  bc->SetBool(SIMPADD_SEGMENTS, FALSE);
  bc->SetBool(SIMPADD_TRIM_EACH, FALSE);
  bc->SetLong(SIMPADD_POINTCOUNT, default_point_count);
  bc->SetBool(SIMPADD_TOUCH_INPUTS, FALSE);
  return TRUE;
}

Bool Simpadd_EXPeriment::Message(GeListNode* node, LONG type, void* data) {
  return Simpadd_EXPeriment_Message(node, type, data);
}

Bool Simpadd_EXPeriment::Simpadd_EXPeriment_Message(GeListNode* node, LONG type, void*) {
  BaseContainer* bc = container_of(node);
  // Every other message, and a node without container, answers TRUE untouched.
  if (type != chain_adjust_message || !bc) return TRUE;
  // Both are read before anything is written.
  const Real stored_end = container_real(*bc, SIMPADD_END, default_end);
  // A missing count reads as 100, so it passes the check below and stays missing; a stored 0 or 1
  // becomes 2.
  const LONG count = bc->GetLong(SIMPADD_POINTCOUNT, missing_point_count);
  // Only an end at or above 1.0 is rewritten: 1.5 becomes 1.0, while 0.7 is kept. Start and an end
  // below start are not checked.
  if (stored_end >= default_end) bc->SetReal(SIMPADD_END, default_end);
  if (count <= 1) bc->SetLong(SIMPADD_POINTCOUNT, least_point_count);
  return TRUE;
}

void Simpadd_EXPeriment::Simpadd_EXPeriment_process_user_settings(BaseObject* op) {
  const BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return;
  start = container_real(*bc, SIMPADD_START, default_start);
  // The end is capped on reading as well, so a stored 1.3 reads as 1.0 even before message 20 has
  // run; start is taken as stored.
  end = std::min(container_real(*bc, SIMPADD_END, default_end), default_end);
  touch_inputs = bc->GetBool(SIMPADD_TOUCH_INPUTS, FALSE);
  // Status is reset to 0 on every read.
  status = 0;
  segments = bc->GetBool(SIMPADD_SEGMENTS, FALSE);
  trim_each = bc->GetBool(SIMPADD_TRIM_EACH, FALSE);
}

// --- Output ---

SplineObject* Simpadd_EXPeriment::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  const ContourScope scope(*this);
  // A request the scope does not let in answers null without evaluating.
  if (!scope.entered()) return nullptr;
  return finite_spline_or_empty(Simpadd_EXPeriment_GetContour(op, doc, lod, bt));
}

SplineObject* Simpadd_EXPeriment::Simpadd_EXPeriment_GetContour(BaseObject* op, BaseDocument* doc, Real lod,
                                                                BaseThread* bt) {
  if (!op) return nullptr;
  Simpadd_EXPeriment_process_user_settings(op);
  SplineObject* result = nullptr;
  // With segments off, trim-each is ignored and variant 0 runs; with segments on, trim-each picks
  // 2, otherwise 3.
  if (!segments) {
    result = Simpadd_EXPeriment_GetContour_0(op, doc, lod, bt);
  } else if (trim_each) {
    result = Simpadd_EXPeriment_GetContour_2(op, doc, lod, bt);
  } else {
    result = Simpadd_EXPeriment_GetContour_3(op, doc, lod, bt);
  }
  if (result) result->Message(MSG_UPDATE);
  return result;
}

SplineObject* Simpadd_EXPeriment::run_variant(BaseObject* op, Tchain_geometry geometry) {
  if (!op) return nullptr;
  // Settings are read again, so a variant called directly sees current values too.
  Simpadd_EXPeriment_process_user_settings(op);
  SaEXP_GC_inobjlist inputs;
  if (!create_input_splinelist(op, touch_inputs, inputs)) return nullptr;
  // The variants' common answer without any switched-on child.
  if (inputs.empty_tree) return empty_spline_object();
  Tchain_build build(inputs.handles);
  build.generator_mg = op->GetMg();
  build.start = start;
  build.end = end;
  if (!build.measure() || build.total == 0.0) return nullptr;
  return geometry(build);
}

SplineObject* Simpadd_EXPeriment::Simpadd_EXPeriment_GetContour_0(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  return run_variant(op, chain_path);
}

SplineObject* Simpadd_EXPeriment::Simpadd_EXPeriment_GetContour_1(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  return run_variant(op, chain_path_by_input);
}

SplineObject* Simpadd_EXPeriment::Simpadd_EXPeriment_GetContour_2(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  return run_variant(op, chain_segments_trimmed_each);
}

SplineObject* Simpadd_EXPeriment::Simpadd_EXPeriment_GetContour_3(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  return run_variant(op, chain_segments_in_range);
}
