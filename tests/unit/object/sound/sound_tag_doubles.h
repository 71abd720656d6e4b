// Doubles of the sweep's and the tween's sound variation tags: the real tag
// variants, with the two sound operations answering what a test programs
// and recording the times they are asked for.
#pragma once

#include <new>
#include <vector>

#include "hostsdk/hs_plugin.h"
#include "object/module/plugin_ids.h"
#include "object/sound/grav_tween.h"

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

// Registers the doubles under the two tags' IDs, as the module registers the
// tags; false when the host refuses one.
inline bool RegisterSoundTagDoubles() {
  return HostRegisterTagPlugin(Filename(), plugin_ids::sound_tag_sweep, "Sweep sound", 0, &AllocPartTagDouble, "",
                               nullptr, 0) &&
         HostRegisterTagPlugin(Filename(), plugin_ids::sound_tag_tween, "Tween sound", 0, &AllocTweenTagDouble, "",
                               nullptr, 0);
}

template <class Double>
Double& DoubleOf(BaseTag* tag) {
  return *dynamic_cast<Double*>(tag->GetNodeData());
}

}  // namespace sound_test
