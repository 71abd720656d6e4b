// The tween sample: a tween generator "Tween" over two polygon grids of equal
// point count, a flat one and the same grid raised into a dome, set apart.
// Its blend value is animated from 0 at frame 0 to 1 at frame 90, so that at
// frame 45 the output lies halfway between the two.
#include "sample_table.h"
#include "object/framework/plugin_ids.h"

namespace tween_sample {

// The module's tween generator and its blend value parameter.
constexpr LONG kTweenGenerator = plugin_ids::tween_generator;
constexpr LONG kBlendValue = 10600;

constexpr LONG kFps = 30;
constexpr LONG kLastFrame = 90;
constexpr LONG kCells = 8;  // quads along each side
constexpr LONG kSide = kCells + 1;
constexpr Real kSize = 200;  // edge length of the grid
constexpr Real kDomeHeight = 120;

// A kSide by kSide grid in the xz plane around the origin; each point lifted
// by `height` times a bump that is 1 in the middle and 0 along the edges.
PolygonObject* MakeGrid(const char* name, Real height, Real x_offset) {
  PolygonObject* grid = PolygonObject::Alloc(kSide * kSide, kCells * kCells);
  LVector* p = grid ? grid->GetPointW() : nullptr;
  CPolygon* v = grid ? grid->GetPolygonW() : nullptr;
  if (!p || !v) {
    PolygonObject::Free(grid);
    return nullptr;
  }
  for (LONG row = 0; row < kSide; ++row) {
    for (LONG col = 0; col < kSide; ++col) {
      const Real u = static_cast<Real>(col) / kCells * 2 - 1;  // -1..1
      const Real w = static_cast<Real>(row) / kCells * 2 - 1;
      p[row * kSide + col] = LVector(u * kSize / 2, height * (1 - u * u) * (1 - w * w), w * kSize / 2);
    }
  }
  for (LONG row = 0; row < kCells; ++row) {
    for (LONG col = 0; col < kCells; ++col) {
      const LONG a = row * kSide + col;
      v[row * kCells + col] = CPolygon(a, a + kSide, a + kSide + 1, a + 1);
    }
  }
  grid->SetName(String(name));
  grid->SetMl(MatrixMove(LVector(x_offset, 0, 0)));
  return grid;
}

// Keys the tween's blend value from 0 at frame 0 to 1 at the last frame.
bool KeyBlendValue(BaseObject* tween) {
  CTrack* track = CTrack::Alloc(tween, DescLevel(kBlendValue, DA_REAL, kTweenGenerator));
  if (!track) return false;
  track->SetKey(BaseTime(0, kFps), 0.0);
  track->SetKey(BaseTime(kLastFrame, kFps), 1.0);
  tween->InsertTrackSorted(track);
  return true;
}

}  // namespace tween_sample

BaseDocument* MakeTweenSample() {
  using namespace tween_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* tween = doc ? BaseObject::Alloc(kTweenGenerator) : nullptr;
  if (!tween) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  doc->SetFps(kFps);
  doc->SetMinTime(BaseTime(0, kFps));
  doc->SetMaxTime(BaseTime(kLastFrame, kFps));
  tween->SetName(String("Tween"));
  doc->InsertObject(tween, nullptr, nullptr);
  PolygonObject* flat = MakeGrid("Flat", 0, -200);
  PolygonObject* dome = MakeGrid("Dome", kDomeHeight, 200);
  if (!flat || !dome || !KeyBlendValue(tween)) {
    PolygonObject::Free(flat);
    PolygonObject::Free(dome);
    BaseDocument::Free(doc);
    return nullptr;
  }
  flat->InsertUnderLast(tween);
  dome->InsertUnderLast(tween);
  return doc;
}
