// The growth sample, frames 0 to 90: a growth object "Grow" over a spiral of
// two arms (two segments) whose growth end is keyed from 0 at frame 0 to 1 at
// frame 90, and a morph object "Morph" over three children of 1, 2 and 3
// segments that it morphs through over the same frames.
#include "sample_table.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "object/framework/plugin_ids.h"

namespace growth_sample {

// The module's growth and morph objects and the parameters the sample sets.
constexpr LONG kGrowthObject = plugin_ids::growth_object;
constexpr LONG kMorphObject = plugin_ids::morph_object;
constexpr LONG kGrowthEnd = 600110;
constexpr LONG kSequenceOn = 505100;

constexpr LONG kFps = 30;
constexpr LONG kLastFrame = 90;

// A linear spline of the given runs, one segment record per run when there
// are several; null when the host cannot make it.
SplineObject* MakeRuns(const std::vector<std::vector<LVector>>& runs, const char* name) {
  LONG points = 0;
  for (const auto& run : runs) points += static_cast<LONG>(run.size());
  const LONG segments = runs.size() > 1 ? static_cast<LONG>(runs.size()) : 0;
  SplineObject* spline = SplineObject::Alloc(points, SPLINETYPE_LINEAR);
  if (!spline || (segments && !spline->ResizeObject(points, segments))) {
    SplineObject::Free(spline);
    return nullptr;
  }
  LVector* p = spline->GetPointW();
  for (size_t r = 0; r < runs.size(); ++r) {
    for (const LVector& v : runs[r]) *p++ = v;
    if (segments) spline->GetSegmentW()[r] = Segment{static_cast<LONG>(runs[r].size()), FALSE};
  }
  spline->SetName(String(name));
  return spline;
}

// One arm of the spiral: 24 points winding outwards from the centre, turned
// by `turn` radians.
std::vector<LVector> SpiralArm(Real turn) {
  std::vector<LVector> arm;
  for (int i = 0; i < 24; ++i) {
    const Real a = turn + 0.3 * i;
    const Real r = 10.0 + 6.0 * i;
    arm.push_back(LVector(r * std::cos(a), 0, r * std::sin(a)));
  }
  return arm;
}

// Run k of n: a straight line of 5 points at height 60 k, tilted by the child.
std::vector<LVector> Line(int k, int child) {
  std::vector<LVector> line;
  for (int i = 0; i < 5; ++i) line.push_back(LVector(-100 + 50.0 * i, 60.0 * k, 30.0 * child * (i - 2)));
  return line;
}

// Child `child` of the morph object: `runs` straight runs.
SplineObject* MorphChild(int child, int runs) {
  std::vector<std::vector<LVector>> lines;
  for (int k = 0; k < runs; ++k) lines.push_back(Line(k, child));
  return MakeRuns(lines, ("Child " + std::to_string(child)).c_str());
}

BaseObject* MakeGrow() {
  BaseObject* grow = BaseObject::Alloc(kGrowthObject);
  SplineObject* spiral = grow ? MakeRuns({SpiralArm(0), SpiralArm(std::numbers::pi)}, "Spiral") : nullptr;
  CTrack* track = spiral ? CTrack::Alloc(grow, DescLevel(kGrowthEnd, DA_REAL, kGrowthObject)) : nullptr;
  if (!track) {
    SplineObject::Free(spiral);
    BaseObject::Free(grow);
    return nullptr;
  }
  grow->SetName(String("Grow"));
  grow->GetDataInstance()->SetBool(kSequenceOn, FALSE);
  track->SetKey(BaseTime(0.0), 0.0);
  track->SetKey(BaseTime(kLastFrame, kFps), 1.0);
  grow->InsertTrackSorted(track);
  spiral->InsertUnderLast(grow);
  return grow;
}

BaseObject* MakeMorph() {
  BaseObject* morph = BaseObject::Alloc(kMorphObject);
  if (!morph) return nullptr;
  morph->SetName(String("Morph"));
  morph->SetMl(MatrixMove(LVector(400, 0, 0)));
  for (int child = 0; child < 3; ++child) {
    SplineObject* spline = MorphChild(child, child + 1);
    if (!spline) {
      BaseObject::Free(morph);
      return nullptr;
    }
    spline->InsertUnderLast(morph);
  }
  return morph;
}

}  // namespace growth_sample

BaseDocument* MakeGrowthSample() {
  using namespace growth_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  if (!doc) return nullptr;
  doc->SetFps(kFps);
  doc->SetMinTime(BaseTime(0.0));
  doc->SetMaxTime(BaseTime(kLastFrame, kFps));
  BaseObject* grow = MakeGrow();
  BaseObject* morph = grow ? MakeMorph() : nullptr;
  if (!morph) {
    BaseObject::Free(grow);
    BaseDocument::Free(doc);
    return nullptr;
  }
  doc->InsertObject(grow, nullptr, nullptr);
  doc->InsertObject(morph, nullptr, grow);
  return doc;
}
