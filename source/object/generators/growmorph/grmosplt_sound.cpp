// The growth-morph object's sound step: its first sound variation tag of its
// own kind varies growth end, growth start and the sequence curve.
#include <cmath>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

#include "my_standards/scene/susi0_doctime.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grav_tween_gromo.h"

namespace {

// The first tag of that type on op, or null; later tags of the type are
// never looked at, even when the first one is switched off.
BaseTag* first_tag_of_type(BaseObject* op, LONG type) {
  for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) {
    if (tag->GetType() == type) return tag;
  }
  return nullptr;
}

}  // namespace

void GroMo_EXPerimentSplit::apply_sound(BaseObject* op) {
  BaseTag* tag = first_tag_of_type(op, get_correct_tagid());
  auto* sound = tag ? dynamic_cast<SoundVarTag_GroMoSplit*>(tag->GetNodeData()) : nullptr;
  if (!sound) return;
  sound->SoundVarTag_GroMoSplit_process_user_settings(tag);
  if (!sound->on || !sound->objcall_checkcancompute(op, 0, 0)) return;
  // The sound is read at whole-frame times.
  const double seconds = get_doc_frame_seconds(op);
  int valid = FALSE;
  const double lambda = sound->objcall_get_soundlambda(op, seconds, valid, 0, 0);
  // A value that is no number cannot be blended with.
  if (!valid || !std::isfinite(lambda)) return;
  sound->SoundVarTag_GroMoSplit_process_user_settings(tag);
  growth_end.blend(sound->target_growth_end, lambda);
  growth_start.blend(sound->target_growth_start, lambda);
  point_count.blend(grown_points, lambda);
  sequence_curve.second = sound->target_sequence_curve;
  sequence_curve.mix = lambda;
}
