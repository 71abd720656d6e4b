// Reading a leaf's samples once: through one reusable spline per leaf
// segment, not a host spline each, and shared between the leaves that read
// alike.
#include "object/generators/branch/branch_leafsamples.h"

#include <climits>
#include <cstring>

#include "object/splines/ops/gravitation_splinesplit.h"

namespace {

template <typename T>
bool same_items(const T* a, const T* b, LONG count) {
  if (!a || !b) return a == b;
  return std::memcmp(a, b, sizeof(T) * static_cast<std::size_t>(count)) == 0;
}

// Whether two leaf splines give the same samples: the same spline, or one
// alike in every bit that the sampling and the world matrix read.
bool reads_alike(TSplineObjectHandler& a, TSplineObjectHandler& b) {
  SplineObject* sa = a.get_spline();
  SplineObject* sb = b.get_spline();
  if (!sa || !sb) return false;
  if (sa == sb) return true;
  const LONG points = sa->GetPointCount();
  const LONG segments = sa->GetSegmentCount();
  return points == sb->GetPointCount() && segments == sb->GetSegmentCount() &&
         sa->GetInterpolationType() == sb->GetInterpolationType() && sa->IsClosed() == sb->IsClosed() &&
         a.closed_word == b.closed_word && a.GetMg() == b.GetMg() &&
         same_items(sa->GetPointR(), sb->GetPointR(), points) &&
         same_items(sa->GetSegmentR(), sb->GetSegmentR(), segments) &&
         same_items(sa->GetTangentR(), sb->GetTangentR(), points);
}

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
  if (runs < leaf.leaf_segment_count || static_cast<long long>(runs) * n > INT_MAX ||
      !samples.points.alloc(runs * n)) {
    return false;
  }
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
      reads_alike(leaves[slot.leaf].leaf_spline, leaf.leaf_spline)) {
    return &slot;
  }
  slot.leaf = -1;
  if (!read_samples(leaf, points_per_run, slot)) return nullptr;
  slot.leaf = index;
  return &slot;
}
