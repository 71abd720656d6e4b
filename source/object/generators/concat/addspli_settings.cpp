// The concatenation generator's defaults, the reading of its container into
// its members, the sound tag's blend and the values it hands its tag.
#include "object/generators/concat/addspli_settings.h"

#include <cmath>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/core/susi0_limits.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/scene/susi0_params.h"
#include "object/generators/concat/addspli.h"
#include "object/generators/concat/soundvartag_addspli.h"

namespace {

// The fallback when the container holds no point count, unlike the 66 a new container starts with;
// read_concat_varied_settings uses it, so the generator and its tag both fall back to 3.
constexpr LONG absent_point_count = 3;
constexpr LONG default_point_count = 66;
const LVector up_direction(0, 1, 0);

// value in 1/10000, truncated towards zero; no number reads as 0 and the
// LONG range holds the rest.
LONG whole_units(Real value) {
  // Scaling comes before truncation, so fractions of a unit are lost towards zero: with a scale of
  // 10000, 0.12345 gives 1234 and -0.00005 gives 0. The limits below keep the cast inside LONG, so
  // an infinite value gives the nearer limit.
  const Real units = std::trunc(value * concat_fraction_units);
  if (std::isnan(units)) return 0;
  if (units <= -2147483648.0) return -2147483647 - 1;
  if (units >= 2147483647.0) return 2147483647;
  return static_cast<LONG>(units);
}

// The link is resolved against op's document; without op the document passed is null.
BaseObject* read_link(const BaseContainer& bc, LONG id, BaseObject* op) {
  BaseDocument* doc = op ? op->GetDocument() : nullptr;
  return static_cast<BaseObject*>(bc.GetLink(id, doc));
}

}  // namespace

// Only the joint position goes through whole_units; the extent is scaled by the same factor but
// stays fractional, and the twist offset is kept as read.
Tconcat_varied_settings read_concat_varied_settings(const BaseContainer& bc) {
  Tconcat_varied_settings out;
  out.point_count = bc.GetLong(concat_point_count, absent_point_count);
  out.joint_position = whole_units(container_real(bc, concat_joint_position, 1.0));
  out.extent = container_real(bc, concat_extent, 1.0) * concat_fraction_units;
  out.twist_offset = container_real(bc, concat_twist_offset, 0.0);
  return out;
}

// The second argument is not read. The tag's Init calls this too, so the tag's container starts
// with these values under the same IDs.
void AddSpli_EXPeriment::AddSpli_EXPeriment_InitContainer_help(BaseContainer* bc, LONG) {
  if (!bc) return;
  bc->SetLong(concat_point_count, default_point_count);
  bc->SetReal(concat_joint_position, 1.0);
  bc->SetReal(concat_extent, 1.0);
  bc->SetLink(concat_rail_link, nullptr);
  bc->SetLong(concat_rail_step_type, 1);
  bc->SetReal(concat_twist_offset, 0.0);
  bc->SetLong(concat_join_mode, concat_join_by_origin);
  bc->SetLong(concat_orientation, concat_orient_tangent_frame);
  bc->SetVector(concat_fallback_direction, up_direction);
  bc->SetLong(concat_goal_mode, concat_goal_none);
  bc->SetLink(concat_goal_link, nullptr);
  bc->SetLong(concat_output_mode, 0);
  bc->SetLong(concat_output_mode, 1);
  bc->SetBool(concat_reverse, FALSE);
}

Bool AddSpli_EXPeriment::AddSpli_EXPerimentConcatSpline_Init(GeListNode* node) {
  auto* list = static_cast<BaseList2D*>(node);
  BaseContainer* bc = list ? list->GetDataInstance() : nullptr;
  if (bc) AddSpli_EXPeriment_InitContainer_help(bc, 0);
  return TRUE;
}

// Without op or its container, an empty container stands in, so every value comes from the
// readers' fallbacks. output_mode is set to 1 whatever the container holds.
void AddSpli_EXPeriment::ConcatSpline_process_user_settings(BaseObject* op) {
  BaseContainer* stored = op ? op->GetDataInstance() : nullptr;
  BaseContainer empty;
  const BaseContainer& bc = stored ? *stored : empty;
  const Tconcat_varied_settings read = read_concat_varied_settings(bc);
  point_count.read(read.point_count);
  joint_position.read(read.joint_position);
  extent.read(read.extent);
  twist_offset.read(read.twist_offset);
  rail_link = read_link(bc, concat_rail_link, op);
  goal_link = read_link(bc, concat_goal_link, op);
  rail_step_type = bc.GetLong(concat_rail_step_type, 0);
  join_mode = bc.GetLong(concat_join_mode, concat_join_by_origin);
  orientation = bc.GetLong(concat_orientation, concat_orient_tangent_frame_absent);
  goal_mode = bc.GetLong(concat_goal_mode, concat_goal_none);
  fallback_direction = bc.GetVector(concat_fallback_direction, up_direction);
  output_mode = 1;
  reverse = bc.GetBool(concat_reverse, FALSE);
}

void AddSpli_EXPeriment::AddSpli_EXPeriment_process_user_settings_(BaseObject* op) {
  ConcatSpline_process_user_settings(op);
}

void AddSpli_EXPeriment::AddSpli_EXPeriment_process_user_settings_after_T_two(BaseObject*) {}

// The settings are read afresh first. Part 1 hands over the point count, joint position and
// extent, part 2 the twist offset, and any other part leaves values untouched; the result is
// always 0.
LONG AddSpli_EXPeriment::call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_AddSpli_modify_values& values,
                                                    LONG part) {
  ConcatSpline_process_user_settings(op);
  if (part == 1) {
    values.point_count = point_count.value;
    values.joint_position = joint_position.value;
    values.extent = extent.value;
  } else if (part == 2) {
    values.twist_offset = twist_offset.value;
  }
  return 0;
}

// Blends only when op carries the sound tag, the tag is on and can compute, and the sound gives a
// valid lambda. Then each of the four varied members moves towards the tag's values by that
// lambda. The frame time is asked for twice, once for the lambda and once for the settings.
void AddSpli_EXPeriment::apply_sound_variation(BaseObject* op) {
  BaseTag* tag = op ? op->GetTag(plugin_ids::sound_tag_1028516) : nullptr;
  auto* sound = tag ? static_cast<SoundVarTag_AddSpli*>(tag->GetNodeData()) : nullptr;
  if (!sound) return;
  // Both are asked, whatever the first answers.
  const Bool active = sound->objcall_checkactive(op, 0, 0);
  const Bool can_compute = sound->objcall_checkcancompute(op, 0, 0);
  if (!active || !can_compute) return;
  int valid = FALSE;
  const Real lambda = sound->objcall_get_soundlambda(op, get_doc_frame_seconds(op), valid, 0, 0);
  if (!valid) return;
  SoundVarTag_AddSpli_modify_values values;
  sound->objcall_get_tagsettings(op, get_doc_frame_seconds(op), values, 0);
  point_count.blend(values.point_count, lambda);
  joint_position.blend(values.joint_position, lambda);
  twist_offset.blend(values.twist_offset, lambda);
  extent.blend(values.extent, lambda);
}

// The blended point count, bounded by clamp_item_count.
LONG AddSpli_EXPeriment::piece_point_count() const { return clamp_item_count(point_count.value); }
