// Sound variation tags, one variant per generator, and the sound-playback
// function library the module offers other plug-ins.
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_sound.h"
#include "object/module/plugin_ids.h"

// Core shared by every sound variation tag.
class SoundVarTag : public TagData {};
// The operations the generators call on their tag. Until sounds load, no tag
// holds an evaluated sound: it cannot compute and has no value.
class SoundVarTag_EvalSoundPart : public SoundVarTag {
 public:
  // Non-zero when the tag holds an evaluated sound; 0 whenever a flag is set.
  // Generators pass 0, 0.
  virtual Bool objcall_checkcancompute(BaseObject* op, long flag_a, long flag_b);
  // The tag's value in 0..1 at document time `seconds`; `ok` is set TRUE only
  // when the sound covers that time (it is FALSE on entry). Generators pass
  // 0, 0 for the two longs.
  virtual double objcall_get_soundlambda(BaseObject* op, double seconds, int& ok, long, long);
};

class SoundVarTag_Part : public SoundVarTag_EvalSoundPart {};        // sweep generator
class SoundVarTag_GroMoSplit : public SoundVarTag_EvalSoundPart {};  // growth and morph objects
class SoundVarTag_MixA : public SoundVarTag_EvalSoundPart {};        // mixing generator
class SoundVarTag_Hel_X : public SoundVarTag_EvalSoundPart {};       // helix generator
class SoundVarTag_ObjectTween : public SoundVarTag_EvalSoundPart {}; // tween generator

// Allocators of the tags; null when memory runs out.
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
