// Helix generator: a helix-like linear spline wound around the segments of its
// first switched-on child (the path), or around the path's first segment with
// the winding measured from the direction towards a second child (the rail).
//
// Every evaluation rebuilds the members below from the object's container; a
// sound variation tag on the object may move them towards its own values.
#pragma once

#include "object/framework/gravitation.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/helix/Hel_X_records.h"
#include "object/framework/plugin_ids.h"

class SoundVarTag_Hel_X;
struct SoundVarTag_Hel_X_modify_values;

class Hel_X_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::helix_generator;
  static NodeData* Alloc();

  // --- Host callbacks ---
  // Writes the defaults of Hel_X_EXPeriment_InitContainer_help; TRUE.
  Bool Init(GeListNode* node) override;
  // The button 700010 puts a sound variation tag on the object and opens it;
  // TRUE for every message.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;

  // --- Settings ---
  // The defaults, the same for the generator and its sound tag; the marker
  // and the generator are not read.
  static void Hel_X_EXPeriment_InitContainer_help(BaseContainer* bc, LONG marker, Hel_X_EXPeriment* generator);
  // Rebuilds every member from op's container (absent entries take their
  // documented fallbacks, which are not the Init defaults).
  void Hel_X_EXPeriment_process_user_settings(BaseObject* op);
  // The sound tag's request for one group of the generator's values (kinds
  // 1 to 4). Curves are handed as new copies that the receiver frees. 0.
  LONG call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_Hel_X_modify_values& values, LONG kind);
  // Blends the targets of op's first helix sound tag into the members by the
  // tag's value at the document time; nothing when the tag is off, cannot
  // compute, or its sound does not cover the time.
  void apply_sound_variation(BaseObject* op);

  // --- Laws (Hel_X_laws.cpp) ---
  // The 99-entry density table from the current density pair; a failed table
  // switches the density off for this evaluation.
  void Hel_X_EXPeriment_process_user_settings_after_T_two();
  // Allocates and fills the positions u[N] for a segment of that closed
  // state; answers N (the clamped current count).
  LONG create_fill_percent_arr(BaseObject* op, T_auto_bDelete_array<Real>& out, LONG closed);
  // Allocates and fills the radii (angles) of the current count; N.
  LONG create_fill_radius_arr(T_auto_bDelete_array<Real>& out);
  LONG create_fill_winkel_arr(T_auto_bDelete_array<Real>& out);
  // The per-sample arrays of the segment road; N, or -1 when memory ran out.
  LONG create_fill_locsyshelp_arr(BaseObject* op, H_HXE_gcscall_parm& parm, LONG closed);
  // The sample record of one path piece: positions, radii, angles and output
  // points; FALSE when memory ran out.
  Bool fill_sample_record(BaseObject* op, H_HXE_gcscall_parm& parm, Tmyobjlist* node, LONG closed);
  // The point count every evaluation uses: the varied count within the
  // module's limit, 0 below 1.
  LONG sample_count() const;

  // --- Evaluation (Hel_X_segments.cpp, Hel_X_rail.cpp) ---
  SplineObject* Hel_X_EXPeriment_GetContour_2(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // One helix segment as a new spline for the request's segment index; on its
  // own it reads the settings, blends the sound tag and splits the path.
  SplineObject* Hel_X_EXPeriment_GetContour_segmentedspline_no_rail(BaseObject* op, BaseDocument* doc, Real lod,
                                                                    BaseThread* bt, H_HXE_segment_request& request);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step0_C(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                      H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step1_C_var2(BaseObject* op, BaseDocument* doc, Real lod,
                                                           BaseThread* bt, H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step2_C(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                      H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_2(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                H_HXE_gcscall_parm& parm);

  // --- Older evaluation paths, for comparing with the live road; the object's
  // output never takes them (Hel_X_older.cpp) ---
  SplineObject* Hel_X_EXPeriment_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  LONG Hel_X_EXPeriment_GetContour_singlecall(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                              H_HXE_gcscall_parm& parm);
  LONG construct_zero_rail(LONG mode, BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                           H_HXE_gcscall_parm& parm);
  static SplineObject* Hel_X_EXPeriment_create_spliobj(LONG count, LONG spare, LONG kind, LONG check);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step0(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                    H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step0_B(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                      H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step1(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                    H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step1_B(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                      H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step1_B_var2(BaseObject* op, BaseDocument* doc, Real lod,
                                                           BaseThread* bt, H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step2_B(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                      H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step2(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                    H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_step3_B(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                      H_HXE_gcscall_parm& parm);
  LONG Hel_X_EXPeriment_GetContour_singlecall_2_alt_zum_kucken(BaseObject* op, BaseDocument* doc, Real lod,
                                                               BaseThread* bt, H_HXE_gcscall_parm& parm);
  Bool Hel_X_EXPeriment_Message(GeListNode* node, LONG type, void* data);
  void Hel_X_EXPeriment_process_user_settings_();

  // --- Members, rebuilt from the container by every evaluation ---
  Bool reverse = FALSE;                 // 701020
  H_HXE_varied_real start_angle;        // 701030, turns
  H_HXE_varied_real end_angle;          // 701040, turns
  H_HXE_varied_real phase;              // 701080, turns
  H_HXE_varied_long point_count;        // 701010, always from 49
  H_HXE_varied_real start_position;     // 701050, fraction of the path
  H_HXE_varied_real end_position;       // 701060
  Bool show_inputs = FALSE;             // 701070
  Bool density_on = FALSE;              // 702010
  H_HXE_curve_pair density_curve;       // 702011
  H_HXE_varied_real start_radius;       // 703010
  H_HXE_varied_real end_radius;         // 703020
  Bool radius_curve_on = FALSE;         // 704010
  H_HXE_curve_pair radius_curve;        // 704011
  Real density_table[helix_density_entries] = {};
  Bool percentage_curve_on = FALSE;     // 702510
  H_HXE_curve_pair percentage_curve;    // 702511

 private:
  // The segment road after the settings: one helix segment per path piece,
  // joined into one spline.
  SplineObject* merge_segments(BaseObject* op, BaseObject* path);
  // The rail road: one helix around the path's first piece.
  SplineObject* rail_road(BaseObject* op, BaseObject* path, BaseObject* rail);
  // Steps 0 to 2 and the output transform for one path piece; null when the
  // result cannot be allocated.
  SplineObject* build_segment(BaseObject* op, BaseObject* path, Thelix_path_pieces& pieces, LONG index);
  // Shows the inputs, or hides them behind op's dependence list.
  void handle_inputs(BaseObject* op, BaseObject* path, BaseObject* rail);
};
