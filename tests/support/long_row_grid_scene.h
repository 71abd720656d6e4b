// A scene file of a grid generator whose first row holds millions of points,
// written without the disk or the memory they would take: the row's point
// record is a hole of the file, which reads as zeros. The scene otherwise is
// the grid sample's: a grid "Grid" giving one polygon mesh (UV mode 1) over
// three linear rows, the second and third the sample's own rows of four
// points at z = 100 and 200. The first row starts at (-150, 0, 0); every
// point after that lies at the origin.
//
// The grid generator must be registered in the writing process: a started
// module, or the module's plug-ins registered by hand.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"
#include "hostsdk/hostsdk.h"
#include "support/sparse_file.h"

namespace long_row_grid_scene {

inline constexpr LONG kGridGenerator = 1018163;
inline constexpr LONG kGridOutputType = 600200;
inline constexpr LONG kGridOutputPolygonMesh = 2;
inline constexpr LONG kGridUvMode = 800300;
// The first row's first point; it marks the row's record in the file.
inline const LVector kFirstPoint(-150, 0, 0);

inline SplineObject* Row(const std::vector<LVector>& points, const char* name) {
  SplineObject* spline = SplineObject::Alloc(static_cast<LONG>(points.size()), SPLINETYPE_LINEAR);
  if (!spline || !spline->GetPointW()) {
    SplineObject::Free(spline);
    return nullptr;
  }
  std::copy(points.begin(), points.end(), spline->GetPointW());
  spline->SetName(String(name));
  return spline;
}

// The sample's row `row` (1 or 2): four points from x = -150 to 150, bowed
// upwards in y, at z = 100 * row.
inline SplineObject* SampleRow(int row, const char* name) {
  const Real bow = row == 1 ? 60 : 30;
  std::vector<LVector> points;
  for (int i = 0; i < 4; ++i) {
    const Real x = -150 + 100 * i;
    points.push_back(LVector(x, bow * (1 - (x / 150) * (x / 150)), 100 * row));
  }
  return Row(points, name);
}

// The scene with a first row of its one first point; empty when it cannot be
// made or written.
inline std::vector<std::uint8_t> SceneOfOnePointRow() {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* grid = doc ? BaseObject::Alloc(kGridGenerator) : nullptr;
  std::vector<std::uint8_t> bytes;
  if (grid) {
    grid->SetName(String("Grid"));
    grid->GetDataInstance()->SetLong(kGridOutputType, kGridOutputPolygonMesh);
    grid->GetDataInstance()->SetLong(kGridUvMode, 1);
    doc->InsertObject(grid, nullptr, nullptr);
    SplineObject* rows[] = {Row({kFirstPoint}, "Row 0"), SampleRow(1, "Row 1"), SampleRow(2, "Row 2")};
    bool made = true;
    for (SplineObject* row : rows) {
      if (row) row->InsertUnderLast(grid);
      made = made && row;
    }
    HyperFile* hf = made ? hostctl::NewWritingHyperFile() : nullptr;
    if (hf && hostctl::WriteDocument(doc, hf, nullptr)) bytes = hostctl::HyperFileBytes(hf);
    HyperFile::Free(hf);
  }
  BaseDocument::Free(doc);
  return bytes;
}

inline void PutLLong(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int b = 0; b < 8; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

// Writes the scene with a first row of `points` points to `path`; false when
// it cannot be made or written.
inline bool WriteLongRowGridScene(const std::string& path, LONG points) {
  if (points < 1) return false;
  const std::vector<std::uint8_t> bytes = SceneOfOnePointRow();
  // The first row's record as the stream holds it: its length, then the point.
  std::vector<std::uint8_t> record;
  PutLLong(record, sizeof(LVector));
  const auto* first = reinterpret_cast<const std::uint8_t*>(&kFirstPoint);
  record.insert(record.end(), first, first + sizeof(LVector));
  const auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
  if (at == bytes.end() || std::search(at + 1, bytes.end(), record.begin(), record.end()) != bytes.end()) return false;
  std::vector<std::uint8_t> head(bytes.begin(), at);
  PutLLong(head, static_cast<std::uint64_t>(points) * sizeof(LVector));
  head.insert(head.end(), first, first + sizeof(LVector));
  const std::vector<std::uint8_t> tail(at + static_cast<std::ptrdiff_t>(record.size()), bytes.end());
  return WriteSparseFileWithHole(path, head, static_cast<std::uint64_t>(points - 1) * sizeof(LVector), tail);
}

}  // namespace long_row_grid_scene
