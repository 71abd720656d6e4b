// Sounds and sound players of the stand-in host: failures tests inject, the
// players' clock, the log of player calls, and what is alive.
//
// Players never touch an audio device. They run on a virtual clock that only
// AdvanceSoundClock moves: a playing player's position is its start plus the
// elapsed clock time times its scale, and it stops at the end of its sound
// (or at the stop sample an older player was given).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hostimpl/sound_records.h"
#include "hostsdk/hs_sound.h"

namespace hostctl {

using hostimpl::SoundFailures;
void SetSoundFailures(const SoundFailures& failures);

// From now on the host reports `info` as the format of `sound` (its samples
// stay as they are), until the sound is emptied, loaded or made anew.
void SetReportedSoundInfo(BaseSound_13016* sound, const GeSndInfo_13016& info);

// Called each time the host has read a sound file's header by its name
// (GetFileInfo, and a newer sound's load before it decodes a sample): where
// another program may give the name to another file. Null calls none.
using hostimpl::SoundHeaderObserver;
void SetSoundHeaderObserver(SoundHeaderObserver observer);

// The host's sound-player library (offered from API version 13000 on);
// removed, CheckLib does not find it.
void SetSoundPlayerLibraryInstalled(bool installed);

// --- The players' clock ---
void AdvanceSoundClock(Real seconds);
Real SoundClock();

// --- The latest player calls, in order ---
using hostimpl::SoundPlayerCall;
// How many of the latest calls the log keeps; older ones are dropped.
using hostimpl::kSoundPlayerCallsKept;
std::vector<SoundPlayerCall> SoundPlayerCalls();
void ClearSoundPlayerCalls();
// Sees every player call after it is logged and done, on the calling thread
// and with no lock of the host held, until replaced; null sees none.
using hostimpl::SoundPlayerObserver;
void SetSoundPlayerObserver(SoundPlayerObserver observer);

struct SoundStats {
  std::int64_t live_sounds = 0;   // host sounds of both generations not yet freed
  std::int64_t live_players = 0;  // host players of both generations not yet freed
};
SoundStats GetSoundStats();

// RAII guard for tests: no failures, no header observer, the library installed, the clock at 0,
// an empty call log and no observer, on both ends of its scope.
class SoundGuard {
 public:
  SoundGuard() { Reset(); }
  ~SoundGuard() { Reset(); }
  SoundGuard(const SoundGuard&) = delete;
  SoundGuard& operator=(const SoundGuard&) = delete;
  static void Reset();
};

}  // namespace hostctl
