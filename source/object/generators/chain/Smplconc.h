// Chaining generator: the splines of its switched-on descendants chained end
// to start into one path, or kept as segments trimmed between a start and an
// end fraction.
//
// The framework asks for the contour on every request (no cache). Its
// priority (5000) and the two parameters it shows greyed come from its row in
// the plug-in table.
#pragma once

#include <type_traits>

#include "object/framework/gravitation.h"
#include "object/framework/plugin_ids.h"
#include "object/generators/chain/chain_inputs_older.h"

struct SaEXP_GC_inobjlist;
struct Tchain_build;

// Parameters of the chaining generator.
enum : LONG {
  SIMPADD_START = 80100,       // start fraction; used as stored
  SIMPADD_END = 80200,         // end fraction; read as at most 1.0
  SIMPADD_RESERVED = 80300,    // shown greyed; nothing reads it
  SIMPADD_SEGMENTS = 80350,    // off: one chained path; on: one segment per input
  SIMPADD_TRIM_EACH = 80360,   // with segments: each input trimmed on its own
  SIMPADD_POINTCOUNT = 80400,  // shown greyed; every output segment has 8 points
  SIMPADD_TOUCH_INPUTS = 80500,
};

// The message on which stored values are brought back into range.
inline constexpr LONG chain_adjust_message = 20;
// Points of every output segment.
inline constexpr LONG chain_segment_points = 8;

class Simpadd_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::chaining_generator;
  static NodeData* Alloc();

  // Writes the seven defaults; FALSE for a node without container.
  Bool Init(GeListNode* node) override;
  Bool Simpadd_EXPeriment_Init(GeListNode* node);
  // Message 20 brings the end (at most 1.0) and the point count (at least 2)
  // into range. TRUE for every message.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool Simpadd_EXPeriment_Message(GeListNode* node, LONG type, void* data);

  // The output spline, owned by the caller: an empty linear spline without
  // switched-on child; null when no input has a length, when memory runs out,
  // and for a request that comes from this generator's own build.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
  SplineObject* Simpadd_EXPeriment_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);

  // The variants, each with its own settings read and input collection.
  // 0: one chained path of 8 points in the generator's space, trimmed to
  // start..end of the whole path.
  SplineObject* Simpadd_EXPeriment_GetContour_0(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // 1: as 0 in world space, with one segment per run of points from the same
  // input. No setting selects it; a caller that wants the chain in world
  // space, split where the input changes, calls it directly.
  SplineObject* Simpadd_EXPeriment_GetContour_1(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // 2: one segment per input of non-zero length, inputs chained, each trimmed
  // to start..end of its own length.
  SplineObject* Simpadd_EXPeriment_GetContour_2(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // 3: one segment per input that start..end of the whole chain reaches; the
  // first and last trimmed; reversed when start is not below end.
  SplineObject* Simpadd_EXPeriment_GetContour_3(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);

  // Refreshes the settings mirror from op's container.
  void Simpadd_EXPeriment_process_user_settings(BaseObject* op);

  // The input collection that opens every geometry variant: flatten from the
  // first switched-on child, the module's generators with their descendants
  // held back (Hflat_II::run_holding_back), touch the whole flattened tree
  // when `touch` is set, filter and resolve. FALSE when memory ran out on the
  // way.
  static Bool create_input_splinelist(BaseObject* op, Bool touch, SaEXP_GC_inobjlist& inputs);
  // An older first step of the collection, which the collection no longer
  // takes: the tree from the first switched-on child flattened into the
  // unfiltered list, in mode 0 every object (Hflat_II::run_II), in any other
  // mode switched-on objects only (Hflat_II::run_II_2). TRUE when the list
  // is not empty. A walk that runs out of memory hands nothing over, so with
  // a switched-on child a FALSE means memory ran out (with one, the list is
  // never empty otherwise).
  static Bool create_input_splinelist_2(BaseObject* op, LONG mode, SaEXP_GC_inobjlist& inputs);
  // The older collection, in one walk without levels. Mode 0: the tree from
  // the first switched-on child flattened with Hflat and Hflat_check_my (every
  // switched-on object at any depth, even below a switched-off one); `holder`
  // is an Hflat_list that takes the nodes after those it holds, and owns
  // them. TRUE when something was taken; FALSE with nothing taken, a null
  // holder or memory running out (the holder then unchanged). Any other mode
  // only walks the generator's document with a callback that does nothing;
  // that walk has no result, so it answers FALSE and hands nothing over.
  static Bool create_input_splinelist(BaseObject* op, LONG mode, void* holder);
  // The holder is read as an Hflat_list: a pointer to any other list would be
  // taken without a word, so it does not compile.
  template <class List>
    requires(!std::is_same_v<List, Hflat_list> && !std::is_void_v<List>)
  static Bool create_input_splinelist(BaseObject* op, LONG mode, List* holder) = delete;

  // The settings mirror, valid after a settings read.
  LONG status = 0;
  Real start = 0.0;
  Real end = 1.0;
  Bool touch_inputs = FALSE;
  Bool segments = FALSE;
  Bool trim_each = FALSE;

 private:
  using Tchain_geometry = SplineObject* (*)(Tchain_build& build);
  // The steps every variant shares: settings read, input collection, the
  // empty spline without switched-on child, the lengths, no output when
  // nothing has length or memory runs out; then the variant's geometry.
  SplineObject* run_variant(BaseObject* op, Tchain_geometry geometry);
};
