// The host program's sample documents.
#include "sample_table.h"

#include <cstring>

namespace {

// Adding a sample: a maker in a file of its own in this folder, declared in
// sample_table.h, and one row here.
constexpr SampleScene kSamples[] = {
    {"grid", "a grid generator over three bowed splines, output as one polygon mesh", MakeGridSample},
    {"helix", "a helix generator over a straight path segment and one that turns from +Z to +X", MakeHelixSample},
    {"bend", "a bend generator along X bent by three bender tags, the middle one twisted and selected",
     MakeBendSample},
    {"growth", "a spline grown along a two-arm spiral and one morphed through three children, frames 0-90",
     MakeGrowthSample, "0 45 90"},
    {"glue", "a glue object with a marker on a selected quad of an animated polygon object", MakeGlueSample,
     "0 30"},
    {"chain", "a chaining generator keeping the segments between 0.1 and 0.9 of three splines in a null, a fourth "
     "switched off", MakeChainSample},
    {"mix", "a mixing generator at mix 0.5 over a three-segment zigzag and a two-segment arc, the arc reused",
     MakeMixSample},
    {"paths", "an emitter and a moving null with two children, for the path-to-spline command", MakePathsSample},
    {"sweep", "a sweep of a box and a pyramid, placed in turn as instances along a half circle", MakeSweepSample},
    {"branch", "a branch generator over a three-segment trunk with two tagged leaf splines of 3 and 5 copies",
     MakeBranchSample},
    {"tween", "a tween halfway between a flat grid and the same grid raised into a dome, its blend keyed over frames "
     "0-90", MakeTweenSample, "45"},
    {"list", "a list generator whose include list names three marker squares, set closed: as registered it gives an "
     "empty spline", MakeListSample},
    {"sound", "the sweep, tween, helix, mixing and growth generators driven by a sound tag each, from a WAV file "
     "written beside the scene: silence, then a square wave", nullptr, "15 45", MakeSoundSample},
};

}  // namespace

// The span covers the whole constant table in row order and, since kSamples has static storage,
// stays valid for the program's life. A row may have a null make and a set make_beside instead, as
// the sound row does, so a caller must check which of the two to call.
std::span<const SampleScene> SampleScenes() { return kSamples; }

// Returns a pointer into the table itself, never a copy, so nothing is freed by the caller.
const SampleScene* FindSampleScene(const char* name) {
  // A linear search with an exact, case-sensitive strcmp; the first equal row wins, so a later row
  // sharing a name could never be found. For example, "paths" matches the eighth row, while
  // "Paths" matches none.
  for (const SampleScene& sample : kSamples)
    if (std::strcmp(sample.name, name) == 0) return &sample;
  // Reached only when no row's name equals name, e.g. "sounds".
  return nullptr;
}
