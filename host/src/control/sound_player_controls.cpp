// The host controls of the sound players: their clock, the log of their
// calls and its observer, and whether the player library is offered.
#include "hostctl/sound.h"

#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "sound_internal.h"

namespace hostctl {

namespace {
hostimpl::PlayerClock& Players() { return hostimpl::PlayerClockNow(); }
}  // namespace

void SetSoundPlayerLibraryInstalled(bool installed) { hostimpl::SetSoundPlayerLibraryInstalled(installed); }

void AdvanceSoundClock(Real seconds) {
  std::lock_guard<std::mutex> guard(Players().lock);
  if (std::isfinite(seconds) && seconds > 0) Players().now += seconds;
}

Real SoundClock() {
  std::lock_guard<std::mutex> guard(Players().lock);
  return Players().now;
}

std::vector<SoundPlayerCall> SoundPlayerCalls() {
  std::lock_guard<std::mutex> guard(Players().lock);
  return std::vector<SoundPlayerCall>(Players().calls.begin(), Players().calls.end());
}

void SetSoundPlayerObserver(SoundPlayerObserver observer) {
  std::lock_guard<std::mutex> guard(Players().lock);
  Players().observer = std::move(observer);
}

void ClearSoundPlayerCalls() {
  std::lock_guard<std::mutex> guard(Players().lock);
  Players().calls.clear();
}

}  // namespace hostctl
