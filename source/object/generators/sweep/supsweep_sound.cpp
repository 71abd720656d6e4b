// The sweep generator and its sound variation tag: the blend of the varied
// parameters with the tag's targets, and the values handed to the tag.
#include <cmath>

#include "hostsdk/hs_tag.h"

#include "my_standards/scene/susi0_doctime.h"
#include "object/framework/gravitation_soundvalues.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_varied.h"
#include "object/generators/sweep/soundvartag_part.h"

namespace {

// (1 - lambda) own + lambda tag for LONGs. A result beyond the LONG range
// holds at its end; one that is not a number keeps own.
LONG blend_long(LONG own, LONG tag, double lambda) {
  const double v = blend_whole_number(own, tag, lambda);
  if (std::isnan(v)) return own;
  if (v <= static_cast<double>(MINLONGl)) return MINLONGl;
  if (v >= static_cast<double>(MAXLONGl)) return MAXLONGl;
  return static_cast<LONG>(v);
}

void blend(Tvari_long& record, LONG tag, double lambda) {
  record.tag = tag;
  record.lambda = lambda;
  record.value = blend_long(record.own, tag, lambda);
}

void blend(Tvari_real& record, Real tag, double lambda) {
  record.tag = tag;
  record.lambda = lambda;
  record.value = (1 - lambda) * record.own + lambda * tag;
}

// A tag without the curve leaves the pair on the object's own curve.
void blend(T_two_UserSpline& record, SplineData* tag, double lambda) {
  record.second = tag ? tag : record.first;
  record.mix = lambda;
}

void apply_targets(Tsweep_parameters& parms, const Tsweep_varied_values& targets, double lambda) {
  for (const auto& row : sweep_varied::longs) blend(parms.*row.record, targets.*row.field, lambda);
  for (const auto& row : sweep_varied::reals) blend(parms.*row.record, targets.*row.field, lambda);
  for (const auto& row : sweep_varied::curves) {
    if (row.blended) blend(parms.*row.record, targets.*row.field, lambda);
  }
}

}  // namespace

SoundVarTag_Part* SuperSweep_EXPeriment::first_sound_tag(BaseObject* op, BaseTag** tag) {
  for (BaseTag* t = op ? op->GetFirstTag() : nullptr; t; t = t->GetNext()) {
    if (t->GetType() != sound_tag_id) continue;
    *tag = t;
    return dynamic_cast<SoundVarTag_Part*>(t->GetNodeData());
  }
  return nullptr;
}

void SuperSweep_EXPeriment::SuperSweep_EXPeriment_blend_with_soundtag(BaseObject* op) {
  SuperSweep_EXPeriment_process_user_settings(op);
  BaseTag* tag = nullptr;
  SoundVarTag_Part* sound = first_sound_tag(op, &tag);
  if (!sound) return;
  sound->SoundVarTag_Part_process_user_settings(tag);
  if (!sound->on_switch || !sound->objcall_checkcancompute(op, 0, 0)) return;
  int ok = FALSE;
  const double lambda = sound->objcall_get_soundlambda(op, get_doc_frame_seconds(op), ok, 0, 0);
  if (!ok || !std::isfinite(lambda)) return;
  // The value was asked of the tag's sound: its targets may have changed since.
  sound->SoundVarTag_Part_process_user_settings(tag);
  apply_targets(parms, sound->targets, lambda);
}

LONG SuperSweep_EXPeriment::call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_Part_modify_values& values,
                                                       LONG kind) {
  if (kind < 1 || kind > 3) return 0;
  SuperSweep_EXPeriment_process_user_settings(op);
  for (const auto& row : sweep_varied::longs) {
    if (row.group == kind) values.*row.field = (parms.*row.record).value;
  }
  for (const auto& row : sweep_varied::reals) {
    if (row.group == kind) values.*row.field = (parms.*row.record).value;
  }
  for (const auto& row : sweep_varied::curves) {
    if (row.group == kind) values.set_curve_copy(row.field, (parms.*row.record).first);
  }
  return 0;
}
