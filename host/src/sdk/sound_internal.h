// The host's own view of its sounds and players: injected failures, counters,
// and the tables it hands out.
#pragma once

#include <deque>
#include <mutex>

#include "hostimpl/sound_records.h"
#include "hostsdk/hs_sound.h"

struct HostLibrary;

namespace hostimpl {

// The sample rates of the older sound generation's frequency codes 0, 1 and 2.
inline constexpr Real kOlderSoundRates[] = {11025.0, 22050.0, 44100.0};

const hostimpl::SoundFailures& SoundFailuresNow();
void SetSoundFailuresNow(const hostimpl::SoundFailures& failures);
void CountSounds(int change);
// Tells the observer (hostctl/sound.h) that a sound file's header was read.
void SoundHeaderRead();
void SetSoundHeaderObserver(hostimpl::SoundHeaderObserver observer);
void CountPlayers(int change);
std::int64_t LiveSounds();
std::int64_t LivePlayers();

// The newer generation's sound table, as HostOSTable::Sound hands it out.
extern const HostSoundTable kSoundTable;

// The sound-player library record and its size, or null when a test removed
// it or the host's API version is below the newer generation.
HostLibrary* SoundPlayerLibraryRecord(LONG* record_size);

// Resets the players' clock and call log.
void ResetPlayers();

// The players' clock and the log of their calls, under one lock.
struct PlayerClock {
  std::mutex lock;
  Real now = 0;
  // The latest calls only: a host that runs long, or a fuzzer that never
  // clears the log, must not grow with every player ever made.
  std::deque<hostimpl::SoundPlayerCall> calls;
  hostimpl::SoundPlayerObserver observer;
};
PlayerClock& PlayerClockNow();
// Whether the player library is offered (hostctl/sound.h).
void SetSoundPlayerLibraryInstalled(bool installed);

// A sound's format as the host reports it from now on (hostctl/sound.h).
void SetReportedSoundInfo(BaseSound_13016* sound, const GeSndInfo_13016& info);

}  // namespace hostimpl
