// Where a leaf's copies sample it: N world positions per leaf segment (or N
// over a leaf without segments) at even arc lengths. Every copy of a leaf is
// the same samples placed differently, and the leaves one candidate gets on
// the trunk's segments read alike, so each distinct leaf is read once.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "my_standards/core/susi0_autoarray.h"
#include "object/generators/branch/branch_leaves.h"

// The samples of one leaf: `runs` runs of N points, run after run.
struct Tleaf_samples {
  T_auto_bDelete_array<LVector> points;
  LONG runs = 0;
  LONG leaf = -1;  // the leaf record they were read from
};

// The samples of every candidate's latest leaf, for one assembly.
class Tleaf_sampler {
 public:
  // Room for `candidates` candidates; FALSE when memory runs out.
  Bool reserve(LONG candidates);
  // The samples of leaves[index], N = points_per_run: those of an earlier
  // leaf of the same candidate when its spline reads alike, else read anew.
  // Null when the leaf's segments cannot all be read or memory runs out.
  const Tleaf_samples* samples_of(Hobj_and_info* leaves, LONG index, LONG points_per_run);

 private:
  T_auto_bDelete_array<Tleaf_samples> by_candidate_;
  Tleaf_samples unshared_;  // a leaf outside every candidate slot
};
