// Tween generator, and the hidden helper object of the tweens.
#pragma once

#include "object/framework/gravitation.h"
#include "object/framework/plugin_ids.h"

class SplineData;
struct SoundVarTag_ObjectTween_modify_values;

class ObjectTween_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::tween_generator;
  static constexpr LONG sound_tag_id = plugin_ids::sound_tag_tween;
  // The defaults writer's marker for the object itself ("this"): only then
  // are the timing defaults written.
  static constexpr LONG init_marker_object = 0x74686973;
  static NodeData* Alloc();

  // Writes the defaults; blend value 0.5. TRUE.
  Bool Init(GeListNode* node) override;
  // Owns no memory of its own.
  void Free(GeListNode* node) override;
  // The framework part and every tween member by value; the curve pointers
  // are refilled by the copy's next settings read. TRUE.
  Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trn) override;
  // FALSE for the mode and the make-tag button, TRUE for the rest.
  Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                    const BaseContainer* itemdesc) override;
  // Forwards to ObjectTween_Message; the base class's is not called.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  // Message 5 applies or drops a pending blend value; the time buttons and
  // the make-tag button; every drop accepted. Always TRUE.
  Bool ObjectTween_Message(GeListNode* node, LONG type, void* data);

  Bool ask_curve_on_off_feature(LONG unused) override;
  LONG translate_dia_id_intern_to_resfile(LONG internal_id) override;
  LONG translate_dia_id_resfile_to_intern(LONG description_id) override;

  // Rebuilds the output on every call: forwards to ObjectTween_GetVirtualObjects.
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;
  // Reads the settings, fills the timing record and runs the core.
  BaseObject* ObjectTween_GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);
  // The output: an empty null object without inputs, outside the time
  // window or for two emitters; otherwise a copy of the first chosen input
  // blended towards the second (or the first input's current state when it
  // has children). The caller owns the answer.
  struct ObjectTween_GVO_info;
  BaseObject* handle_ObjectTween_GetVirtualObjects_emittertest(BaseObject* op, HierarchyHelp* hh,
                                                                ObjectTween_GVO_info* info);

  // Reads op's container into the members below (the curves stay the
  // container's and are valid until it changes).
  void ObjectTween_process_user_settings_(BaseObject* op);
  // What the take-over of its sound variation tag copies (group 1 only),
  // after reading op's container afresh: a new copy of its own blend curve,
  // never the one a sound weighs, for the tag to free, and the mode that
  // applies pending values. Answers 0.
  LONG call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_ObjectTween_modify_values& values, LONG group);

  // A blend value handed over by a sweep that placed a copy of the tween:
  // while on, the value replaces the tween's own unless discard is set.
  LONG pending_blend_on = 0;
  double pending_blend_value = 1.0;
  LONG pending_blend_discard = 0;
  SplineData* own_curve = nullptr;
  SplineData* active_curve = nullptr;
  double sound_weight = 0.0;
  LONG timing_mode_id = 30;
  double timing_start = 0.0;
  double timing_end = 0.0;
  LONG before_start_id = 10;
  LONG after_end_id = 20;
  double blend_value = 0.5;

 private:
  void fill_timing_record();
  // With the sound variation tag on and a valid sound value, the tag's curve
  // shapes the blend by that weight.
  void take_sound_curve(BaseObject* op);
  // The blend curve at x, mixed with the sound tag's curve by sound_weight; a
  // missing curve reads as y = x and a non-finite value as 0.
  Real curve_value(Real x) const;
  bool outside_time_window(BaseObject* op) const;
  // Applies or drops a pending blend value (message 5).
  void take_pending_blend(GeListNode* node);
  Bool accept_sweep_handover(LONG discard, Real blend) override;
  void handle_command(GeListNode* node, void* data);
};

// Writes the tween's defaults into bc: the blend curve, 10500, 10100, 10600,
// and with the object marker and a tween that has the timing feature, the
// timing defaults too. The sound variation tag passes marker 0 and no tween.
void ObjectTween_EXPeriment_InitContainer_help(BaseContainer* bc, LONG marker, ObjectTween_EXPeriment* tween);

// Hidden object; no data beyond its class.
class Ttweenhelper : public ObjectData {
 public:
  static constexpr LONG plugin_id = plugin_ids::tween_helper;
  static NodeData* Alloc();
  // Holds nothing, so there is nothing to release.
  void Free(GeListNode* node) override;
};
