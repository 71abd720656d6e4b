/*
 * Provides the host sound-playback library that other plug-ins call through a record of function
 * pointers. Alloc makes a wrapper and gives it exactly one host player, of the generation the
 * host's sound API mode selects. Each wrapper method forwards to that player and does nothing, or
 * answers 0, when its generation's player is absent. The free functions in the anonymous namespace
 * add a null check on the wrapper itself. Register_MyFake_GeSndLib puts these functions and Alloc
 * and Free into the global record and installs it with the host.
 */
#include "object/sound/tag/grav_tween.h"

#include "hostsdk/hs_plugin.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_entry.h"
#include "my_standards/sndpatch/sndpatch_playerlib.h"

// The single record that Register_MyFake_GeSndLib clears, fills and hands to the host by the
// address of its head, so it must stay at this address for as long as the library is installed.
MyFake_GeSndLib globales_exemplar_MyFake_GeSndLib;

iGePlaySnd_13016* iGePlaySnd_13016::Alloc() {
  iGePlaySnd_13016* player = new (std::nothrow, __LINE__, __FILE__) iGePlaySnd_13016;
  if (!player) return nullptr;
  // Only one of newer and older is ever set. On a mode-2 host the older player stays null, so
  // OpenEx answers FALSE and StartEx does nothing. On any other host the newer entries such as
  // Open and Scrub behave the same way.
  if (sound_api_mode_of_host() == 2) {
    player->newer = GePlaySnd_13016_Alloc();
  } else {
    player->older = GePlaySnd_12000::Alloc();
  }
  return player;
}

void iGePlaySnd_13016::Free(iGePlaySnd_13016*& player) {
  if (!player) return;
  // The newer player is freed only when one was made.
  if (player->newer) GePlaySnd_13016_Free(player->newer);
  GePlaySnd_12000::Free(player->older);
  delete player;
  // The caller's handle is nulled through the reference, so a second Free on the same handle
  // returns at the first check.
  player = nullptr;
}

Bool iGePlaySnd_13016::OpenEx(const GeSndInfoEx& info) { return older ? older->Open(info.info) : FALSE; }
void iGePlaySnd_13016::CloseEx() {
  if (older) older->Close();
}
void iGePlaySnd_13016::StartEx(LONG start, LONG stop) {
  if (older) older->Start(start, stop);
}
void iGePlaySnd_13016::StopEx() {
  if (older) older->Stop();
}
Bool iGePlaySnd_13016::IsPlayingEx() { return older ? older->IsPlaying() : FALSE; }
LONG iGePlaySnd_13016::GetPositionEx() { return older ? older->GetPosition() : 0; }

Bool iGePlaySnd_13016::Open(LONG count, const BaseSound_13016** sounds, const Real* values, Real value) {
  return newer ? GePlaySnd_13016_Open(newer, count, sounds, values, value) : FALSE;
}
void iGePlaySnd_13016::Close() {
  if (newer) GePlaySnd_13016_Close(newer);
}
void iGePlaySnd_13016::StartAt(Real seconds) {
  if (newer) GePlaySnd_13016_StartAt(newer, seconds);
}
void iGePlaySnd_13016::Scrub(Real from_seconds, Real to_seconds) {
  if (newer) GePlaySnd_13016_Scrub(newer, from_seconds, to_seconds);
}
void iGePlaySnd_13016::Stop() {
  if (newer) GePlaySnd_13016_Stop(newer);
}
Bool iGePlaySnd_13016::IsPlaying() { return newer ? GePlaySnd_13016_IsPlaying(newer) : FALSE; }
Real iGePlaySnd_13016::GetPositionEstimate() { return newer ? GePlaySnd_13016_GetPositionEstimate(newer) : 0.0; }
void iGePlaySnd_13016::SetScale(Real scale) {
  if (newer) GePlaySnd_13016_SetScale(newer, scale);
}
Real iGePlaySnd_13016::GetScale() { return newer ? GePlaySnd_13016_GetScale(newer) : 0.0; }

namespace {

// The library's entries: plain functions taking the player first, so that
// any client can call them; a null player does nothing and answers 0.
Bool lib_OpenEx(iGePlaySnd_13016* p, const GeSndInfoEx& info) { return p ? p->OpenEx(info) : FALSE; }
void lib_CloseEx(iGePlaySnd_13016* p) {
  if (p) p->CloseEx();
}
void lib_StartEx(iGePlaySnd_13016* p, LONG start, LONG stop) {
  if (p) p->StartEx(start, stop);
}
void lib_StopEx(iGePlaySnd_13016* p) {
  if (p) p->StopEx();
}
Bool lib_IsPlayingEx(iGePlaySnd_13016* p) { return p ? p->IsPlayingEx() : FALSE; }
LONG lib_GetPositionEx(iGePlaySnd_13016* p) { return p ? p->GetPositionEx() : 0; }
Bool lib_Open(iGePlaySnd_13016* p, LONG count, const BaseSound_13016** sounds, const Real* values, Real value) {
  return p ? p->Open(count, sounds, values, value) : FALSE;
}
void lib_Close(iGePlaySnd_13016* p) {
  if (p) p->Close();
}
void lib_StartAt(iGePlaySnd_13016* p, Real seconds) {
  if (p) p->StartAt(seconds);
}
void lib_Scrub(iGePlaySnd_13016* p, Real from_seconds, Real to_seconds) {
  if (p) p->Scrub(from_seconds, to_seconds);
}
void lib_Stop(iGePlaySnd_13016* p) {
  if (p) p->Stop();
}
Bool lib_IsPlaying(iGePlaySnd_13016* p) { return p ? p->IsPlaying() : FALSE; }
Real lib_GetPositionEstimate(iGePlaySnd_13016* p) { return p ? p->GetPositionEstimate() : 0.0; }
void lib_SetScale(iGePlaySnd_13016* p, Real scale) {
  if (p) p->SetScale(scale);
}
Real lib_GetScale(iGePlaySnd_13016* p) { return p ? p->GetScale() : 0.0; }

}  // namespace

Bool Register_MyFake_GeSndLib() {
  MyFake_GeSndLib& lib = globales_exemplar_MyFake_GeSndLib;
  lib = MyFake_GeSndLib{};  // header and every entry cleared
  // Alloc and Free are the static members themselves, because their signatures need no wrapper
  // argument to be checked first.
  lib.Alloc = &iGePlaySnd_13016::Alloc;
  lib.Free = &iGePlaySnd_13016::Free;
  lib.OpenEx = &lib_OpenEx;
  lib.CloseEx = &lib_CloseEx;
  lib.StartEx = &lib_StartEx;
  lib.StopEx = &lib_StopEx;
  lib.IsPlayingEx = &lib_IsPlayingEx;
  lib.GetPositionEx = &lib_GetPositionEx;
  lib.Open = &lib_Open;
  lib.Close = &lib_Close;
  lib.StartAt = &lib_StartAt;
  lib.Scrub = &lib_Scrub;
  lib.Stop = &lib_Stop;
  lib.IsPlaying = &lib_IsPlaying;
  lib.GetPositionEstimate = &lib_GetPositionEstimate;
  lib.SetScale = &lib_SetScale;
  lib.GetScale = &lib_GetScale;
  // A host version of 12999 or lower gets the old ID, while 13000 and above gets the new one. For
  // example, a host reporting 12000 receives sound_library_id_old, and one reporting 13016
  // receives sound_library_id.
  const LONG id = GetHostVersionfromsplinectrl(0) <= 12999 ? sound_library_id_old : sound_library_id;
  // The whole record's byte size, head included, is passed along with the head's address and the
  // library version 1000.
  return InstallLibrary(id, &lib.head, sound_library_version, static_cast<LONG>(sizeof lib));
}
