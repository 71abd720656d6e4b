/*
 * Forwards each call on the newer sound player to the host's library table. CheckLib looks the
 * table up with the byte offset of the entry about to be called and caches it in
 * lib_GePlaySnd_13016. Each library wrapper checks both the table and the entry pointer, and
 * answers 0, FALSE or null without calling when either is missing. The one-sound Open builds a
 * one-element playlist from the sound's info. The last two functions choose the sound interface
 * from the host version and reach the host's sound table.
 */
#include "my_standards/sndpatch/sndpatch_playerlib.h"

#include <cstddef>

#include "hostsdk/hs_plugin.h"
#include "my_standards/core/susi0_entry.h"

HostLibrary* lib_GePlaySnd_13016 = nullptr;

namespace {

// The library when its table reaches `offset`; the record begins with its
// header, so the header's address is the record's.
const GePlaySndLibrary_13016* library_reaching(std::size_t offset) {
  // The offset tells CheckLib how far the table has to reach; a null answer leaves lib null, so
  // the callers skip the call.
  HostLibrary* lib = CheckLib(LIBRARY_SOUNDPLAYER, static_cast<LONG>(offset), &lib_GePlaySnd_13016);
  // The cast rests on the library record beginning with its HostLibrary header.
  return reinterpret_cast<const GePlaySndLibrary_13016*>(lib);
}

}  // namespace

// Each call fetches the table for the offset of the entry it is about to use.
#define SNDPATCH_ENTRY(name) library_reaching(offsetof(GePlaySndLibrary_13016, name))

GePlaySnd_13016* GePlaySnd_13016_Alloc() {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(Alloc);
  return lib && lib->Alloc ? lib->Alloc() : nullptr;
}

void GePlaySnd_13016_Free(GePlaySnd_13016*& player) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(Free);
  if (lib && lib->Free) lib->Free(player);
}

Bool GePlaySnd_13016_Open(GePlaySnd_13016* player, LONG count, const BaseSound_13016** sounds, const Real* starts,
                          Real length) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(Open);
  return lib && lib->Open ? lib->Open(player, count, sounds, starts, length) : FALSE;
}

Bool GePlaySnd_13016_Open(GePlaySnd_13016* player, const BaseSound_13016* sound) {
  GeSndInfo_13016 info;
  const HostSoundTable* table = host_sound_table();
  if (table && table->GetSoundInfo) table->GetSoundInfo(sound, &info);
  // Example: 220500 samples at 44100 Hz give 5 seconds; with no table, or a rate of 0, the length
  // is 0.
  const Real seconds = info.rate != 0 ? BaseTime(info.samples / info.rate).Get() : 0.0;
  // A one-element list starting at 0 seconds, so the single sound plays from its first sample.
  const BaseSound_13016* sounds[1] = {sound};
  const Real starts[1] = {0.0};
  return GePlaySnd_13016_Open(player, 1, sounds, starts, seconds);
}

void GePlaySnd_13016_Close(GePlaySnd_13016* player) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(Close);
  if (lib && lib->Close) lib->Close(player);
}

void GePlaySnd_13016_StartAt(GePlaySnd_13016* player, Real seconds) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(StartAt);
  if (lib && lib->StartAt) lib->StartAt(player, seconds);
}

void GePlaySnd_13016_Scrub(GePlaySnd_13016* player, Real from_seconds, Real to_seconds) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(Scrub);
  if (lib && lib->Scrub) lib->Scrub(player, from_seconds, to_seconds);
}

void GePlaySnd_13016_Stop(GePlaySnd_13016* player) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(Stop);
  if (lib && lib->Stop) lib->Stop(player);
}

Bool GePlaySnd_13016_IsPlaying(GePlaySnd_13016* player) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(IsPlaying);
  return lib && lib->IsPlaying ? lib->IsPlaying(player) : FALSE;
}

Real GePlaySnd_13016_GetPositionEstimate(GePlaySnd_13016* player) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(GetPositionEstimate);
  return lib && lib->GetPositionEstimate ? lib->GetPositionEstimate(player) : 0.0;
}

void GePlaySnd_13016_SetScale(GePlaySnd_13016* player, Real scale) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(SetScale);
  if (lib && lib->SetScale) lib->SetScale(player, scale);
}

Real GePlaySnd_13016_GetScale(GePlaySnd_13016* player) {
  const GePlaySndLibrary_13016* lib = SNDPATCH_ENTRY(GetScale);
  return lib && lib->GetScale ? lib->GetScale(player) : 0.0;
}

#undef SNDPATCH_ENTRY

// Only a version above 12999 selects the newer interface.
LONG sound_api_mode_of_host() { return GetHostVersionfromsplinectrl(0) > 12999 ? 2 : 1; }

// Null when t_HostOS is not set.
const HostSoundTable* host_sound_table() { return t_HostOS ? t_HostOS->Sound : nullptr; }
