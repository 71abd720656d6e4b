// The helix sample: a helix generator "Helix" over a path of two segments, a
// straight run along +Z and a run that goes along +Z and then turns by a
// right angle to +X, where the frame carried along the path has to turn with
// it. The generator keeps its defaults: 49 points per segment, eleven turns,
// a radius growing from 10 to 50.
#include "sample_table.h"
#include "object/framework/plugin_ids.h"

namespace helix_sample {

// The module's helix generator.
constexpr LONG kHelixGenerator = plugin_ids::helix_generator;

// Run 1 from the origin up +Z; run 2 beside it, up +Z and then along +X.
constexpr LONG kFirstRunPoints = 2;
constexpr LONG kSecondRunPoints = 3;
const LVector kPathPoints[] = {LVector(0, 0, 0), LVector(0, 0, 400), LVector(200, 0, 0), LVector(200, 0, 300),
                               LVector(500, 0, 300)};

SplineObject* MakePath() {
  SplineObject* path = SplineObject::Alloc(kFirstRunPoints + kSecondRunPoints, SPLINETYPE_LINEAR);
  if (!path || !path->ResizeObject(kFirstRunPoints + kSecondRunPoints, 2)) {
    SplineObject::Free(path);
    return nullptr;
  }
  LVector* p = path->GetPointW();
  for (LONG i = 0; i < kFirstRunPoints + kSecondRunPoints; ++i) p[i] = kPathPoints[i];
  Segment* segments = path->GetSegmentW();
  segments[0] = Segment{kFirstRunPoints, FALSE};
  segments[1] = Segment{kSecondRunPoints, FALSE};
  path->SetName(String("Path"));
  return path;
}

}  // namespace helix_sample

BaseDocument* MakeHelixSample() {
  using namespace helix_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* helix = doc ? BaseObject::Alloc(kHelixGenerator) : nullptr;
  SplineObject* path = helix ? MakePath() : nullptr;
  if (!path) {
    BaseObject::Free(helix);
    BaseDocument::Free(doc);
    return nullptr;
  }
  helix->SetName(String("Helix"));
  doc->InsertObject(helix, nullptr, nullptr);
  path->InsertUnderLast(helix);
  return doc;
}
