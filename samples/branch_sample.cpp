// The branch sample: a branch generator "Branch" over a trunk of three
// segments, with two tagged leaf splines (3 and 5 copies around the trunk)
// and a tagged nested branch generator "Bough" that grows twigs of its own.
#include "sample_table.h"
#include "object/framework/plugin_ids.h"

namespace branch_sample {

// The module's branch generator, its Branchinfo tag and the parameters the sample sets.
constexpr LONG kBranchGenerator = plugin_ids::branch_generator;
constexpr LONG kBranchinfoTag = plugin_ids::branchinfo_tag;
constexpr LONG kPosition = 82100;
constexpr LONG kCopies = 83200;
constexpr LONG kRadiusA = 83300;

constexpr LONG kTrunkSegments = 3;
constexpr LONG kPointsPerSegment = 3;

// Three parallel upright segments of height 300, 150 apart along X.
SplineObject* MakeTrunk() {
  constexpr LONG count = kTrunkSegments * kPointsPerSegment;
  SplineObject* trunk = SplineObject::Alloc(count, SPLINETYPE_LINEAR);
  if (!trunk || !trunk->ResizeObject(count, kTrunkSegments)) {
    SplineObject::Free(trunk);
    return nullptr;
  }
  LVector* points = trunk->GetPointW();
  for (LONG s = 0; s < kTrunkSegments; ++s) {
    for (LONG k = 0; k < kPointsPerSegment; ++k) points[s * kPointsPerSegment + k] = LVector(150.0 * s, 150.0 * k, 0);
    trunk->GetSegmentW()[s] = Segment{kPointsPerSegment, FALSE};
  }
  trunk->SetName(String("Trunk"));
  return trunk;
}

// A bowed leaf spline with a Branchinfo tag; null when it cannot be made.
SplineObject* MakeLeaf(const char* name, Real position, LONG copies, Real length) {
  SplineObject* leaf = SplineObject::Alloc(3, SPLINETYPE_LINEAR);
  BaseTag* tag = leaf ? leaf->MakeTag(kBranchinfoTag) : nullptr;
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) {
    SplineObject::Free(leaf);
    return nullptr;
  }
  LVector* points = leaf->GetPointW();
  points[0] = LVector(0, 0, 0);
  points[1] = LVector(length / 2, length / 4, 0);
  points[2] = LVector(length, length / 2, 0);
  bc->SetReal(kPosition, position);
  bc->SetLong(kCopies, copies);
  bc->SetReal(kRadiusA, 10.0);
  leaf->SetName(String(name));
  return leaf;
}

// A tagged branch generator with a straight trunk and one tagged leaf of two
// copies; null when it cannot be made.
BaseObject* MakeBough() {
  BaseObject* bough = BaseObject::Alloc(kBranchGenerator);
  SplineObject* trunk = bough ? SplineObject::Alloc(2, SPLINETYPE_LINEAR) : nullptr;
  BaseTag* tag = trunk ? bough->MakeTag(kBranchinfoTag) : nullptr;
  SplineObject* twig = tag ? MakeLeaf("BoughTwig", 0.5, 2, 20) : nullptr;
  if (!twig) {
    SplineObject::Free(trunk);
    BaseObject::Free(bough);
    return nullptr;
  }
  trunk->GetPointW()[1] = LVector(0, 80, 0);
  trunk->SetName(String("BoughTrunk"));
  tag->GetDataInstance()->SetReal(kPosition, 0.5);
  tag->GetDataInstance()->SetLong(kCopies, 2);
  bough->SetName(String("Bough"));
  trunk->InsertUnderLast(bough);
  twig->InsertUnderLast(bough);
  return bough;
}

}  // namespace branch_sample

BaseDocument* MakeBranchSample() {
  using namespace branch_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* branch = doc ? BaseObject::Alloc(kBranchGenerator) : nullptr;
  SplineObject* trunk = branch ? MakeTrunk() : nullptr;
  SplineObject* leaf_a = trunk ? MakeLeaf("Twig", 0.3, 3, 60) : nullptr;
  SplineObject* leaf_b = leaf_a ? MakeLeaf("Sprig", 0.7, 5, 40) : nullptr;
  BaseObject* bough = leaf_b ? MakeBough() : nullptr;
  if (!bough) {
    SplineObject::Free(leaf_b);
    SplineObject::Free(leaf_a);
    SplineObject::Free(trunk);
    BaseObject::Free(branch);
    BaseDocument::Free(doc);
    return nullptr;
  }
  branch->SetName(String("Branch"));
  doc->InsertObject(branch, nullptr, nullptr);
  trunk->InsertUnderLast(branch);
  leaf_a->InsertUnderLast(branch);
  leaf_b->InsertUnderLast(branch);
  bough->InsertUnderLast(branch);
  return doc;
}
