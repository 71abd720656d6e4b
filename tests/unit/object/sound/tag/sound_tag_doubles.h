// Doubles of the sound variation tags: the real tag variants, with the two
// sound operations answering what a test programs and recording the times
// they are asked for.
#pragma once

#include <new>
#include <utility>
#include <vector>

#include "hostsdk/hs_plugin.h"
#include "object/framework/plugin_ids.h"
#include "object/sound/tag/grav_tween.h"
#include "object/generators/sweep/soundvartag_part.h"
#include "object/generators/growmorph/grav_tween_gromo.h"
#include "object/generators/tween/soundvartag_tween.h"
#include "object/generators/helix/soundvartag_hel_x.h"
#include "object/generators/mix/soundvartag_mixa.h"

namespace sound_test {

struct SoundProgram {
  Bool can_compute = TRUE;
  double lambda = 0.0;
  int ok = TRUE;
  int can_compute_asked = 0;
  std::vector<double> times_asked;
};

template <class Variant>
class SoundTagDouble : public Variant {
 public:
  using Variant::Variant;
  Bool objcall_checkcancompute(BaseObject*, long, long flag) override {
    ++program.can_compute_asked;
    return flag ? FALSE : program.can_compute;
  }
  double objcall_get_soundlambda(BaseObject*, double seconds, int& ok, long, long) override {
    program.times_asked.push_back(seconds);
    ok = program.ok;
    return program.lambda;
  }

  SoundProgram program;
};

using PartTagDouble = SoundTagDouble<SoundVarTag_Part>;
using TweenTagDouble = SoundTagDouble<SoundVarTag_ObjectTween>;

inline NodeData* AllocPartTagDouble() { return new (std::nothrow) PartTagDouble; }
inline NodeData* AllocTweenTagDouble() { return new (std::nothrow) TweenTagDouble; }

using MixTagDouble = SoundTagDouble<SoundVarTag_MixA>;
using HelixTagDouble = SoundTagDouble<SoundVarTag_Hel_X>;
using GroMoTagDouble = SoundTagDouble<SoundVarTag_GroMoSplit>;

inline NodeData* AllocMixTagDouble() { return new (std::nothrow) MixTagDouble; }
inline NodeData* AllocHelixTagDouble() { return new (std::nothrow) HelixTagDouble; }
inline NodeData* AllocGrowthTagDouble() { return new (std::nothrow) GroMoTagDouble(gromo_variant_growth); }
inline NodeData* AllocMorphTagDouble() { return new (std::nothrow) GroMoTagDouble(gromo_variant_morph); }

// Registers the doubles under the two tags' IDs, as the module registers the
// tags; false when the host refuses one.
inline bool RegisterSoundTagDoubles() {
  return HostRegisterTagPlugin(Filename(), plugin_ids::sound_tag_sweep, "Sweep sound", 0, &AllocPartTagDouble, "",
                               nullptr, 0) &&
         HostRegisterTagPlugin(Filename(), plugin_ids::sound_tag_tween, "Tween sound", 0, &AllocTweenTagDouble, "",
                               nullptr, 0);
}

// Registers doubles under the IDs of all six tags (the module's own
// registration of them refused); false when the host refuses one.
inline bool RegisterAllSoundTagDoubles() {
  const std::pair<LONG, DataAllocator> doubles[] = {
      {plugin_ids::sound_tag_sweep, &AllocPartTagDouble},    {plugin_ids::sound_tag_growth, &AllocGrowthTagDouble},
      {plugin_ids::sound_tag_morph, &AllocMorphTagDouble},   {plugin_ids::sound_tag_mixing, &AllocMixTagDouble},
      {plugin_ids::sound_tag_helix, &AllocHelixTagDouble},   {plugin_ids::sound_tag_tween, &AllocTweenTagDouble},
  };
  for (const auto& [id, alloc] : doubles) {
    if (!HostRegisterTagPlugin(Filename(), id, "Sound", 0, alloc, "", nullptr, 0)) return false;
  }
  return true;
}

// The program of any of the doubles above.
inline SoundProgram* ProgramOfAny(BaseTag* tag) {
  NodeData* data = tag ? tag->GetNodeData() : nullptr;
  if (auto* d = dynamic_cast<PartTagDouble*>(data)) return &d->program;
  if (auto* d = dynamic_cast<TweenTagDouble*>(data)) return &d->program;
  if (auto* d = dynamic_cast<MixTagDouble*>(data)) return &d->program;
  if (auto* d = dynamic_cast<HelixTagDouble*>(data)) return &d->program;
  if (auto* d = dynamic_cast<GroMoTagDouble*>(data)) return &d->program;
  return nullptr;
}

template <class Double>
Double& DoubleOf(BaseTag* tag) {
  return *dynamic_cast<Double*>(tag->GetNodeData());
}

}  // namespace sound_test
