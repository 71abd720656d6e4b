// The mixing sample: a mixing generator "Mix" at mix 0.5 over a zigzag of
// three segments and an arc of two. Each output segment is seven points
// halfway between a zigzag segment and an arc segment; the third zigzag
// segment has no arc of its own and is paired with the arc's first again.
#include "sample_table.h"

#include <cmath>
#include <numbers>

#include "object/framework/plugin_ids.h"

namespace mix_sample {

// The module's mixing generator and the parameter the sample sets.
constexpr LONG kMixingGenerator = plugin_ids::mixing_generator;
constexpr LONG kMixValue = 50030;

constexpr LONG kZigzagSegments = 3;
constexpr LONG kZigzagPoints = 5;
constexpr LONG kArcSegments = 2;
constexpr LONG kArcPoints = 9;
// Segment k of either child lies in the plane z = kSegmentSpacing * k.
constexpr Real kSegmentSpacing = 100;

// A linear spline of `segments` open segments of `points` points each, the
// k-th point of segment s at point(k, s); null when the host has none.
template <class PointOf>
SplineObject* MakeSegmented(LONG segments, LONG points, PointOf point, const char* name) {
  SplineObject* spline = SplineObject::Alloc(segments * points, SPLINETYPE_LINEAR);
  if (!spline || !spline->ResizeObject(segments * points, segments)) {
    SplineObject::Free(spline);
    return nullptr;
  }
  LVector* p = spline->GetPointW();
  for (LONG s = 0; s < segments; ++s) {
    spline->GetSegmentW()[s] = Segment{points, FALSE};
    for (LONG k = 0; k < points; ++k) p[s * points + k] = point(k, s);
  }
  spline->SetName(String(name));
  return spline;
}

// From x = -150 to 150 in steps of 75, up and down between y = 0 and a
// height that grows with the segment (40, 80, 120), so that the third output
// segment differs from the second although both meet the arc's first.
SplineObject* MakeZigzag() {
  return MakeSegmented(
      kZigzagSegments, kZigzagPoints,
      [](LONG k, LONG s) {
        return LVector(-150 + 75 * k, k % 2 == 1 ? 40.0 * (s + 1) : 0.0, kSegmentSpacing * s);
      },
      "Zigzag");
}

// Half a circle of radius 150 over the zigzag, centred at y = 100.
SplineObject* MakeArc() {
  return MakeSegmented(
      kArcSegments, kArcPoints,
      [](LONG k, LONG s) {
        const Real angle = std::numbers::pi * static_cast<Real>(k) / (kArcPoints - 1);
        return LVector(-150 * std::cos(angle), 100 + 150 * std::sin(angle), kSegmentSpacing * s);
      },
      "Arc");
}

}  // namespace mix_sample

BaseDocument* MakeMixSample() {
  using namespace mix_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* mix = doc ? BaseObject::Alloc(kMixingGenerator) : nullptr;
  SplineObject* zigzag = mix ? MakeZigzag() : nullptr;
  SplineObject* arc = zigzag ? MakeArc() : nullptr;
  if (!arc) {
    SplineObject::Free(zigzag);
    BaseObject::Free(mix);
    BaseDocument::Free(doc);
    return nullptr;
  }
  mix->SetName(String("Mix"));
  mix->GetDataInstance()->SetReal(kMixValue, 0.5);
  doc->InsertObject(mix, nullptr, nullptr);
  zigzag->InsertUnderLast(mix);
  arc->InsertUnderLast(mix);
  return doc;
}
