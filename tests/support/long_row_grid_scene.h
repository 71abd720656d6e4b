// The grid sample (samples/grid_sample.cpp) as a scene file whose first row
// holds millions of points, written without the disk or the memory they
// would take: the row keeps its first point, and the rest of its point record
// is a hole of the file, which reads as zeros (every point after the first
// lies at the origin). The sample's grid gives one polygon mesh of three rows
// of three samples.
//
// The grid generator must be registered in the writing process: a started
// module, or the module's plug-ins registered by hand.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"
#include "hostsdk/hostsdk.h"
#include "sample_table.h"
#include "support/sparse_file.h"

namespace long_row_grid_scene {

inline constexpr LONG kGridGenerator = 1018163;

inline void PutLLong(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int b = 0; b < 8; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

// The sample's bytes with its first row cut to its first point, and that
// point; empty bytes when the sample cannot be made or written.
struct OnePointRowScene {
  std::vector<std::uint8_t> bytes;
  LVector first;
};

inline OnePointRowScene SampleWithOnePointRow() {
  OnePointRowScene scene;
  BaseDocument* doc = MakeGridSample();
  BaseObject* grid = doc ? doc->GetFirstObject() : nullptr;
  BaseObject* row = grid ? grid->GetDown() : nullptr;
  if (row && row->GetType() == HOST_OBJECT_SPLINE) {
    auto* spline = static_cast<SplineObject*>(row);
    HyperFile* hf = spline->ResizeObject(1, 0) ? hostctl::NewWritingHyperFile() : nullptr;
    if (hf && hostctl::WriteDocument(doc, hf, nullptr)) {
      scene.bytes = hostctl::HyperFileBytes(hf);
      scene.first = spline->GetPointR()[0];
    }
    HyperFile::Free(hf);
  }
  BaseDocument::Free(doc);
  return scene;
}

// Writes the sample with a first row of `points` points to `path`; false
// when it cannot be made or written.
inline bool WriteLongRowGridScene(const std::string& path, LONG points) {
  if (points < 1) return false;
  const OnePointRowScene scene = SampleWithOnePointRow();
  // The first row's point record as the stream holds it: its length, then
  // the point. No other record of the sample reads so.
  std::vector<std::uint8_t> record;
  PutLLong(record, sizeof(LVector));
  const auto* first = reinterpret_cast<const std::uint8_t*>(&scene.first);
  record.insert(record.end(), first, first + sizeof(LVector));
  const auto& bytes = scene.bytes;
  const auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
  if (at == bytes.end() || std::search(at + 1, bytes.end(), record.begin(), record.end()) != bytes.end()) return false;
  std::vector<std::uint8_t> head(bytes.begin(), at);
  PutLLong(head, static_cast<std::uint64_t>(points) * sizeof(LVector));
  head.insert(head.end(), first, first + sizeof(LVector));
  const std::vector<std::uint8_t> tail(at + static_cast<std::ptrdiff_t>(record.size()), bytes.end());
  return WriteSparseFileWithHole(path, head, static_cast<std::uint64_t>(points - 1) * sizeof(LVector), tail);
}

}  // namespace long_row_grid_scene
