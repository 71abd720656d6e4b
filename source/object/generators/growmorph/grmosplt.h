// Growth-morph generator: one class registered twice, as the growth and the
// morph object; a variant marker tells the two apart.
//
// The growth object grows its first switched-on child spline: every segment is
// resampled between growth start and growth end into a short linear segment.
// With the sequence switch on and two or more usable children it morphs: the
// document time (optionally remapped by the start and stop timing) and the
// sequence curve pick two neighbouring children, both are grown and their
// segments blended point by point.
#pragma once

#include "hostsdk/hs_spline.h"
#include "object/framework/gravitation.h"
#include "object/framework/gravitation_soundvalues.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/framework/plugin_ids.h"
#include "object/pathrecorder/p2s_gromo_parms.h"

class TSplineObjectHandler;
class SoundVarTag_GroMoSplit;

// What the object hands its sound variation tag when the tag takes over the
// object's values: each the object's own container value, never a blended
// one. The curves are new copies the receiver owns (null when none could be
// made).
struct SoundVarTag_GroMoSplit_modify_values {
  Real growth_end = 0.0;
  Real growth_start = 0.0;
  LONG point_count = 0;
  Bool density_on = FALSE;
  SplineData* density_curve = nullptr;
  Bool sequence_on = FALSE;
  SplineData* sequence_curve = nullptr;
};

class GroMo_EXPerimentSplit : public Gravitation_ {
 public:
  static constexpr LONG plugin_id_gro = plugin_ids::growth_object;
  static constexpr LONG plugin_id_moo = plugin_ids::morph_object;
  static constexpr LONG marker_gro = 0x22334455;
  static constexpr LONG marker_moo = 0x11223344;
  // The defaults writer's marker for the object itself ("this"): only then
  // are the timing defaults written.
  static constexpr LONG init_marker_object = 0x74686973;
  // Points of every grown segment.
  static constexpr LONG grown_points = 7;
  // Answers of the path-to-spline service.
  static constexpr LONG p2s_probe_answer = 119;
  static constexpr LONG p2s_answer = 88;

  // Allocators of the two registrations: a node stamped with its variant
  // marker, or null (nothing stamped) when memory runs out.
  static NodeData* Alloc_Gro();
  static NodeData* Alloc_Moo();

  // --- Host callbacks ---
  // Writes the defaults (with the timing ones) and switches the density off.
  Bool Init(GeListNode* node) override;
  // The time buttons and the buttons that make the sound variation tag; TRUE.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool GroMo_EXPerimentSplit_Message(GeListNode* node, LONG type, void* data);
  // The evaluation, then the children shown or hidden by show_children.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;

  // --- Timing feature ---
  Bool ask_curve_on_off_feature(LONG unused) override;  // TRUE
  // Internal timing IDs and values to description IDs and values and back;
  // -1 for anything outside the table.
  LONG translate_dia_id_intern_to_resfile(LONG internal_id) override;
  LONG translate_dia_id_resfile_to_intern(LONG description_id) override;

  // --- Settings ---
  // The sound variation tag type of this variant: 1029142 for the growth
  // marker, 1029144 for any other.
  LONG get_correct_tagid() const;
  // Fills the settings record from op's container; a missing entry, or a real
  // that is no finite number, reads as its preset.
  void GroMo_EXPerimentSplit_process_user_settings_(BaseObject* op);
  // After the sound blend: the fixed-point growth values and the density table
  // (which clears density_on when there is no curve or it has no area).
  void GroMo_EXPerimentSplit_process_user_settings_after_T_two(BaseObject* op);
  // The values for op's sound variation tag (kind 1, 2 or 3), read afresh from
  // op's container; always 0.
  LONG call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_GroMoSplit_modify_values& values, LONG kind);
  // The path-to-spline service: 119 for the probe (what 0), else 88.
  LONG call_from_p2s_dia(BaseObject* op, LONG what, LONG unused, void* rec) override;

  // --- Evaluation ---
  // The result, owned by the caller, or null when memory runs out.
  SplineObject* EvalSpline_GetContour_II(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // Grows one spline: source 0 op's first switched-on child, source 1 the
  // spline of the TSplineObjectHandler `handler` points to. A new spline owned
  // by the caller with one 7-point segment per source segment in op's space,
  // an empty linear spline when there is nothing to grow, null when memory
  // runs out.
  SplineObject* EvalSpline_GetContour_II_B(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt, LONG source,
                                           void* handler);
  // Sets the editor (render) mode of every direct child; answers their number.
  LONG SetEditorMode_forallsubs(BaseObject* op, BaseDocument* doc, int mode);
  LONG SetRenderMode_forallsubs(BaseObject* op, BaseDocument* doc, int mode);

  // --- The settings record ---
  LONG variant_marker = 0;
  LONG timing_mode = 0;
  Real timing_start = 0.0;
  Real timing_stop = 0.0;
  LONG timing_before = 0;
  LONG timing_after = 0;
  T_two_Real growth_end;
  T_two_Real growth_start;
  T_two_Long point_count;
  LONG closed_mode = 0;
  T_two_UserSpline density_curve;
  Bool density_on = FALSE;
  Real density_table[100] = {};
  LONG growth_start_fixed = 0;
  LONG growth_end_fixed = 0;
  T_two_UserSpline sequence_curve;
  Bool sequence_on = FALSE;
  Bool reverse_on = FALSE;
  Bool show_children = FALSE;

 private:
  // The first tag of this variant's type on op blends growth and sequence.
  void apply_sound(BaseObject* op);
  void fill_timing_record();
  SplineObject* grow_mode(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  SplineObject* morph_mode(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // The position in the child sequence, 0..1, at op's document time.
  Real sequence_value(BaseObject* op);
};

// Writes the object's defaults into bc; the timing defaults only for the
// object's own marker with an object that has the timing feature.
void GroMo_EXPerimentSplit_InitContainer_help(BaseContainer* bc, LONG marker, GroMo_EXPerimentSplit* obj);
