// The growth and morph objects' sound variation tag: what the objects read of
// it before they blend, and the take-over of their own values.
#include "object/generators/growmorph/grav_tween_gromo.h"

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_splinedata.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_params.h"

#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grmosplt_ids.h"
#include "object/sound/tag/soundvartag_takeover.h"

namespace {

// Writes the container entries of one group only: group 1 the growth end, start and point count,
// group 2 the density switch and curve, group 3 the sequence switch and curve. Any other group
// writes nothing.
void store_gromo_group(BaseContainer& bc, const SoundVarTag_GroMoSplit_modify_values& values, LONG group) {
  switch (group) {
    case 1:
      bc.SetReal(gromo_ids::growth_end, values.growth_end);
      bc.SetReal(gromo_ids::growth_start, values.growth_start);
      bc.SetLong(gromo_ids::point_count, values.point_count);
      break;
    case 2:
      bc.SetBool(gromo_ids::density_on, values.density_on);
      svt_store_curve(bc, gromo_ids::density_curve, values.density_curve);
      break;
    case 3:
      bc.SetBool(gromo_ids::sequence_on, values.sequence_on);
      svt_store_curve(bc, gromo_ids::sequence_curve, values.sequence_curve);
      break;
    default:
      break;
  }
}

}  // namespace

// Without a container, the earlier switch and targets stay as they were. The sequence curve
// pointer points into the container's own entry, so it is valid only while that entry lives.
void SoundVarTag_GroMoSplit::SoundVarTag_GroMoSplit_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return;
  on = bc->GetBool(gromo_ids::tag_on, FALSE);
  read_sound_settings(*bc);
  target_growth_end = container_real(*bc, gromo_ids::growth_end, 0.0);
  target_growth_start = container_real(*bc, gromo_ids::growth_start, 0.0);
  GeData* curve = bc->GetDataPointerWritable(gromo_ids::sequence_curve);
  target_sequence_curve = curve ? static_cast<SplineData*>(curve->GetCustomDataWritable(CUSTOMDATATYPE_SPLINE)) : nullptr;
}

// Hands the shared take-over the object ID that matches this tag's variant, the store function
// above, and a cleanup that frees the record's density and sequence curve copies.
Bool SoundVarTag_GroMoSplit::tag_load_varidaten_from_parentobject(GeListNode* tag,
                                                                   SoundVarTag_GroMoSplit_modify_values& values,
                                                                   LONG group) {
  using Values = SoundVarTag_GroMoSplit_modify_values;
  return svt_take_over<GroMo_EXPerimentSplit>(tag, get_correct_objid(), values, group, FALSE, &store_gromo_group,
                                              [](Values& rec) {
                                                svt_free_curves(rec, &Values::density_curve, &Values::sequence_curve);
                                              });
}

// The values read are dropped; only the writes into the tag's container remain.
Bool SoundVarTag_GroMoSplit::variant_take_over(GeListNode* node, LONG group) {
  SoundVarTag_GroMoSplit_modify_values values;
  return tag_load_varidaten_from_parentobject(node, values, group);
}

// Only the growth code maps to the growth IDs; any other value gives the morph IDs.
LONG gromo_tag_id_of(LONG variant_code) {
  return variant_code == gromo_variant_growth ? plugin_ids::sound_tag_growth : plugin_ids::sound_tag_morph;
}

LONG gromo_object_id_of(LONG variant_code) {
  return variant_code == gromo_variant_growth ? plugin_ids::growth_object : plugin_ids::morph_object;
}

// Each allocator stores its variant code, which later decides the IDs the tag reports.
NodeData* Alloc_SoundVarTagC_A() {
  return numbered_sound_tag<SoundVarTag_GroMoSplit, plugin_ids::sound_tag_growth>(gromo_variant_growth);
}
NodeData* Alloc_SoundVarTagC_B() {
  return numbered_sound_tag<SoundVarTag_GroMoSplit, plugin_ids::sound_tag_morph>(gromo_variant_morph);
}
