// Reading a leaf's samples once: through one reusable spline per leaf
// segment, not a host spline each, and shared between the leaves that read
// alike.
#include "object/generators/branch/branch_leafsamples.h"

#include <climits>

#include "object/generators/branch/branch_spline_alike.h"
#include "object/splines/ops/gravitation_splinesplit.h"

namespace {

// N points of the handle at even arc lengths, in world space.
void sample_run(TSplineObjectHandler& h, const LMatrix& world, LONG n, LVector* out) {
  for (LONG k = 0; k < n; ++k) {
    const Real t = n > 1 ? static_cast<Real>(k) / (n - 1) : 0.0;
    out[k] = world * h.InfoEvalSplinePointUTN(t, 1);
  }
}

// The leaf's runs read into `samples`: every segment through one piece when
// it has segment records, else the whole leaf as one run.
bool read_samples(Hobj_and_info& leaf, LONG n, Tleaf_samples& samples) {
  const LMatrix world = leaf.leaf_spline.GetMg();
  if (leaf.leaf_segment_count < 1) {
    if (!samples.points.alloc(n)) return false;
    samples.runs = 1;
    sample_run(leaf.leaf_spline, world, n, samples.points.data);
    return true;
  }
  Tsegment_piece piece(leaf.leaf_spline);
  const LONG runs = piece.count();
  if (static_cast<long long>(runs) * n > INT_MAX) {
    GeBuildPassedLimit(String("a leaf's sample count would pass 2147483647"));
    return false;
  }
  if (runs < leaf.leaf_segment_count || !samples.points.alloc(runs * n)) return false;
  samples.runs = runs;
  for (LONG s = 0; s < runs; ++s) {
    TSplineObjectHandler* segment = piece.load(s);
    if (!segment) return false;
    sample_run(*segment, world, n, samples.points.data + s * n);
  }
  return true;
}

}  // namespace

Bool Tleaf_sampler::reserve(LONG candidates) { return candidates < 1 || by_candidate_.alloc(candidates); }

const Tleaf_samples* Tleaf_sampler::samples_of(Hobj_and_info* leaves, LONG index, LONG points_per_run) {
  Hobj_and_info& leaf = leaves[index];
  const LONG c = leaf.candidate;
  Tleaf_samples& slot = c >= 0 && c < by_candidate_.count ? by_candidate_.data[c] : unshared_;
  if (slot.leaf >= 0 && slot.points.count == slot.runs * points_per_run &&
      leaves[slot.leaf].leaf_segment_count == leaf.leaf_segment_count &&
      splines_read_alike(leaves[slot.leaf].leaf_spline, leaf.leaf_spline)) {
    return &slot;
  }
  slot.leaf = -1;
  if (!read_samples(leaf, points_per_run, slot)) return nullptr;
  slot.leaf = index;
  return &slot;
}
