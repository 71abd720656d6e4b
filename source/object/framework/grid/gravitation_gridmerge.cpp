// The merge of the grid's pass meshes into one polygon object.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_polygon.h"

#include "object/framework/grid/gravitation_gridpolygon.h"
#include "my_standards/scene/susi0_hostwrappers.h"

namespace {

// Only objects of the host's polygon type count as meshes; null or any other type gives null, so
// the counting loop and the copying loop skip exactly the same entries.
const PolygonObject* as_mesh(const BaseObject* op) {
  return op && op->GetType() == HOST_OBJECT_POLYGON ? static_cast<const PolygonObject*>(op) : nullptr;
}

const UVWTag* uvw_of(const PolygonObject& mesh) { return static_cast<const UVWTag*>(mesh.GetTag(HOST_TAG_UVW)); }

// The totals are summed in 64 bits, so adding up many large meshes cannot wrap around before
// FitHost compares them with the largest LONG.
struct MergeTotals {
  std::int64_t points = 0;
  std::int64_t polygons = 0;
  bool any_uvw = false;

  bool FitHost() const {
    constexpr std::int64_t most = std::numeric_limits<LONG>::max();
    return points <= most && polygons <= most;
  }
};

MergeTotals count_totals(const Hgen_objectlist& list) {
  MergeTotals totals;
  for (LONG i = 0; i < list.count; ++i) {
    const PolygonObject* mesh = as_mesh(list[i]);
    if (!mesh) continue;
    totals.points += mesh->GetPointCount();
    totals.polygons += mesh->GetPolygonCount();
    const UVWTag* uvw = uvw_of(*mesh);
    // A mesh counts as having UVW only if its tag holds at least one entry; an empty tag does not
    // call for a merged tag.
    totals.any_uvw = totals.any_uvw || (uvw && uvw->GetDataCount() > 0);
  }
  return totals;
}

// A UVW tag of `count` default squares; null without memory.
UVWTag* default_uvw_tag(LONG count) {
  UVWTag* uvw = call_UVWTag_Alloc(__LINE__, count);
  for (LONG i = 0; uvw && i < count; ++i) uvw->SetSlow(i, grid_default_uvw_square());
  return uvw;
}

struct MergeOffsets {
  LONG points = 0;
  LONG polygons = 0;
};

// Copies one mesh into the merged object at the offsets. Its UVW entries go
// to its own polygons' places, as far as its tag reaches.
void copy_mesh(const PolygonObject& mesh, PolygonObject& merged, UVWTag* merged_uvw, const MergeOffsets& at) {
  const LONG polygon_count = mesh.GetPolygonCount();
  const CPolygon* polygons = mesh.GetPolygonR();
  CPolygon* target = merged.GetPolygonW();
  for (LONG j = 0; j < polygon_count && polygons; ++j) {
    const CPolygon& p = polygons[j];
    target[at.polygons + j] = CPolygon(p.a + at.points, p.b + at.points, p.c + at.points, p.d + at.points);
  }
  const UVWTag* uvw = uvw_of(mesh);
  if (merged_uvw && uvw) {
    // Entries past either the mesh's polygon count or its tag's length are not copied, so those
    // polygons keep the default square written beforehand.
    const LONG entries = std::min(polygon_count, uvw->GetDataCount());
    for (LONG j = 0; j < entries; ++j) merged_uvw->SetSlow(at.polygons + j, uvw->GetSlow(j));
  }
  const LONG point_count = mesh.GetPointCount();
  // Points go to their offset after those of the earlier meshes, matching the shift added to the
  // polygon corners above.
  if (point_count > 0) std::copy_n(mesh.GetPointR(), point_count, merged.GetPointW() + at.points);
}

}  // namespace

BaseObject* combine_polygon_objects(Hgen_objectlist& list, LONG, LONG) {
  const MergeTotals totals = count_totals(list);
  // The check runs before anything is allocated; the message names the point count when that is
  // the one over the limit, otherwise the polygon count.
  if (!totals.FitHost()) {
    GeBuildPassedLimit(String(totals.points > std::numeric_limits<LONG>::max()
                                  ? "its point count would pass 2147483647"
                                  : "its polygon count would pass 2147483647"));
    return nullptr;
  }
  const auto points = static_cast<LONG>(totals.points);
  const auto polygons = static_cast<LONG>(totals.polygons);
  PolygonObject* merged = call_PolygonObject_Alloc(__LINE__, points, polygons);
  if (!merged) return nullptr;
  UVWTag* merged_uvw = nullptr;
  // If no mesh has UVW, or there are no polygons, the merged object gets no tag; otherwise
  // polygons of meshes without UVW keep default squares.
  if (totals.any_uvw && polygons > 0) {
    merged_uvw = default_uvw_tag(polygons);
    if (!merged_uvw) {
      // The merged object is freed here so a failed tag allocation leaks nothing.
      PolygonObject::Free(merged);
      return nullptr;
    }
  }
  MergeOffsets at;
  // The meshes are walked in the same order as in count_totals, so the offsets stay within the
  // allocated sizes: meshes of 4 points and 1 polygon, then 6 points and 2 polygons, put the
  // second mesh's corners at indices raised by 4 and its polygons at slots 1 and 2.
  for (LONG i = 0; i < list.count; ++i) {
    const PolygonObject* mesh = as_mesh(list[i]);
    if (!mesh) continue;
    copy_mesh(*mesh, *merged, merged_uvw, at);
    at.points += mesh->GetPointCount();
    at.polygons += mesh->GetPolygonCount();
  }
  // The tag is inserted only after every mesh has been copied into it.
  if (merged_uvw) merged->InsertTag(merged_uvw, nullptr);
  return merged;
}
