// The growth and morph objects' sound variation tag: what the objects read of
// it before they blend.
#include <cmath>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_splinedata.h"
#include "hostsdk/hs_tag.h"

#include "object/generators/growmorph/grmosplt_ids.h"
#include "object/sound/grav_tween.h"

namespace {

// The tag's container comes from scene files: a target that is no finite
// number reads as a missing one.
Real finite_target(const BaseContainer& bc, LONG id) {
  const Real v = bc.GetReal(id, 0.0);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

void SoundVarTag_GroMoSplit::SoundVarTag_GroMoSplit_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return;
  on = bc->GetBool(gromo_ids::tag_on, FALSE);
  target_growth_end = finite_target(*bc, gromo_ids::growth_end);
  target_growth_start = finite_target(*bc, gromo_ids::growth_start);
  GeData* curve = bc->GetDataPointerWritable(gromo_ids::sequence_curve);
  target_sequence_curve = curve ? static_cast<SplineData*>(curve->GetCustomDataWritable(CUSTOMDATATYPE_SPLINE)) : nullptr;
}
