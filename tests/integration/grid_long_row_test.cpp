// The grid sample with a first row of twenty times the project's count
// maximum of points, loaded from a sparse scene file and evaluated by the
// host: the row stands as its first points before anything copies it, so the
// evaluation holds less at its peak than one more copy of the row's points.
// The host's allocations are counted by the test program's own operator new,
// the module's by the host table.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "failing_new.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "started_module.h"
#include "support/long_row_grid_scene.h"

namespace {

constexpr LONG kRowPoints = 2000000;

class GridLongRowTest : public StartedModuleTest {};

TEST_F(GridLongRowTest, TheEvaluationHoldsLessThanTheRowsPointsAtItsPeak) {
  const std::string path = Path("long-row.scene");
  ASSERT_TRUE(long_row_grid_scene::WriteLongRowGridScene(path, kRowPoints));
  std::string error;
  BaseDocument* doc = hostctl::LoadDocument(Filename(path.c_str()), &error);
  ASSERT_NE(doc, nullptr) << error;
  hostctl::OpenDocument(doc);
  BaseObject* grid = doc->GetFirstObject();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetType(), long_row_grid_scene::kGridGenerator);
  ASSERT_NE(grid->GetDown(), nullptr);
  ASSERT_EQ(static_cast<SplineObject*>(grid->GetDown())->GetPointCount(), kRowPoints);

  const std::size_t host_before = failing_new::LiveBytes();
  const std::int64_t table_before = hostctl::GetAllocStats().live_bytes;
  failing_new::ResetPeakLiveBytes();
  hostctl::ResetPeakLiveBytes();
  doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  const std::size_t host_peak = failing_new::PeakLiveBytes() - host_before;
  const auto table_peak = static_cast<std::size_t>(hostctl::GetAllocStats().peak_live_bytes - table_before);

  // Three rows of three samples: the long row is in the mesh, not left out.
  EXPECT_EQ(hostctl::DescribeOutput(grid->GetCache()), "polygon points=9");
  const std::size_t row_bytes = static_cast<std::size_t>(kRowPoints) * sizeof(LVector);
  EXPECT_LT(host_peak + table_peak, row_bytes)
      << "host " << host_peak << " bytes, host table " << table_peak << " bytes at the peak";
}

}  // namespace
