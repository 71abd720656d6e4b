// Bend generator and the bender tags that mark where it bends.
//
// The generator reads no child: it builds a line along its X axis from its
// range start 80100 to its range end 80200 and bends it at the positions of
// the bender tags on itself (each an arc before, an arc after and a twist),
// optionally cut to the sub-range 80150..80250. The tag selected in link
// 80550 is drawn in the viewport.
#pragma once

#include <mutex>

#include "object/framework/gravitation.h"
#include "object/framework/gravitation_serialtag.h"
#include "object/generators/bend/bend_collection.h"

// Parameters of the bend object.
enum : LONG {
  BEND_RANGE_START = 80100,
  BEND_RANGE_END = 80200,
  BEND_CUT_START = 80150,
  BEND_CUT_END = 80250,
  BEND_SHOWN_COUNT = 80400,   // shown disabled; nothing reads it
  BEND_SHOWN_GREYED = 80300,  // shown disabled; nothing reads or writes it
  BEND_SELECTED_TAG = 80550,  // link: one of the object's own bender tags, or empty
  BEND_BUTTON_ADD_TAG = 80451,
  BEND_BUTTON_NEXT_TAG = 80510,
  BEND_BUTTON_PREVIOUS_TAG = 80520,
};

// Parameters of the bender tag.
enum : LONG {
  BENDER_RELATIVE_POSITION = 82100,  // the master of the two positions
  BENDER_ABSOLUTE_POSITION = 82110,  // (1 - u) * start + u * end
  BENDER_TWIST = 82150,
  BENDER_RADIUS_AFTER = 82200,
  BENDER_ANGLE_AFTER = 82300,
  BENDER_RADIUS_BEFORE = 82250,
  BENDER_ANGLE_BEFORE = 82350,
  BENDER_ON = 82179,
  BENDER_LABEL = 83100,
};

// The relative position read from a tag without one.
inline constexpr Real bender_default_position = 0.3333;

// A bender tag's bend as the evaluations read it: missing reals read 0, a
// missing relative position bender_default_position.
struct Tbender_settings {
  Real u = bender_default_position;
  Real twist = 0.0;
  Real radius_before = 0.0;
  Real angle_before = 0.0;
  Real radius_after = 0.0;
  Real angle_after = 0.0;
};
Tbender_settings read_bender_settings(const BaseContainer& tag);
// The marker that makes the contour hand back its stored spline once.
inline constexpr LONG bend_marker_stored_spline = 2222;

// The handle colours of the viewport drawing, from string resources 410000 +
// 10 k (three integers 0..255 each), loaded once for the module.
struct ObjectBend_EXPeriment_Hdraw_handle_color_coll {
  static constexpr LONG first_string = 410000;
  static constexpr LONG count = 8;

  // Loads the colours unless loaded. A number missing from a string keeps
  // the value read for the previous colour (white before the first).
  void load_all();

  LONG loaded = 0;
  LVector colors[count];
};

// What the viewport drawing shows of the selected bender: the line point,
// the accumulated rotations there and the tag's arcs. The contour publishes
// it, Draw reads only it.
struct Hbend_draw_snapshot {
  bool valid = false;
  LVector position{0, 0, 0};
  LMatrix bend;
  LMatrix twist;
  Real radius_before = 0.0;
  Real angle_before = 0.0;
  Real radius_after = 0.0;
  Real angle_after = 0.0;
};

class ObjectBend_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::bend_generator;
  static NodeData* AllocGenSpli();
  // The same object with the stored-spline marker set; registered by no key.
  static NodeData* AllocGenSpli2();
  // Free releases the collection; this only catches data destroyed unfreed.
  ~ObjectBend_EXPeriment() override { collection.release(); }

  // --- Node ---
  Bool Init(GeListNode* node) override;
  Bool do_Init(GeListNode* node);
  // Frees the bender collection; the base Free is not called.
  void Free(GeListNode* node) override;
  // Always TRUE.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool do_Message(GeListNode* node, LONG type, void* data);
  // TRUE when link 80550 is empty or names one of the node's bender tags;
  // otherwise FALSE, and the link is emptied when clear is non-zero.
  Bool On_do_Message_check_linkentry_ok(GeListNode* node, LONG type, void* data, LONG clear);
  // FALSE for 80400 and 80300 only.
  Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                    const BaseContainer* itemdesc) override;
  // Changes nothing; TRUE.
  Bool ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const LMatrix& op_mg, const LMatrix& mod_mg,
                    Real lod, LONG flags, BaseThread* thread) override;
  Bool do_ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const LMatrix& op_mg,
                       const LMatrix& mod_mg, Real lod, LONG flags, BaseThread* thread);
  // Always dirty (matrix, data, cache), and an update message to the parent.
  void CheckDirty(BaseObject* op, BaseDocument* doc) override;
  // Loads the description of the node's type; TRUE without marking it loaded.
  Bool doGetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags);

  // Position sync of a tag's container with the object's range: mode 1 the
  // relative position is the master, mode 2 the absolute one was edited.
  void tag_call_adjust_settings_A(BaseContainer* tag, LONG mode);
  static void tag_call_adjust_settings_A(BaseContainer* tag, const BaseContainer* object, LONG mode);
  void adjust_position_tag(BaseContainer* tag, const BaseContainer* object, LONG mode) override;

  // --- Output ---
  // A switched-off object gives an empty spline; otherwise the contour with
  // the object's tags (bender tags left out) copied onto it.
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;
  BaseObject* do_GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);
  // Under the marker the stored spline, once; otherwise do_GetContour.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
  // The bent line, owned by the caller; null when memory runs out.
  SplineObject* do_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // The older evaluation: arcs after only, tilt angles over 2773 samples, a
  // diagnostic sub-container; at most older_contour_max_tags tags. Owned by
  // the caller; null when memory runs out.
  SplineObject* do_GetContour_ohje_1(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  static constexpr LONG older_contour_max_tags = 90;

  // Size of one solver record.
  static LONG get_size_of_Tbend_infoA();
  // A new linear spline of count points for the two accepted keys and flags
  // 256; else null.
  static SplineObject* ObjectBend_EXPeriment_create_spliobj(LONG count, LONG unused, LONG kind, LONG flags);
  static constexpr LONG create_spliobj_key_a = plugin_ids::bend_generator;
  static constexpr LONG create_spliobj_key_b = plugin_ids::bender_tag;

  // Fills one solver record per accepted tag, in tag order; count gets the
  // number of tags walked (at most n).
  void do_GetContour_fill_bender_arr(T_gettag_struct& walk, Tbend_infoA* benders, LONG n, LONG& count);
  // Fills one draw record per accepted tag (at most n), marking the linked one.
  void do_GetContour_fill_fuer_dodraw_arr(T_gettag_struct& walk, H_process_daten_fuer_doDraw* records, LONG n,
                                          const BaseList2D* linked);
  // Point pass (99) or draw pass (88) of the integration.
  LONG do_GetContour_compute_pnts(H_adhoc_parmrec& parms);
  LONG do_GetContour_compute_pnts_normalversion(H_adhoc_parmrec& parms);

  Bool Alloc_Hptr_collection_rec(LONG capacity);
  void Free_Hptr_collection_rec();

  // --- Viewport ---
  // Draws the selected bender in the handles pass when the object is visible
  // and switched on. Always DRAWRESULT_OK.
  LONG Draw(BaseObject* op, DRAWPASS pass, BaseDraw* bd, BaseDrawHelp* bh) override;
  LONG doDraw(BaseObject* op, DRAWPASS pass, BaseDraw* bd, BaseDrawHelp* bh);
  // Commands 80510 (forward) and 80520: the selection steps through op's
  // bender tags ordered by relative position, wrapping at both ends. A
  // selection that is none of them steps to the first (forward) or the last.
  void step_selection(BaseObject* op, bool forward);

  // A copy of what the last contour published for the drawing.
  Hbend_draw_snapshot draw_snapshot() const;

  // Shared by all bend objects.
  static ObjectBend_EXPeriment_Hdraw_handle_color_coll col_coll;

  LONG marker = 0;
  SplineObject* stored_spline = nullptr;
  // The object this data belongs to, from Init.
  BaseObject* own_node = nullptr;
  Hptr_collection_rec collection;

 private:
  // Steps 6 to 11 of the contour with n accepted tags and the collection
  // ready: fill, sort, initialise, then the point and the draw pass.
  void bend_points(BaseObject* op, const BaseContainer& bc, LONG n, LVector* points, Real start, Real end);
  // Command 80451: a new bender tag first on op, selected; an update event.
  void add_bender_tag(BaseObject* op);
  // Publishes the selected bender's draw record (or nothing) for Draw.
  void publish_draw_snapshot(const H_process_daten_fuer_doDraw* record);

  // Draw may run on another thread than the evaluation: the evaluation
  // publishes a copy under this lock, and Draw never reads the collection.
  mutable std::mutex snapshot_lock_;
  Hbend_draw_snapshot snapshot_;
};

class ObjectBend_EXPerimentBenderTag : public TserialTag<ObjectBend_EXPerimentBenderTag> {
 public:
  static constexpr LONG plugin_id = plugin_ids::bender_tag;

  // Keeps the two positions in step when one of them was edited. Always TRUE.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool tag_doMessage(GeListNode* node, LONG type, void* data);
  // Sends an update message to the object when the tag lies on a bend object.
  LONG Execute(BaseTag* tag, BaseDocument* doc, BaseObject* op, BaseThread* bt, LONG priority,
               EXECUTIONFLAGS flags) override;
  // "Bend : Position:[ 25 %]" and the tag's label.
  void GetBubbleHelp(GeListNode* node, String& help) override;
  void tag_doGetBubbleHelp(GeListNode* node, String& help);
};
