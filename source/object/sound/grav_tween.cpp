/*
 * Allocates the sound variation tags, gives the tag evaluation entries and the playback player
 * their behaviour, and publishes the player as a function library. Every tag allocator uses a
 * nothrow new, so it answers null when allocation fails. Each player entry either does nothing or
 * answers a fixed FALSE, null, -1.0 or 0.0. Register_MyFake_GeSndLib first clears the global
 * record and then points each entry at the matching player member, so no entry is left holding an
 * old address.
 */
#include "object/sound/grav_tween.h"

#include "hostsdk/hs_plugin.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_entry.h"
#include "object/sound/soundvartag_hel_x.h"

MyFake_GeSndLib globales_exemplar_MyFake_GeSndLib;

NodeData* Alloc_SoundVarTagA() { return new (std::nothrow, __LINE__, __FILE__) SoundVarTag_Part; }
NodeData* Alloc_SoundVarTagC_A() { return new (std::nothrow, __LINE__, __FILE__) SoundVarTag_GroMoSplit; }
// The B variant builds the same GroMoSplit tag as C_A by calling it.
NodeData* Alloc_SoundVarTagC_B() { return Alloc_SoundVarTagC_A(); }
NodeData* Alloc_SoundVarTagB() { return new (std::nothrow, __LINE__, __FILE__) SoundVarTag_MixA; }
NodeData* Alloc_SoundVarTagM() { return new (std::nothrow, __LINE__, __FILE__) SoundVarTag_Hel_X; }
NodeData* Alloc_SoundVarTagE() { return new (std::nothrow, __LINE__, __FILE__) SoundVarTag_ObjectTween; }

// It answers FALSE for every object and flag, so a generator never treats the tag as able to
// compute.
Bool SoundVarTag_EvalSoundPart::objcall_checkcancompute(BaseObject*, long, long) { return FALSE; }

double SoundVarTag_EvalSoundPart::objcall_get_soundlambda(BaseObject*, double, int& ok, long, long) {
  // ok is set FALSE even though callers pass it in as FALSE, so a caller never reads the returned
  // 0.0 as a real value.
  ok = FALSE;
  return 0.0;
}

iGePlaySnd_13016* iGePlaySnd_13016::Alloc() { return nullptr; }
// The pointer is set to null and no object is freed here.
void iGePlaySnd_13016::Free(iGePlaySnd_13016*& player) { player = nullptr; }
Bool iGePlaySnd_13016::OpenEx(BaseSound*) { return FALSE; }
void iGePlaySnd_13016::CloseEx() {}
Bool iGePlaySnd_13016::StartEx() { return FALSE; }
void iGePlaySnd_13016::StopEx() {}
Bool iGePlaySnd_13016::IsPlayingEx() { return FALSE; }
Real iGePlaySnd_13016::GetPositionEx() { return -1.0; }
Bool iGePlaySnd_13016::Open(BaseSound*) { return FALSE; }
void iGePlaySnd_13016::Close() {}
Bool iGePlaySnd_13016::StartAt(Real) { return FALSE; }
Bool iGePlaySnd_13016::Scrub(Real, Real) { return FALSE; }
void iGePlaySnd_13016::Stop() {}
Bool iGePlaySnd_13016::IsPlaying() { return FALSE; }
Real iGePlaySnd_13016::GetPositionEstimate() { return -1.0; }
void iGePlaySnd_13016::SetScale(Real) {}
Real iGePlaySnd_13016::GetScale() { return 0.0; }

Bool Register_MyFake_GeSndLib() {
  MyFake_GeSndLib& lib = globales_exemplar_MyFake_GeSndLib;
  lib = MyFake_GeSndLib{};  // header and every entry cleared
  lib.Alloc = &iGePlaySnd_13016::Alloc;
  lib.Free = &iGePlaySnd_13016::Free;
  lib.OpenEx = &iGePlaySnd_13016::OpenEx;
  lib.CloseEx = &iGePlaySnd_13016::CloseEx;
  lib.StartEx = &iGePlaySnd_13016::StartEx;
  lib.StopEx = &iGePlaySnd_13016::StopEx;
  lib.IsPlayingEx = &iGePlaySnd_13016::IsPlayingEx;
  lib.GetPositionEx = &iGePlaySnd_13016::GetPositionEx;
  lib.Open = &iGePlaySnd_13016::Open;
  lib.Close = &iGePlaySnd_13016::Close;
  lib.StartAt = &iGePlaySnd_13016::StartAt;
  lib.Scrub = &iGePlaySnd_13016::Scrub;
  lib.Stop = &iGePlaySnd_13016::Stop;
  lib.IsPlaying = &iGePlaySnd_13016::IsPlaying;
  lib.GetPositionEstimate = &iGePlaySnd_13016::GetPositionEstimate;
  lib.SetScale = &iGePlaySnd_13016::SetScale;
  lib.GetScale = &iGePlaySnd_13016::GetScale;
  // A host API of 12999 or lower gets the old ID, and 13000 or higher gets the new one. The
  // version is read with the argument 0.
  const LONG id = GetHostVersionfromsplinectrl(0) <= 12999 ? sound_library_id_old : sound_library_id;
  // The record is handed over by its header together with its full size, so the host sees the
  // whole table. The function answers whatever InstallLibrary answers.
  return InstallLibrary(id, &lib.header, sound_library_version, static_cast<LONG>(sizeof lib));
}
