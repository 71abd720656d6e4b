// The sweep sample: a sweep generator "Sweep" over a path curving through a
// half circle, with two small polygon parts, a box and a pyramid, placed as
// instances with the default settings: ten placements alternating between
// the two parts.
#include "sample_table.h"

#include <cmath>
#include <numbers>

#include "object/framework/plugin_ids.h"

namespace sweep_sample {

// The module's sweep generator.
constexpr LONG kSweepGenerator = plugin_ids::sweep_generator;

constexpr LONG kPathPoints = 9;
constexpr Real kPathRadius = 400;

// A half circle of radius kPathRadius in the xz plane, smooth.
SplineObject* MakePath() {
  SplineObject* path = SplineObject::Alloc(kPathPoints, SPLINETYPE_AKIMA);
  LVector* p = path ? path->GetPointW() : nullptr;
  if (!p) {
    SplineObject::Free(path);
    return nullptr;
  }
  for (LONG i = 0; i < kPathPoints; ++i) {
    const Real a = std::numbers::pi * i / (kPathPoints - 1);
    p[i] = LVector(kPathRadius * std::cos(a), 0, kPathRadius * std::sin(a));
  }
  path->SetName(String("Path"));
  return path;
}

// A named mesh of that many points and polygons; null when it cannot be made.
PolygonObject* NewMesh(LONG points, LONG polygons, const char* name) {
  PolygonObject* mesh = PolygonObject::Alloc(points, polygons);
  if (mesh && (!mesh->GetPointW() || !mesh->GetPolygonW())) PolygonObject::Free(mesh);
  if (mesh) mesh->SetName(String(name));
  return mesh;
}

// A box of edge 2 h around the origin: eight points, six quads.
PolygonObject* MakeBox(Real h) {
  PolygonObject* box = NewMesh(8, 6, "Box");
  if (!box) return nullptr;
  LVector* p = box->GetPointW();
  CPolygon* v = box->GetPolygonW();
  for (LONG i = 0; i < 8; ++i) p[i] = LVector(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h);
  v[0] = CPolygon(0, 1, 3, 2);
  v[1] = CPolygon(4, 6, 7, 5);
  v[2] = CPolygon(0, 4, 5, 1);
  v[3] = CPolygon(2, 3, 7, 6);
  v[4] = CPolygon(0, 2, 6, 4);
  v[5] = CPolygon(1, 5, 7, 3);
  return box;
}

// A pyramid of base 2 h and height 2 h: five points, a quad and four triangles.
PolygonObject* MakePyramid(Real h) {
  PolygonObject* pyramid = NewMesh(5, 5, "Pyramid");
  if (!pyramid) return nullptr;
  LVector* p = pyramid->GetPointW();
  CPolygon* v = pyramid->GetPolygonW();
  p[0] = LVector(-h, -h, -h);
  p[1] = LVector(h, -h, -h);
  p[2] = LVector(h, -h, h);
  p[3] = LVector(-h, -h, h);
  p[4] = LVector(0, h, 0);
  v[0] = CPolygon(0, 1, 2, 3);
  v[1] = CPolygon(0, 4, 1);
  v[2] = CPolygon(1, 4, 2);
  v[3] = CPolygon(2, 4, 3);
  v[4] = CPolygon(3, 4, 0);
  return pyramid;
}

}  // namespace sweep_sample

BaseDocument* MakeSweepSample() {
  using namespace sweep_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* sweep = doc ? BaseObject::Alloc(kSweepGenerator) : nullptr;
  if (!sweep) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  sweep->SetName(String("Sweep"));
  doc->InsertObject(sweep, nullptr, nullptr);
  BaseObject* children[] = {MakePath(), MakeBox(20), MakePyramid(25)};
  bool whole = true;
  for (BaseObject* child : children) {
    if (child) {
      child->InsertUnderLast(sweep);
    } else {
      whole = false;
    }
  }
  if (!whole) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  return doc;
}
