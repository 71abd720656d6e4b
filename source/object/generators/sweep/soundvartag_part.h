// The sweep generator's sound variation tag and the record of values the
// sweep hands it.
#pragma once

#include "object/sound/tag/grav_tween.h"

class SplineData;

// The sweep generator's values that its tag varies, in the field order of the
// tag's take-over record. Curve pointers here own nothing.
struct Tsweep_varied_values {
  LONG range_a_random = 0;        // 306100
  LONG range_a_from = 0;          // 306200
  LONG range_a_to = 0;            // 306250
  LONG range_b_random = 0;        // 306150
  LONG range_b_from = 0;          // 306300
  LONG range_b_to = 0;            // 306350
  LONG evaluation_switch = 0;     // 300130
  Real size_a = 0.0;              // 310200
  Real size_a_variation = 0.0;    // 310210
  Real size_b = 0.0;              // 310300
  Real size_b_variation = 0.0;    // 310310
  Real angle_start = 0.0;         // 310400
  Real angle_range = 0.0;         // 310410
  Real ellipse_to_rectangle = 0.0;  // 310500
  SplineData* size_a_curve = nullptr;  // 311220
  SplineData* size_b_curve = nullptr;  // 311320
  Real size_a_phase_offset = 0.0;  // 323100
  Real size_a_phase_rate = 0.0;    // 323010
  Real size_b_phase_offset = 0.0;  // 324000
  Real size_b_phase_rate = 0.0;    // 324010
  Real turn = 0.0;                 // 310700
  SplineData* density_curve = nullptr;  // 305200
  SplineData* mask_curve = nullptr;     // 305400
  Real mask_threshold = 0.0;        // 305450
  Real density_phase_offset = 0.0;  // 321000
  Real density_phase_rate = 0.0;    // 321010
  Real mask_phase_offset = 0.0;     // 322000
  Real mask_phase_rate = 0.0;       // 322010
};

// The record in which the sweep hands its values to its tag, one group at a
// time. Its curves are copies it owns: refilling a curve frees the copy it
// replaces, and the record frees what it holds when it goes.
class SoundVarTag_Part_modify_values : public Tsweep_varied_values {
 public:
  using CurveField = SplineData* Tsweep_varied_values::*;

  SoundVarTag_Part_modify_values() = default;
  ~SoundVarTag_Part_modify_values();
  SoundVarTag_Part_modify_values(SoundVarTag_Part_modify_values&& other) noexcept;
  SoundVarTag_Part_modify_values& operator=(SoundVarTag_Part_modify_values&& other) noexcept;
  SoundVarTag_Part_modify_values(const SoundVarTag_Part_modify_values&) = delete;
  SoundVarTag_Part_modify_values& operator=(const SoundVarTag_Part_modify_values&) = delete;

  // Puts a copy of `source` (none for null) into `field`, freeing the copy
  // held there; FALSE when the copy cannot be made, the field then empty.
  Bool set_curve_copy(CurveField field, const SplineData* source);
  // Frees every curve copy and empties the curve fields.
  void clear_curves();
};

// The sweep generator's tag (1028513).
class SoundVarTag_Part : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the tag's container into the tag: the switch, the four sound
  // settings (into the evaluation settings) and every target (0 for a missing number, null for a missing
  // curve). The curves point into the tag's container.
  void SoundVarTag_Part_process_user_settings(BaseTag* tag);
  // The take-over: the generator's own values of `group` into the tag's
  // container, its curve copies freed once stored, what it handed in values.
  // FALSE when the tag sits on no object; TRUE, writing nothing, on another
  // kind of object or on a sweep without node data.
  Bool tag_load_varidaten_from_parentobject(GeListNode* tag, SoundVarTag_Part_modify_values& values, LONG group);

  const SoundVarTag_variant* variant() const override { return sound_tag_variant(plugin_ids::sound_tag_sweep); }
  Bool variant_take_over(GeListNode* node, LONG group) override;
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_Part_process_user_settings(tag); }
  void variant_set_on_switch(Bool on) override { on_switch = on; }

  Bool on_switch = FALSE;  // 340400
  Tsweep_varied_values targets;
};

// Allocator of the tag; null when memory runs out.
NodeData* Alloc_SoundVarTagA();  // 1028513
