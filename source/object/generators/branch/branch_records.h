// Records of one branch evaluation: the trunk's segments and the segment
// classifier that places branches on them.
#pragma once

#include <cstdint>

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_object.h"
#include "my_standards/core/susi0_autoarray.h"
#include "object/generators/branch/branch_classifier.h"
#include "object/generators/branch/branch_leaves.h"
#include "object/generators/branch/branch_rail.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// Where the leaf search starts: the trunk; the candidates are its enabled
// siblings after it.
struct Hleafsearch_parmsA {
  BaseObject* trunk_object = nullptr;
};

// What one candidate gave the first pass of a leaf search, as handles that
// the later passes share: a spline child's spline (result), or what a nested
// branch generator handed back (its state, trunk and result).
struct Tcandidate_handback {
  bool kept = false;
  std::int32_t state = -1;
  TSplineObjectHandler trunk;
  TSplineObjectHandler result;
};

// What the classification of one candidate shares across the trunk-segment
// passes of one leaf search. A candidate gives the same in every pass: the
// first pass keeps it, the later passes share that.
struct Hclssfy_leave_obj_parms {
  Tcandidate_handback* handback = nullptr;  // null: every pass reads afresh
};

// The evaluation record of one branch evaluation; everything it holds is
// freed with it.
struct SimEX_parmrec_I {
  SimEX_parmrec_I() = default;
  // The rails go first and the leaves (last to first) next; the classifier,
  // the segment handles and the trunk, whose splines the others shared, follow
  // as members.
  ~SimEX_parmrec_I() {
    rails.release();
    leaves.release();
  }
  SimEX_parmrec_I(const SimEX_parmrec_I&) = delete;
  SimEX_parmrec_I& operator=(const SimEX_parmrec_I&) = delete;

  // The evaluation every leaf record is told about.
  Hbranch_evaluation evaluation;
  // The rails of the evaluation above a nested one (none at top level).
  Hrail_span caller_rails;
  // The first enabled child that yields a spline with points.
  LONG trunk_found = 0;
  BaseObject* trunk_object = nullptr;
  // The trunk's spline, and the matrix that maps world positions into the
  // output's space (the identity, or the generator's inverse global matrix).
  TSplineObjectHandler trunk;
  LMatrix inverse_matrix;
  // The trunk decomposed into one handle per segment, in segment order.
  LONG segment_count = 0;
  T_auto_bDelete_array<TSplineObjectHandler> segment_handles;
  // The automatic rail of every segment, in segment order.
  T_auto_bDelete_array<Hhelp_daten_fuer_autorail> rails;
  // Fed with the segment lengths, queried by the placement.
  TsegmentClassifierAparent classifier;
  // The enabled siblings after the trunk, and the leaves found among them:
  // leaf_count of them in records for candidates x segments.
  LONG candidate_count = 0;
  T_auto_bDelete_array<Hobj_and_info> leaves;
  LONG leaf_count = 0;
  LONG leaf_search_result = 0;
};

// The request of one placement.
struct Hcompute_posmat_parms {
  LONG leaf_index = 0;
  Real percent = 0.0;        // the leaf's position
  LONG segment_hint = -1;    // the trunk segment to place on, per segment
  LONG segment_found = -1;   // out
  LONG done = 0;             // out: 1 once placed
};

// The call record of one evaluation, made by its caller. A nested caller asks
// for the result (handed over, not copied) and a copy of the coarse trunk,
// and owns (and frees) whatever the slots hold after the call.
inline constexpr std::uint32_t branch_callrec_magic = 0x73637274;  // "trcs" in memory order
enum : std::uint32_t {
  BRANCH_CALL_TOP = 0x10000200,
  BRANCH_CALL_FROM_GROUP = 0x10000100,
  BRANCH_CALL_FROM_NESTED = 0x20000100,
};
// What an evaluation hands back in the record's state.
enum : std::int32_t {
  BRANCH_STATE_UNTOUCHED = -1,  // a switched-off (or refused) generator
  BRANCH_STATE_NO_TRUNK = 0,
  BRANCH_STATE_TRUNK = 1,       // trunk_copy filled
  BRANCH_STATE_BOTH = 2,        // trunk_copy and result_copy filled
};
struct SimEX_callrec {
  std::uint32_t magic = branch_callrec_magic;
  std::int32_t state = BRANCH_STATE_UNTOUCHED;
  std::uint32_t flags = BRANCH_CALL_TOP;
  std::int32_t want_copies = 0;  // 1: fill the two slots
  std::int32_t nested = 0;       // 1: build no dependence list
  SplineObject* result_copy = nullptr;
  SplineObject* trunk_copy = nullptr;
  // The caller's trunk rails, which a trunk segment alike takes over.
  Hrail_span caller_rails;
};
