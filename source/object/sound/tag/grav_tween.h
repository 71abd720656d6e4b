// Sound variation tags, one variant per generator, and the sound-playback
// function library the module offers other plug-ins.
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_sound.h"
#include "my_standards/core/susi0_alloc.h"
#include "object/framework/plugin_ids.h"
#include "object/sound/store/sndpatch2_handle.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/tag/soundvartag_evalsounddata.h"
#include "object/sound/tag/soundvartag_variants.h"

class SplineData;
struct SoundVarTag_GroMoSplit_modify_values;  // growth and morph objects: generators/growmorph/grmosplt.h

// The operations the generators call on their tag: whether it holds a sound,
// and its sound value at a time, read from the analysis of its evaluated
// sound. The tag's loading, reading and copying fill the members below.
//
// It also answers the host for every registered variant: Init, Message and
// the two bitmap buttons of the panel follow the variant's record
// (sound/soundvartag_variants.h).
class SoundVarTag_EvalSoundPart : public SoundVarTag {
 public:
  // The variant's ID records, the core's Init, the filter and sound settings,
  // the generator's defaults as targets and the on switch set. TRUE.
  Bool Init(GeListNode* node) override;
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags) override;
  Bool GetDParameter(GeListNode* node, const DescID& id, GeData& data, DESCFLAGS_GET& flags) override;
  // The core's record behind the variant's version prefix, which every tag
  // but the tween's writes; FALSE when the prefix is not the one written or
  // the core or the stream fails.
  Bool Read(GeListNode* node, HyperFile* hf, LONG level) override;
  Bool Write(GeListNode* node, HyperFile* hf) override;

  // The variant record of this tag; null for a tag that is no registered variant.
  virtual const SoundVarTag_variant* variant() const { return nullptr; }
  // Reads the variant's switch, sound settings and targets from the tag's container.
  virtual void variant_process_user_settings(BaseTag* tag) { (void)tag; }
  // Sets the variant's on switch member.
  virtual void variant_set_on_switch(Bool on) { (void)on; }
  // Takes group `group` of the generator's own values over into the tag's
  // container (tag_load_varidaten_from_parentobject with a fresh record).
  virtual Bool variant_take_over(GeListNode* node, LONG group) {
    (void)node;
    (void)group;
    return FALSE;
  }

  // The messages about the variant's own parameters, which the core left
  // alone: its on switch and its take-over buttons. TRUE.
  Bool handle_NonBase_Message(GeListNode* node, LONG type, void* data);
  // Reads the variant's four sound settings from bc into the evaluation
  // settings (the level-0 and level-1 values shape the sound value); a
  // missing setting, or one that is no finite number, reads 0.
  void read_sound_settings(const BaseContainer& bc);

  // The has-sound word; 0 whenever flag_b is set. Generators pass 0, 0.
  virtual Bool objcall_checkcancompute(BaseObject* op, long flag_a, long flag_b);
  // The tag's value at document time `seconds` of op's document: raw 0
  // asks for the value in 0..1 between the two bounds, any other raw for the
  // raw envelope value. `ok` is set 1 only when the sound covers that time.
  // mode must be 0 or 1. Generators pass 0, 0.
  virtual double objcall_get_soundlambda(BaseObject* op, double seconds, int& ok, long mode, long raw);
  // The same; the bounded form bounds what the raw form of the tag answers.
  virtual double __objcall_get_soundlambda(BaseObject* op, double seconds, int& ok, long mode, long raw);

  // The result display (sound/grav_tween_display.h) into bmp: the curve part,
  // then the second and first bound as dashed lines.
  void OnMessage_SoundVarTag_EvalSoundPart_sounddisplay_malen_effektivergebnis_000_100_variante(
      GeListNode* node, BaseBitmap* bmp, LONG, LONG, LONG flags, double second, double first, LONG, LONG);
  // The curve part: bmp becomes 216 x 72 pixels with three panels, of which
  // the frame flags choose those drawn, each column the raw sound value at
  // its time; black is transparent.
  void OnMessage_SoundVarTag_EvalSoundPart_sounddisplay_malen_effektivergebnis(GeListNode* node, BaseBitmap* bmp,
                                                                                LONG, LONG, LONG, LONG flags);

 protected:
  void draw_result_display(GeListNode* node, BaseBitmap* bmp, LONG flags, double second, double first) override {
    OnMessage_SoundVarTag_EvalSoundPart_sounddisplay_malen_effektivergebnis_000_100_variante(node, bmp, 1, 0, flags,
                                                                                             second, first, 8888, 9999);
  }
};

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

// Growth and morph objects: the switch and the targets of the values the tag
// varies, refreshed from the tag's container right before every use.
class SoundVarTag_GroMoSplit : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the on switch, the four sound settings (into the evaluation
  // settings) and the targets from the tag's container; a target that is
  // missing or no finite number reads 0, a missing curve null.
  void SoundVarTag_GroMoSplit_process_user_settings(BaseTag* tag);
  // The take-over: the generator's own values of `group` into the tag's
  // container, its curve copies freed once stored, what it handed in values.
  // FALSE when the tag sits on no object; TRUE, writing nothing, on another
  // kind of object (the growth tag's is 1029141, the
  // morph tag's 1029143); FALSE on an object of the right kind without node
  // data.
  Bool tag_load_varidaten_from_parentobject(GeListNode* tag, SoundVarTag_GroMoSplit_modify_values& values,
                                            LONG group);

  explicit SoundVarTag_GroMoSplit(LONG code = gromo_variant_morph) : variant_code(code) {}
  // The tag's own ID and its generator's, from the variant code.
  LONG get_correct_tagid() const { return gromo_tag_id_of(variant_code); }
  LONG get_correct_objid() const { return gromo_object_id_of(variant_code); }
  const SoundVarTag_variant* variant() const override { return sound_tag_variant(get_correct_tagid()); }
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_GroMoSplit_process_user_settings(tag); }
  void variant_set_on_switch(Bool on_value) override { on = on_value; }
  Bool variant_take_over(GeListNode* node, LONG group) override;

  const LONG variant_code;  // set by the allocation, never changed

  Bool on = FALSE;
  Real target_growth_end = 0.0;
  Real target_growth_start = 0.0;
  SplineData* target_sequence_curve = nullptr;  // in the tag's container, never owned
};
class SoundVarTag_MixA;   // mixing generator: generators/mix/soundvartag_mixa.h
class SoundVarTag_Hel_X;  // helix generator: generators/helix/soundvartag_hel_x.h

// What the tween generator's tag hands the tween: its response curve (owned
// by the tag's container) and the tween's mode the take-over writes. In a
// take-over the tween fills it instead, the curve then a copy the tag frees.
struct SoundVarTag_ObjectTween_modify_values {
  SplineData* response_curve = nullptr;  // 10200
  LONG mode = 0;                         // 10100
};

// The tween generator's tag (1028517). The tween passes itself as op; the
// tag finds its own node as the tag on op that carries this data.
class SoundVarTag_ObjectTween : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the switch, the four sound settings and the response curve from
  // the tag's container.
  void SoundVarTag_ObjectTween_process_user_settings(BaseTag* tag);
  // The take-over: the generator's own values of `group` into the tag's
  // container, its curve copies freed once stored, what it handed in values.
  // FALSE when the tag sits on no object; TRUE, writing nothing, on another
  // kind of object or on a tween without node data.
  virtual Bool tag_load_varidaten_from_parentobject(GeListNode* tag, SoundVarTag_ObjectTween_modify_values& values,
                                                    LONG group);
  Bool variant_take_over(GeListNode* node, LONG group) override;

  const SoundVarTag_variant* variant() const override { return sound_tag_variant(plugin_ids::sound_tag_tween); }
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_ObjectTween_process_user_settings(tag); }
  void variant_set_on_switch(Bool on) override { on_switch = on; }
  // Answers TRUE and changes nothing: the host stores the value.
  Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& data, DESCFLAGS_SET& flags) override;
  // Reads the settings again and answers the switch; FALSE when the tag is
  // not on op.
  virtual Bool objcall_checkactive(BaseObject* op, long, long);
  // Reads the settings again and puts the response curve into the record's
  // first field (null when the tag is not on op). t is not read.
  virtual void objcall_get_tagsettings(BaseObject* op, double t, SoundVarTag_ObjectTween_modify_values& values, long);

  Bool on_switch = FALSE;                // 22400
  SplineData* response_curve = nullptr;  // 10200

 private:
  BaseTag* own_tag(BaseObject* op) const;
};

// Allocators of the tags; null when memory runs out.
// Every allocation function numbers the tags it makes, from 0: one count per
// registered tag ID, as two IDs make the same tag class.
template <class Tag, LONG tag_id, class... Args>
NodeData* numbered_sound_tag(Args... args) {
  static LONG made = 0;
  Tag* tag = new (std::nothrow, __LINE__, __FILE__) Tag(args...);
  if (tag) tag->instance_number = made++;
  return tag;
}

NodeData* Alloc_SoundVarTagA();    // 1028513, SoundVarTag_Part
NodeData* Alloc_SoundVarTagC_A();  // 1029142, SoundVarTag_GroMoSplit
NodeData* Alloc_SoundVarTagC_B();  // 1029144, SoundVarTag_GroMoSplit, the same as C_A
NodeData* Alloc_SoundVarTagB();    // 1028515, SoundVarTag_MixA
NodeData* Alloc_SoundVarTagM();    // 1028682, SoundVarTag_Hel_X
NodeData* Alloc_SoundVarTagE();    // 1028517, SoundVarTag_ObjectTween

// The player of the playback library: one host player of the generation the
// host offers, made when the object is made. The entries of the other
// generation, and every entry of an object without a player, do nothing and
// answer 0.
class iGePlaySnd_13016 {
 public:
  // A new object (without a player when the host cannot make one), or null
  // when there is no memory for it.
  static iGePlaySnd_13016* Alloc();
  // Frees the host player and the object; nulls the pointer.
  static void Free(iGePlaySnd_13016*& player);

  // The older player, given the older info that begins `info`.
  Bool OpenEx(const GeSndInfoEx& info);
  void CloseEx();
  void StartEx(LONG start, LONG stop);  // sample positions
  void StopEx();
  Bool IsPlayingEx();
  LONG GetPositionEx();  // samples

  // The newer player; every argument is passed on as it is.
  Bool Open(LONG count, const BaseSound_13016** sounds, const Real* values, Real value);
  void Close();
  void StartAt(Real seconds);
  void Scrub(Real from_seconds, Real to_seconds);
  void Stop();
  Bool IsPlaying();
  Real GetPositionEstimate();  // seconds
  void SetScale(Real scale);
  Real GetScale();

  iGePlaySnd_13016(const iGePlaySnd_13016&) = delete;
  iGePlaySnd_13016& operator=(const iGePlaySnd_13016&) = delete;

  GePlaySnd_13016* newer = nullptr;
  GePlaySnd_12000* older = nullptr;

 private:
  iGePlaySnd_13016() = default;
  ~iGePlaySnd_13016() = default;
};

// Library IDs: hosts up to API 12999 know the first, later hosts the second.
inline constexpr LONG sound_library_id_old = plugin_ids::sound_library_old;
inline constexpr LONG sound_library_id = plugin_ids::sound_library;
inline constexpr LONG sound_library_version = 1000;

extern MyFake_GeSndLib globales_exemplar_MyFake_GeSndLib;

// Clears and fills the library record (its layout is the SDK's, which
// other plug-ins call it by) and publishes it under the ID the host's version
// calls for; answers the host's answer.
Bool Register_MyFake_GeSndLib();
