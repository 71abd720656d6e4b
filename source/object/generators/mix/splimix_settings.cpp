// The mixing generator's defaults, its button, the reading of its container
// into its members, the sound tag's blend and what it hands its tag.
#include "hostsdk/hs_description.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_splinedata.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/text/susi0_resnumbers.h"
#include "my_standards/scene/susi0_params.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/mix/splimix_ids.h"
#include "object/generators/mix/soundvartag_mixa.h"

namespace {

// The default curve: flat at one half, linear, its range from the string
// resource (numbers the string does not give keep these fallbacks). Nothing
// is stored when no curve can be made.
void write_default_curve(BaseContainer& bc) {
  SplineData* curve = SplineData::Alloc();
  if (!curve) return;
  Real xmin = 0, xmax = 100, xstep = 0, ymin = 0, ymax = 100, ystep = 0.01;
  extract_6_GeStrings_Real(mix_curve_range_string, xmin, xmax, xstep, ymin, ymax, ystep);
  curve->SetRange(xmin, xmax, xstep, ymin, ymax, ystep);
  curve->InsertKnot(0, 0.5, 0);
  curve->InsertKnot(1, 0.5, 0);
  curve->MakeLinearSpline_tinkered0(-1);
  bc.SetData(mix_curve, GeData(*curve));
  SplineData::Free(curve);
}

}  // namespace

void MixSpline_EXPeriment::MixSpline_EXPeriment_InitContainer_help(BaseContainer* bc, LONG) {
  if (!bc) return;
  bc->SetReal(mix_value, 1.0);
  bc->SetLong(mix_unused_50040, 10);
  bc->SetLong(mix_closure, mix_closure_open);
  bc->SetLong(mix_unused_500500, 0);
  bc->SetBool(mix_reverse, FALSE);
  bc->SetBool(mix_keep_dependences, FALSE);
  write_default_curve(*bc);
}

Bool MixSpline_EXPeriment::Init(GeListNode* node) {
  Gravitation_::Init(node);
  auto* op = static_cast<BaseList2D*>(node);
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return TRUE;
  MixSpline_EXPeriment_InitContainer_help(bc, 0);
  // A new mixing object starts with its curve switched off.
  bc->SetBool(mix_curve_on, FALSE);
  return TRUE;
}

Bool MixSpline_EXPeriment::Message(GeListNode* node, LONG type, void* data) {
  if (type != MSG_DESCRIPTION_COMMAND || !node || !data) return TRUE;
  const auto* command = static_cast<const DescriptionCommand*>(data);
  if (command->id[0].id != mix_make_sound_tag) return TRUE;
  BaseTag* tag = static_cast<BaseObject*>(node)->MakeTag(plugin_ids::sound_tag_mixing, nullptr);
  if (tag) tag->Edit();
  return TRUE;
}

void MixSpline_EXPeriment::MixSpline_EXPeriment_process_user_settings_(BaseObject* op) {
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  BaseContainer empty;
  if (!bc) bc = &empty;
  mix.read(container_real(*bc, mix_value, mix_absent_value));
  count.read(mix_sample_count);
  curve_on = bc->GetBool(mix_curve_on, FALSE);
  curve.first = curve.second = container_curve(bc, mix_curve);
  curve.mix = 0;
  closure = bc->GetLong(mix_closure, mix_closure_open);
  reverse = bc->GetBool(mix_reverse, FALSE);
  keep_dependences = bc->GetBool(mix_keep_dependences, FALSE);
}

LONG MixSpline_EXPeriment::call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_MixA_modify_values& values,
                                                      LONG kind) {
  MixSpline_EXPeriment_process_user_settings_(op);
  if (kind != 1) return 0;
  values.mix = mix.value;
  values.count = count.value;
  values.curve = nullptr;
  if (curve.first) {
    values.curve = SplineData::Alloc();
    if (values.curve) *values.curve = *curve.first;
  }
  return 0;
}

void MixSpline_EXPeriment::apply_sound_variation(BaseObject* op) {
  BaseTag* tag = op ? op->GetTag(plugin_ids::sound_tag_mixing) : nullptr;
  auto* sound = tag ? static_cast<SoundVarTag_MixA*>(tag->GetNodeData()) : nullptr;
  if (!sound) return;
  sound->SoundVarTag_MixA_process_user_settings(tag);
  if (!sound->on || !sound->objcall_checkcancompute(op, 0, 0)) return;
  int valid = FALSE;
  const Real lambda = sound->objcall_get_soundlambda(op, get_doc_frame_seconds(op), valid, 0, 0);
  if (!valid) return;
  sound->SoundVarTag_MixA_process_user_settings(tag);
  count.blend(mix_sample_count, lambda);
  // A tag without its curve leaves the own curve alone: the pair stays
  // unblended rather than reading a curve that is not there.
  if (sound->curve) {
    curve.second = sound->curve;
    curve.mix = lambda;
  }
  mix.blend(sound->mix, lambda);
}
