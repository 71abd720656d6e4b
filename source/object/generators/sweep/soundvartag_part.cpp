// The sweep generator's sound variation tag: reading its settings and
// targets, the record of values the sweep hands it and their take-over.
#include "object/generators/sweep/soundvartag_part.h"

#include <utility>

#include "hostsdk/hs_splinedata.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_params.h"

#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_varied.h"
#include "object/sound/tag/soundvartag_takeover.h"

namespace {

// The tag's on switch.
constexpr LONG part_on_switch = 340400;

// The four curve pointers a record owns. The move operations and clear_curves walk only this
// table, so a curve member left out of it is neither handed over by a move nor freed.
constexpr SoundVarTag_Part_modify_values::CurveField curve_fields[] = {
    &Tsweep_varied_values::size_a_curve, &Tsweep_varied_values::size_b_curve,
    &Tsweep_varied_values::density_curve, &Tsweep_varied_values::mask_curve};

}  // namespace

void SoundVarTag_Part::SoundVarTag_Part_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  // Without a container, the switch and targets keep the values of the previous read.
  if (!bc) return;
  on_switch = bc->GetBool(part_on_switch, FALSE);
  read_sound_settings(*bc);
  // Each table maps a container ID to a field of targets through a member pointer; an absent ID
  // gives 0, or 0.0 for reals.
  for (const auto& row : sweep_varied::longs) targets.*row.field = bc->GetLong(row.id, 0);
  for (const auto& row : sweep_varied::reals) targets.*row.field = container_real(*bc, row.id, 0.0);
  for (const auto& row : sweep_varied::curves) targets.*row.field = container_curve(bc, row.id);
}

SoundVarTag_Part_modify_values::~SoundVarTag_Part_modify_values() { clear_curves(); }

SoundVarTag_Part_modify_values::SoundVarTag_Part_modify_values(SoundVarTag_Part_modify_values&& other) noexcept
    : Tsweep_varied_values(other) {
  for (CurveField field : curve_fields) other.*field = nullptr;
}

SoundVarTag_Part_modify_values& SoundVarTag_Part_modify_values::operator=(
    SoundVarTag_Part_modify_values&& other) noexcept {
  // Without this check, clear_curves would free the curves and the copy below would then take back
  // the freed pointers.
  if (this == &other) return *this;
  clear_curves();
  static_cast<Tsweep_varied_values&>(*this) = other;
  for (CurveField field : curve_fields) other.*field = nullptr;
  return *this;
}

Bool SoundVarTag_Part_modify_values::set_curve_copy(CurveField field, const SplineData* source) {
  SplineData::Free(this->*field);
  if (!source) return TRUE;
  SplineData* copy = SplineData::Alloc();
  if (!copy) return FALSE;
  *copy = *source;
  this->*field = copy;
  return TRUE;
}

void SoundVarTag_Part_modify_values::clear_curves() {
  for (CurveField field : curve_fields) SplineData::Free(this->*field);
}

namespace {

void store_sweep_group(BaseContainer& bc, const SoundVarTag_Part_modify_values& values, LONG group) {
  // Only rows of the given group are written; for example, group 2 stores just the long, real and
  // curve rows tagged 2.
  for (const auto& row : sweep_varied::longs) {
    if (row.group == group) bc.SetLong(row.id, values.*row.field);
  }
  for (const auto& row : sweep_varied::reals) {
    if (row.group == group) bc.SetReal(row.id, values.*row.field);
  }
  for (const auto& row : sweep_varied::curves) {
    if (row.group == group) svt_store_curve(bc, row.id, values.*row.field);
  }
}

}  // namespace

Bool SoundVarTag_Part::tag_load_varidaten_from_parentobject(GeListNode* tag, SoundVarTag_Part_modify_values& values,
                                                             LONG group) {
  // The take-over receives the writer of one group's rows and a cleanup that frees the record's
  // curves.
  return svt_take_over<SuperSweep_EXPeriment>(tag, SuperSweep_EXPeriment::plugin_id, values, group, TRUE,
                                              &store_sweep_group,
                                              [](SoundVarTag_Part_modify_values& rec) { rec.clear_curves(); });
}

Bool SoundVarTag_Part::variant_take_over(GeListNode* node, LONG group) {
  // A default record; its destructor frees any curves it holds when the take-over returns.
  SoundVarTag_Part_modify_values values;
  return tag_load_varidaten_from_parentobject(node, values, group);
}

NodeData* Alloc_SoundVarTagA() { return numbered_sound_tag<SoundVarTag_Part, plugin_ids::sound_tag_sweep>(); }
