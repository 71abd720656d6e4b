// Sound variation tags, one variant per generator, and the sound-playback
// function library the module offers other plug-ins.
#pragma once

#include <type_traits>

#include "hostsdk/hs_nodedata.h"
#include "object/module/plugin_ids.h"

class BaseSound;
class SplineData;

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
// Growth and morph objects: the switch and the targets of the values the tag
// varies, refreshed from the tag's container right before every use.
class SoundVarTag_GroMoSplit : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the on switch and the targets from the tag's container; a target
  // that is missing or no finite number reads 0, a missing curve null.
  void SoundVarTag_GroMoSplit_process_user_settings(BaseTag* tag);

  Bool on = FALSE;
  Real target_growth_end = 0.0;
  Real target_growth_start = 0.0;
  SplineData* target_sequence_curve = nullptr;  // in the tag's container, never owned
};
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

// The sound player behind the playback library. Until playback exists every
// entry answers failure: no player, nothing opened, nothing playing.
class iGePlaySnd_13016 {
 public:
  static iGePlaySnd_13016* Alloc();                // null
  static void Free(iGePlaySnd_13016*& player);     // nulls the pointer
  Bool OpenEx(BaseSound* sound);                   // FALSE
  void CloseEx();
  Bool StartEx();                                  // FALSE
  void StopEx();
  Bool IsPlayingEx();                              // FALSE
  Real GetPositionEx();                            // -1.0: no position
  Bool Open(BaseSound* sound);                     // FALSE
  void Close();
  Bool StartAt(Real seconds);                      // FALSE
  Bool Scrub(Real from_seconds, Real to_seconds);  // FALSE
  void Stop();
  Bool IsPlaying();                                // FALSE
  Real GetPositionEstimate();                      // -1.0
  void SetScale(Real scale);
  Real GetScale();                                 // 0.0
};

// The playback library's record, in this entry order after the host's header.
struct MyFake_GeSndLib {
  HostLibrary header;
  iGePlaySnd_13016* (*Alloc)();
  void (*Free)(iGePlaySnd_13016*&);
  Bool (iGePlaySnd_13016::*OpenEx)(BaseSound*);
  void (iGePlaySnd_13016::*CloseEx)();
  Bool (iGePlaySnd_13016::*StartEx)();
  void (iGePlaySnd_13016::*StopEx)();
  Bool (iGePlaySnd_13016::*IsPlayingEx)();
  Real (iGePlaySnd_13016::*GetPositionEx)();
  Bool (iGePlaySnd_13016::*Open)(BaseSound*);
  void (iGePlaySnd_13016::*Close)();
  Bool (iGePlaySnd_13016::*StartAt)(Real);
  Bool (iGePlaySnd_13016::*Scrub)(Real, Real);
  void (iGePlaySnd_13016::*Stop)();
  Bool (iGePlaySnd_13016::*IsPlaying)();
  Real (iGePlaySnd_13016::*GetPositionEstimate)();
  void (iGePlaySnd_13016::*SetScale)(Real);
  Real (iGePlaySnd_13016::*GetScale)();
};
static_assert(std::is_standard_layout_v<MyFake_GeSndLib>, "a library record starts with its header");

// Library IDs: hosts up to API 12999 know the first, later hosts the second.
inline constexpr LONG sound_library_id_old = plugin_ids::sound_library_old;
inline constexpr LONG sound_library_id = plugin_ids::sound_library;
inline constexpr LONG sound_library_version = 1000;

extern MyFake_GeSndLib globales_exemplar_MyFake_GeSndLib;

// Fills the library record and publishes it under the ID the host's version
// calls for; answers the host's answer.
Bool Register_MyFake_GeSndLib();
