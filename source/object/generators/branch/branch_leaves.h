// The leaf records of one branch evaluation, and the copies a leaf's tag asks
// for: their angles around the trunk and their radii.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_object.h"
#include "my_standards/core/susi0_autoarray.h"
#include "object/generators/branch/branch_rail.h"
#include "object/generators/branch/branch_tag_parms.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// Leaf classes.
enum : LONG {
  LEAF_UNCLASSIFIED = -1,
  LEAF_SPLINE = 512,
  LEAF_GROUP_SPLINE = 0x4000200,  // a null group whose first usable descendant is a spline
  LEAF_GROUP_NESTED = 0x4000100,  // a null group that holds a nested branch generator
  LEAF_NESTED = 0x5000100,        // a nested branch generator
};

// The tag a leaf carries before one is read into it: the defaults with no
// copy, so that an unread leaf contributes nothing.
inline Hbranchtag_parms unread_leaf_tag() {
  Hbranchtag_parms tag;
  tag.copies = 0;
  return tag;
}

// One leaf: a tagged child of the generator on one trunk segment.
// The evaluation a leaf belongs to.
struct Hbranch_evaluation {
  BaseObject* generator = nullptr;
  BaseDocument* document = nullptr;
  Real time = 0.0;
  BaseThread* thread = nullptr;
  LONG caller_code = 0;
  void* caller_record = nullptr;
  // The evaluation's trunk rails, once made: a nested generator over a trunk
  // segment alike takes them rather than sampling its own.
  Hrail_span rails;
};

struct Hobj_and_info {
  Hbranch_evaluation evaluation;
  LONG angles_state = -1;  // 0 once copy_angles is filled
  T_auto_bDelete_array<Real> copy_angles;  // radians, one per copy
  T_auto_bDelete_array<Real> copy_radii;
  LONG copy_angle_count() const { return copy_angles.count; }
  LONG copy_radius_count() const { return copy_radii.count; }
  LONG pass_index = -1;     // the trunk segment of the search pass (per segment), else 0
  LONG candidate = -1;      // the position of its child among the candidates
  LONG segment_index = -1;  // the trunk segment the placement found
  LONG placed = 0;
  TSplineObjectHandler leaf_spline;
  TSplineObjectHandler nested_trunk;
  BaseObject* leaf_object = nullptr;
  Hbranchtag_parms tag = unread_leaf_tag();
  // The attachment frame on the trunk: origin, rail (X), tangent (Y), cross (Z).
  LVector frame_origin{0, 0, 0};
  LVector frame_rail{1, 0, 0};
  LVector frame_tangent{0, 1, 0};
  LVector frame_cross{0, 0, 1};
  LMatrix adjust_matrix;
  LONG leaf_class = LEAF_UNCLASSIFIED;
  LONG leaf_segment_count = 0;
};

// What the evaluation of a null group or of a nested branch generator found.
enum : LONG {
  LEAF_EVALUATE_GROUP = 0x1010,
  LEAF_EVALUATE_NESTED = 0x2020,
};
enum : LONG {
  LEAF_FOUND_SPLINE = 48,        // a spline child of the group
  LEAF_FOUND_GROUP_NESTED = 64,  // a nested generator inside the group was evaluated
  LEAF_FOUND_NESTED = 320,       // a nested generator evaluated directly
  LEAF_FOUND_NO_CHILD = -16,
  LEAF_FOUND_FAILED = -32,
};
// Bits of `kinds`.
enum : LONG {
  LEAF_KIND_TRUNK = 1,
  LEAF_KIND_RESULT = 2,
};
struct Tleaf_evaluate_struct {
  LONG magic = LEAF_EVALUATE_GROUP;
  LONG depth = 0;   // null groups entered below the searched one
  LONG status = 0;  // -1: the group has no enabled child
  LONG result_code = 0;
  LONG kinds = 0;
  TSplineObjectHandler second;  // the group's spline child, or the nested result
  TSplineObjectHandler first;   // the nested generator's trunk
};

// Fills the copies' radii and angles from the leaf's tag: evenly around the
// circle, or from angle_start to angle_end by the profile table. A leaf whose
// arrays cannot be allocated gets no copy. The two longs are not read.
void tag_daten_auswerten(Hobj_and_info& leaf, LONG unused_a, LONG unused_b);
