// Concatenation generator: copies of its second switched-on child spline
// attached to each segment of its first, oriented along the first's tangent
// at a joint and twisted about it; every further child is attached the same
// way to every piece built so far. The module carries the class without
// registering it (its registration key is never walked).
//
// Every evaluation rebuilds the members below from the object's container; a
// sound variation tag on the object may move four of them towards its own
// values.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "object/framework/gravitation.h"
#include "object/framework/gravitation_soundvalues.h"
#include "object/generators/concat/addspli_ids.h"
#include "object/framework/plugin_ids.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// The call record of one pairing of a contour build (gravitation_contourcall.h).
struct HContour_II_help1;

struct SoundVarTag_AddSpli_modify_values;
struct Tcheck_goal;

// A varied parameter: container value, tag value, blend factor, result;
// whole numbers blended in doubles and truncated, reals blended as they are.
template <class Value>
struct Hvaried_value_of;
template <>
struct Hvaried_value_of<LONG> {
  using type = T_two_Long;
};
template <>
struct Hvaried_value_of<Real> {
  using type = T_two_Real;
};
template <class Value>
using Hvaried_value = typename Hvaried_value_of<Value>::type;

// No more pieces than this are built by one evaluation: each child after the
// second at least doubles them.
inline constexpr LONG concat_piece_maximum = 100000;

class AddSpli_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::concatenation_generator;
  static NodeData* Alloc();

  // --- Host callbacks ---
  // Writes the defaults; TRUE.
  Bool Init(GeListNode* node) override;
  // Check-update sets the output mode back to 1; the button 600160 puts a new
  // sound tag on the object and opens it. TRUE for every message.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  // The sound blend, then the geometry; the output spline or null.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;

  // The work of Message.
  Bool AddSpli_EXPeriment_Message(GeListNode* node, LONG type, void* data);

  // --- Settings (addspli_settings.cpp) ---
  // The defaults, the same for the generator and its sound tag; `part` is not read.
  static void AddSpli_EXPeriment_InitContainer_help(BaseContainer* bc, LONG part);
  // The defaults into the node's container, as Init writes them; TRUE.
  Bool AddSpli_EXPerimentConcatSpline_Init(GeListNode* node);
  // Refreshes every member from op's container (absent entries take the
  // readers' fallbacks, which are not all the Init defaults).
  void ConcatSpline_process_user_settings(BaseObject* op);
  // The same refresh under the name the generator family shares.
  void AddSpli_EXPeriment_process_user_settings_(BaseObject* op);
  // Nothing is left to do after the varied values are blended.
  void AddSpli_EXPeriment_process_user_settings_after_T_two(BaseObject* op);
  // The sound tag's request: the refreshed point count, joint position and
  // extent for part 1, the twist offset for part 2, nothing otherwise. 0.
  LONG call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_AddSpli_modify_values& values, LONG part);
  // Blends the values of op's first concatenation sound tag into the four
  // varied members by the tag's value at the document time; nothing when the
  // tag is off, cannot compute, or its sound does not cover the time.
  void apply_sound_variation(BaseObject* op);
  // The point count every piece gets: the varied count within the project's
  // limit, 0 below 1.
  LONG piece_point_count() const;
  Real joint_parameter() const { return static_cast<Real>(joint_position.value) / concat_fraction_units; }
  Real extent_parameter() const { return extent.value / concat_fraction_units; }

  // --- Geometry (addspli_contour.cpp, addspli_pairing.cpp) ---
  SplineObject* ConcatSpline_GetContour_III(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // One pairing: the base piece and the copies of every segment of the other
  // input, added to help->pieces. FALSE, with nothing added, when nothing can
  // be built.
  Bool ConcatSpline_GetContour_III_B(BaseObject* op, BaseThread* bt, HContour_II_help1* help);
  // The orientation matrix and the joint frame from the members and the
  // current segments; the argument is not read.
  void ConcatSpline_GetContour_helper_get_rotation_III(LONG unused);
  // The goal value at `angle` (without the twist offset) left in `goal`.
  void ConcatSpline_GetContour_helper_compute_goal_III(Real angle, Tcheck_goal& goal, void* call);

  // --- Members, refreshed by every evaluation ---
  Hvaried_value<LONG> point_count;     // 600130
  Hvaried_value<LONG> joint_position;  // 600110, in 1/10000, truncated
  Hvaried_value<Real> twist_offset;    // 600140, radians
  Hvaried_value<Real> extent;          // 600120, in 1/10000, kept fractional
  BaseObject* rail_link = nullptr;    // 600210
  BaseObject* goal_link = nullptr;    // 600310
  LONG rail_step_type = 0;            // 600220
  LONG goal_mode = 0;                 // 602099
  LVector fallback_direction;         // 601450
  LONG join_mode = 0;                 // 601100
  LONG orientation = 0;               // 601400
  // The current segments of the base and the other input; they keep their
  // pool references until the next evaluation or the node goes.
  TSplineObjectHandler base_segment;
  TSplineObjectHandler other_segment;
  LMatrix join_matrix;         // moves the copy's start point to its origin (join by start point)
  LMatrix orientation_matrix;  // turns the copy onto the Z axis and about it
  LMatrix joint_frame;         // Z along the base's tangent, origin at the joint
  Real twist = 0.0;            // radians, what the placement uses
  LONG output_mode = 1;        // always 1: pieces
  Bool reverse = FALSE;        // 600135
};

// The handle array of one evaluation: slots 0 and 1 for the first two
// children, then a pair (piece, child) for every further switched-on child.
// Writes 2 x (switched-on children) + 2 into `size` and the children into
// `second`.
void help_compute_arraysizes_4_ConcatSpline_GetContour_III(BaseObject* op, LONG* size, LONG* second);
