// The grid sample: a grid generator "Grid" over three linear splines of four
// points, bowed in y, at z = 0, 100 and 200, set to output one polygon mesh
// with the UV mode 1.
#include "sample_table.h"

#include <string>

#include "object/framework/plugin_ids.h"

namespace grid_sample {

// The module's grid generator and the parameters the sample sets.
constexpr LONG kGridGenerator = plugin_ids::grid_generator;
constexpr LONG kGridOutputType = 600200;
constexpr LONG kGridOutputPolygonMesh = 2;
constexpr LONG kGridUvMode = 800300;

constexpr int kRows = 3;
constexpr LONG kPointsPerRow = 4;

// Row `row` of the sample: four points from x = -150 to 150, bowed upwards
// in y (more in the middle row), at z = 100 * row.
SplineObject* MakeRow(int row) {
  SplineObject* spline = SplineObject::Alloc(kPointsPerRow, SPLINETYPE_LINEAR);
  LVector* p = spline ? spline->GetPointW() : nullptr;
  if (!p) {
    SplineObject::Free(spline);
    return nullptr;
  }
  const Real bow = row == 1 ? 60 : 30;
  for (LONG i = 0; i < kPointsPerRow; ++i) {
    const Real x = -150 + 100 * i;
    p[i] = LVector(x, bow * (1 - (x / 150) * (x / 150)), 100 * row);
  }
  spline->SetName(String(("Row " + std::to_string(row)).c_str()));
  return spline;
}

}  // namespace grid_sample

BaseDocument* MakeGridSample() {
  using namespace grid_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* grid = doc ? BaseObject::Alloc(kGridGenerator) : nullptr;
  if (!grid) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  grid->SetName(String("Grid"));
  grid->GetDataInstance()->SetLong(kGridOutputType, kGridOutputPolygonMesh);
  grid->GetDataInstance()->SetLong(kGridUvMode, 1);
  doc->InsertObject(grid, nullptr, nullptr);
  for (int row = 0; row < kRows; ++row) {
    SplineObject* spline = MakeRow(row);
    if (!spline) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    spline->InsertUnderLast(grid);
  }
  return doc;
}
