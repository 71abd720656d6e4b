// The sound variation tag the generators' tags derive from, the allocation
// that numbers their instances, and the sound-playback function library the
// module offers other plug-ins. Each generator's own tag class lives in its
// generator's folder.
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_sound.h"
#include "my_standards/core/susi0_alloc.h"
#include "object/framework/plugin_ids.h"
#include "object/sound/store/sndpatch2_handle.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/analysis/soundvartag_evalsounddata.h"
#include "object/sound/tag/soundvartag_variants.h"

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

// The allocation behind every tag allocator; null when memory runs out. It
// numbers the tags it makes, from 0: one count per registered tag ID, as two
// IDs make the same tag class.
template <class Tag, LONG tag_id, class... Args>
NodeData* numbered_sound_tag(Args... args) {
  static LONG made = 0;
  Tag* tag = new (std::nothrow, __LINE__, __FILE__) Tag(args...);
  if (tag) tag->instance_number = made++;
  return tag;
}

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
