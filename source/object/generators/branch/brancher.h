// Branch generator and the Branchinfo tags that place its branches.
//
// The generator's first enabled child spline is the trunk; enabled children
// that carry an active Branchinfo tag become branches (leaves) placed along
// it. The tag holds where a leaf sits, how many copies stand around the trunk
// and how the leaf is moved and turned onto its attachment point.
#pragma once

#include "hostsdk/hs_link.h"
#include "hostsdk/hs_message.h"
#include "object/framework/gravitation.h"
#include "object/framework/gravitation_serialtag.h"
#include "object/generators/branch/branch_records.h"
#include "object/generators/branch/branch_tag_parms.h"

// Where a leaf's attachment frame is looked up: over the whole trunk, or on one segment.
inline constexpr LONG place_over_trunk = 100;
inline constexpr LONG place_on_segment = 200;

// Parameters of the branch generator.
enum : LONG {
  BRANCH_RANGE_START = 80100,     // fraction of the trunk where branches may start
  BRANCH_RANGE_END = 80200,
  BRANCH_SHOWN_COUNT = 80400,     // shown greyed; raised to 2 on validation, read by nothing
  BRANCH_SHOWN_GREYED = 80300,    // shown greyed; never set or read
  BRANCH_RELATIVE_TO_RANGE = 81300,  // tag positions read within the range (else over the whole trunk)
  BRANCH_WITH_TRUNK = 81350,      // the trunk is part of the result
  BRANCH_PER_SEGMENT = 80450,     // positions count per trunk segment
  BRANCH_TRUNK_DIRECTION = 80460, // 0 as is, 1 segments reversed, 2 points reversed, 3 both
  BRANCH_TAG_LINK = 80600,        // an editing aid: a Branchinfo tag, set by drag-and-drop
};

// Parameters of the Branchinfo tag.
enum : LONG {
  BRANCHINFO_POSITION = 82100,         // fraction along the trunk, the master of the two positions
  BRANCHINFO_ABSOLUTE_POSITION = 82110,  // kept in step by a bend object the tag sits on
  BRANCHINFO_ON = 83100,
  BRANCHINFO_COPIES = 83200,
  BRANCHINFO_RADIUS_A = 83300,
  BRANCHINFO_RADIUS_B = 83220,
  BRANCHINFO_RADIUS_MIX = 83250,
  BRANCHINFO_USE_PROFILE = 84100,
  BRANCHINFO_PROFILE = 84200,          // spline curve of the angular distribution
  BRANCHINFO_ANGLE_START = 84110,      // radians
  BRANCHINFO_ANGLE_END = 84120,
  BRANCHINFO_TURN_WEIGHT = 84310,
  BRANCHINFO_SHIFT_WEIGHT = 84320,
  BRANCHINFO_UNUSED_83400 = 83400,
  BRANCHINFO_SHOWN_GREYED = 84000,
  BRANCHINFO_UNUSED_83420 = 83420,
  BRANCHINFO_UNUSED_83440 = 83440,
};

struct Hbg0_rec;
struct Hparmfor_HIC_spline_with_active_tag_A;

class Simpbranch_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::branch_generator;
  static NodeData* Alloc();

  // --- Host callbacks ---
  // Writes the defaults; FALSE for a node without container.
  Bool Init(GeListNode* node) override;
  Bool Simpbranch_EXPeriment_Init(GeListNode* node);
  // Validation (20), the drop check on the tag link (26) and the update that
  // completes an accepted drop (17); TRUE for every message.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool Simpbranch_EXPeriment_Message(GeListNode* node, LONG type, void* data);
  // The branch spline in the generator's space, owned by the caller.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
  SplineObject* Simpbranch_EXPeriment_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // The main evaluation: a switched-off generator gives the three-point
  // marker spline; no trunk gives a spline without points; otherwise the
  // coarse trunk (when 81350 is on) and one four-point segment per leaf
  // segment and copy. caller_record is the call record (SimEX_callrec; null
  // reads as a top-level one): a nested call fills its copy slots (the
  // result itself in result_copy, a spline without points answered in its
  // place) and builds no dependence list. Null when memory runs out, and for a generator that
  // is being evaluated already or lies too deep in a nesting.
  SplineObject* Simpbranch_EXPeriment_Do_GetContour(BaseObject* op, BaseDocument* doc, Real time, BaseThread* bt,
                                                    LONG caller_code, void* caller_record);
  // The main evaluation of the branch generator `op` on its own node data,
  // for a caller that holds the object rather than its data, with the
  // arguments and call record passed through (the leaf evaluation reaches a
  // nested generator's data itself). Null for no object and for an object of
  // another type. Counts in the debug nesting (branch_debug.h) while it runs.
  static SplineObject* Simpbranch_EXPeriment_Do_GetContour_rekur(BaseObject* op, BaseDocument* doc, Real time,
                                                                 BaseThread* bt, LONG caller_code,
                                                                 void* caller_record);

  // --- Settings ---
  // Copies the settings from op's container into the members below.
  void Simpbranch_EXPeriment_process_user_settings(BaseObject* op);
  // With key 0: the description mode (80450 ? 1 : 2) and the placement type
  // (81300 ? 3 : 4) of the members; any other key leaves both unchanged.
  void get_segment_mode(Eseglen_descriptionAmode& type, Eseglen_descriptionAmode& mode, LONG key);
  // The tag that applies to obj: its own first Branchinfo tag when that is
  // on; with climb 1 else the first active one of its ancestors. FALSE when
  // none applies. The key is not read.
  static Bool call_get_Hbranchtag_parms(BaseObject* obj, Hbranchtag_parms& out, LONG key, LONG climb);

  // --- Evaluation ---
  // Feeds the record's segment lengths to a classifier set up from the
  // members; 77. Only the record is read.
  LONG run_classify_center_splines(BaseObject* op, LONG a, LONG b, Hleafsearch_parmsA& start,
                                   SimEX_parmrec_I& record);
  // The coarse trunk copy, a new linear spline owned by the caller (null when
  // memory runs out): when 0 (or 2 without the trunk in the result) it has
  // no points; otherwise 4 points per trunk segment at even arc lengths (shape
  // 1 and a trunk of several segments), else 4 points over the range
  // (whole_range 0) or the whole trunk, all mapped by the record's inverse
  // matrix. The code is not read.
  SplineObject* get_center_spline_bzw_create_it(LONG shape, LONG whole_range, LONG when, SimEX_parmrec_I& record,
                                                LONG code);
  // The attachment frame of the request's leaf at its position: mode 100
  // over the whole trunk, mode 200 on the segment hint; any other mode does
  // nothing. A position the classifier cannot place, or a segment without
  // handle or rail, leaves the leaf unplaced (segment -1).
  void compute_cspline_posmat(BaseObject* op, LONG mode, Hcompute_posmat_parms& r, SimEX_parmrec_I& state);
  // The earlier placement's entry, for callers written against it: it places
  // nothing, the leaf stays as it is.
  void compute_cspline_posmat_alt(BaseObject*, LONG, Hcompute_posmat_parms&, SimEX_parmrec_I&) {}
  // --- Trunk input ---
  // Finds the trunk, decomposes it with its rails, allocates the leaf records
  // and runs the classifier and the leaf search: 0 no trunk, 1 a trunk
  // without leaf, 2 a trunk with leaves. Only selector 200 is served.
  LONG create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(BaseObject* op, LONG a, LONG selector,
                                                                 SimEX_parmrec_I& record);
  // One handle and one rail per trunk segment, in the trunk direction's
  // order; FALSE (no segment) for a trunk without runs and when memory runs
  // out, which the module's count of refused allocations then shows. The
  // longs are not read.
  Bool create_input_splinelist_CENTERSPLINE_SEGMENTED_help1(BaseObject* op, LONG unused_a, LONG unused_b,
                                                           SimEX_parmrec_I& record);
  // The input list a selector asks for: 200 the one above, 100 the older
  // one below, 0 the retired answer of the first input mode; any other
  // selector finds nothing (0).
  LONG create_input_splinelist(BaseObject* op, LONG a, LONG selector, SimEX_parmrec_I& record);
  // The older input list, served under selector 100 to callers that still
  // ask for it: trunk, decomposition, leaf records and classifier as above,
  // then the older leaf search. It answers 2 whenever there are leaf records,
  // found leaves or not; 1 for a trunk without, 0 without a trunk or for
  // another selector.
  LONG create_input_splinelist_CENTERSPLINE_SEGMENTED(BaseObject* op, LONG a, LONG selector,
                                                      SimEX_parmrec_I& record);
  // The first input mode, retired: it answers input_list_retired and reads nothing.
  LONG create_input_splinelist_CENTERSPLINE_OLDMODE(BaseObject*, LONG, LONG, SimEX_parmrec_I&) {
    return input_list_retired;
  }
  // A decomposition step the older input list once took after help1; there
  // is nothing left for it to do.
  void create_input_splinelist_CENTERSPLINE_SEGMENTED_help1_malkucken(BaseObject*, LONG, LONG, SimEX_parmrec_I&) {}
  static constexpr LONG input_list_retired = -694681;

  // --- Leaf classification ---
  // Classifies the enabled siblings after the trunk into the record's leaf
  // records, in one pass per trunk segment: per segment every tagged child
  // becomes a leaf of every segment, otherwise at most one leaf. Answers the
  // number of leaves; a and d other than 0 and 2 answer a | d unsearched.
  LONG create_input_splinelist_getleaves(BaseObject* op, LONG a, LONG d, Hleafsearch_parmsA& start,
                                         SimEX_parmrec_I& state);
  // The older leaf search, which the older input list runs: as the one
  // above, but the records are not told about the evaluation (a nested
  // generator among the candidates is evaluated without document, time or
  // thread), and two more calls search: (0, 0) one pass over the candidates,
  // (0, 1) one pass per trunk segment classifying every candidate every time.
  // Other (a, d) answer a | d unsearched.
  LONG create_input_splinelist_getleaves_altesding(BaseObject* op, LONG a, LONG d, Hleafsearch_parmsA& start,
                                                   SimEX_parmrec_I& state);
  // The candidate becomes a leaf when its first Branchinfo tag is on and it
  // yields what its kind asks for. parms (null: none) carries what a nested
  // generator among the candidates handed back earlier in the same search.
  Bool clssfy_leave_obj(BaseObject* op, BaseObject* child, Hobj_and_info& leaf, LONG a, LONG mode,
                        Hclssfy_leave_obj_parms* parms);
  // A null group: its first enabled child that yields a spline with points,
  // searching groups inside it in turn; a branch generator met on the way
  // is evaluated and decides alone.
  Bool clssfy_leaf_obj_null(BaseObject* op, BaseObject* group, Hobj_and_info& leaf, LONG a, LONG mode,
                            Hclssfy_leave_obj_parms* parms);
  Bool clssfy_leaf_obj_null_evaluate(BaseObject* op, BaseObject* group, Hobj_and_info& leaf, LONG a, LONG mode,
                                     Hclssfy_leave_obj_parms* parms, Tleaf_evaluate_struct& e);
  // A nested branch generator: evaluated with a call record of its own; its
  // trunk and, when it delivered one, its result make the leaf.
  Bool clssfy_leaf_obj_branch(BaseObject* op, BaseObject* nested, Hobj_and_info& leaf, LONG a, LONG mode,
                              Hclssfy_leave_obj_parms* parms);
  Bool clssfy_leaf_obj_branch_evaluate(BaseObject* op, BaseObject* nested, Hobj_and_info& leaf, LONG a, LONG mode,
                                       Hclssfy_leave_obj_parms* parms, Tleaf_evaluate_struct& e);
  // A spline child: its real spline, cloned and placed relative to the
  // generator, when it has points; fetched once per leaf search (parms) and
  // shared by its later passes.
  Bool clssfy_leaf_obj_spline(BaseObject* op, BaseObject* child, Hobj_and_info& leaf, LONG a, LONG mode,
                              Hclssfy_leave_obj_parms* parms);
  // The adjust matrix of the request's leaf from its start point and tangent
  // and its tag's turn and shift weights; the identity for groups. 0, the
  // class for a leaf of an unknown class, -1 for a leaf index outside the
  // record. The mode is not read.
  LONG compute_cspline_adjust_pntdatamat(BaseObject* op, LONG mode, Hcompute_posmat_parms& r,
                                         SimEX_parmrec_I& state);

  // --- Result assembly ---
  // The result list of every placed leaf's copies, in leaf and copy order,
  // into head (null without copy). 0; -1 when memory ran out (the list then
  // holds what was made). The long is not read.
  LONG build_geometrie_0(BaseObject* op, LONG unused, SimEX_parmrec_I& record, Hbg0_rec*& head);
  // One copy of the request's leaf appended to the request's list: 1; 0 when
  // memory runs out. The long and the last argument are not read.
  LONG build_geometrie_0_handle_HIC_spline_with_active_tag(Hparmfor_HIC_spline_with_active_tag_A& parms,
                                                           BaseObject* op, LONG unused, SimEX_parmrec_I& record,
                                                           Hbg0_rec*& unused_head);
  // Folds the list below a new null root whose matrix is the identity, each
  // copy at its leaf's attachment frame; null for an empty list, a mode
  // other than 0 and 100, or when memory runs out.
  BaseObject* versuchA(LONG mode, SimEX_parmrec_I& record, Hbg0_rec* head);

  // --- Members, refreshed before every evaluation ---
  Real range_start = 0.0;           // 80100
  Real range_end = 1.0;             // 80200
  Bool classifier_mode_flag = FALSE;  // 81300
  Bool with_trunk = TRUE;           // 81350
  Bool per_segment = TRUE;          // 80450
  LONG trunk_direction = 0;         // 80460
  // A drop onto the tag link accepted by the check and waiting for the
  // update that follows it: the dropped object, and the Branchinfo tag the
  // update puts into the link (its first one when the check met it; the
  // update makes one when it has none), and what the link held before the
  // drop, which it gets back when no tag can be made. Links let go of what is
  // deleted in between.
  LONG pending_link = 0;
  BaseLink pending_object;
  BaseLink pending_tag;
  BaseLink pending_before;

 private:
  // How a leaf search walks the candidates.
  struct Tleaf_walk {
    LONG passes = 0;              // walks over the candidates
    bool once_per_child = false;  // a child that became a leaf is not classified again
    bool tell_evaluation = true;  // every record learns the evaluation first
    LONG mode = 0;                // handed to the classification
  };
  LONG search_leaves(BaseObject* op, const Tleaf_walk& walk, Hleafsearch_parmsA& start, SimEX_parmrec_I& state);
  // What both input lists do: the trunk, its segments and rails, the leaf
  // records for the siblings after it, the classifier and, when there are
  // leaf records, the leaf search `search` (its answer into the record).
  // -1 without a trunk, else the number of leaf records (0 when there is
  // none to make or no memory).
  using Tleaf_search = LONG (Simpbranch_EXPeriment::*)(BaseObject*, LONG, LONG, Hleafsearch_parmsA&,
                                                       SimEX_parmrec_I&);
  LONG take_input(BaseObject* op, LONG a, Tleaf_search search, SimEX_parmrec_I& record);

  // The result without leaves, and the copies of a nested call. A nested
  // call hands its result over through the record (result_copy) and answers
  // a spline without points in its place.
  SplineObject* trunk_only_result(BaseObject* op, SimEX_callrec& call, SimEX_parmrec_I& record);
  SplineObject* hand_over_copies(BaseObject* op, SimEX_callrec& call, SimEX_parmrec_I& record, SplineObject* result);
  SplineObject* hand_over_result(SimEX_callrec& call, SplineObject* result);
  void read_leaf_tags(SimEX_parmrec_I& record);
  void place_leaves(BaseObject* op, SimEX_parmrec_I& record);
  SplineObject* assemble_result(BaseObject* op, SimEX_parmrec_I& record);
  void validate_settings(BaseContainer& bc);
  void check_drop(BaseObject* op, DescriptionCheckDragAndDrop& drop);
  void complete_drop(BaseObject* op);
  void clear_pending();
};

class Simpbranch_EXPerimentBranchinfoTag : public TserialTag<Simpbranch_EXPerimentBranchinfoTag> {
 public:
  static constexpr LONG plugin_id = plugin_ids::branchinfo_tag;

  // --- Host callbacks ---
  Bool Init(GeListNode* node) override;
  Bool tag_doInit(GeListNode* node);
  // Keeps the two positions in step on a bend object. Always TRUE.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool tag_doMessage(GeListNode* node, LONG type, void* data);
  // "[On]/Pos[ 33.33 %]" for a tag on an object; unchanged otherwise.
  void GetBubbleHelp(GeListNode* node, String& help) override;
  void tag_doGetBubbleHelp(GeListNode* node, String& help);
  // FALSE for 84000 only.
  Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                    const BaseContainer* itemdesc) override;
  // Does nothing.
  LONG Execute(BaseTag* tag, BaseDocument* doc, BaseObject* op, BaseThread* bt, LONG priority,
               EXECUTIONFLAGS flags) override;

  // --- Reading ---
  // The tag's container into out, with the profile table when the profile
  // is used; TRUE. The key is not read.
  static Bool get_Hbranchtag_parms(BaseTag* tag, Hbranchtag_parms& out, LONG key);
  Bool get_Hbranchtag_parms(Hbranchtag_parms& out, LONG key);

  // --- Questions other code may ask of a tag or an object; the evaluation
  // reads the tags through get_Hbranchtag_parms ---
  // The on switch of this tag.
  Bool Object_call_check_user_set_is_active();
  // The on switch of the object's first Branchinfo tag; FALSE without one.
  static Bool check_obj_has_active_branchtag(BaseObject* op, LONG key);
  static Bool check_obj_hasbranchtag(BaseObject* op, LONG key);
  void tag_readcontainer() {}

  // The tag this data belongs to, from Init.
  BaseTag* own_tag = nullptr;
};
