// The branch copies of one evaluation: one small linear spline per copy in a
// result list, folded into a temporary hierarchy whose matrices carry every
// copy into the generator's space, and torn down again.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/scene/susi0_objlists.h"
#include "object/generators/branch/branch_leafsamples.h"
#include "object/splines/lists/gravitation_splinelist.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// The inverse of m; the identity for a singular m, so that a degenerate
// matrix never fails an evaluation.
inline LMatrix inverse_or_identity(const LMatrix& m) { return m.Det() == 0 ? LMatrix() : !m; }

// One node of the result list; it owns its spline.
struct Hbg0_rec {
  SplineObject* obj = nullptr;
  LONG leaf_index = -1;
  LONG copy_index = -1;
  Hbg0_rec* next = nullptr;
  Hbg0_rec* children = nullptr;  // folded and freed with the node; no builder fills it
};

// The request to build one copy; the list travels in it.
struct Hparmfor_HIC_spline_with_active_tag_A {
  LONG point_count = 4;  // points per leaf segment
  LONG leaf_index = -1;
  LMatrix copy_matrix;   // the copy within its leaf's attachment frame
  Hbg0_rec* head = nullptr;
  Hbg0_rec* tail = nullptr;
  LONG copy_index = -1;
  LMatrix object_inverse;  // into the leaf object's own space
  // The leaf's samples, read once for all copies of the leaf.
  const Tleaf_samples* samples = nullptr;
};

// The fold of a child list: its first object is the root, every later object
// and every record's own child fold go below it; null for an empty list or
// another mode than 0.
BaseObject* get_retobject(LONG mode, Hbg0_rec* head);
// Frees the list with every copy's spline and sets head to null. Any mode but
// 100 first takes the copies out of the hierarchy they were folded into, so
// that each spline is freed exactly once.
void erase_bg0_rec_ret_spline(Hbg0_rec*& head, LONG mode);
// Frees first, its following siblings and everything below them; first is
// null afterwards. The mode is not read.
void erase_botmp(BaseObject*& first, LONG mode);
// Takes every object of the snapshot out of its parent, deeper and later ones first.
void remove_object_hier(HobjectHierarchyDeb& snapshot);
