// The host controls of injected sound failures, of the format a sound
// reports and of the counts of live sounds and players.
#include "hostctl/sound.h"

#include "sound_internal.h"

#include <utility>

namespace hostctl {

void SetSoundFailures(const SoundFailures& failures) { hostimpl::SetSoundFailuresNow(failures); }

void SetReportedSoundInfo(BaseSound_13016* sound, const GeSndInfo_13016& info) {
  hostimpl::SetReportedSoundInfo(sound, info);
}

void SetSoundHeaderObserver(SoundHeaderObserver observer) { hostimpl::SetSoundHeaderObserver(std::move(observer)); }

SoundStats GetSoundStats() {
  SoundStats stats;
  stats.live_sounds = hostimpl::LiveSounds();
  stats.live_players = hostimpl::LivePlayers();
  return stats;
}

void SoundGuard::Reset() {
  SetSoundFailures(SoundFailures());
  SetSoundHeaderObserver(nullptr);
  hostimpl::ResetPlayers();
}

}  // namespace hostctl
