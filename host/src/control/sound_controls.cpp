// The host controls of injected sound failures, of the format a sound
// reports and of the counts of live sounds and players.
#include "hostctl/sound.h"

#include "sound_internal.h"

namespace hostctl {

void SetSoundFailures(const SoundFailures& failures) { hostimpl::SetSoundFailuresNow(failures); }

void SetReportedSoundInfo(BaseSound_13016* sound, const GeSndInfo_13016& info) {
  hostimpl::SetReportedSoundInfo(sound, info);
}

SoundStats GetSoundStats() {
  SoundStats stats;
  stats.live_sounds = hostimpl::LiveSounds();
  stats.live_players = hostimpl::LivePlayers();
  return stats;
}

void SoundGuard::Reset() {
  SetSoundFailures(SoundFailures());
  hostimpl::ResetPlayers();
}

}  // namespace hostctl
