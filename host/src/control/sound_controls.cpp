// Injected sound failures and the counts of live sounds and players.
#include <atomic>

#include "sound_internal.h"

namespace {

hostctl::SoundFailures g_failures;
// Players may be freed on any thread.
std::atomic<std::int64_t> g_live_sounds{0};
std::atomic<std::int64_t> g_live_players{0};

}  // namespace

const hostctl::SoundFailures& hostimpl::SoundFailuresNow() { return g_failures; }
void hostimpl::CountSounds(int change) { g_live_sounds += change; }
void hostimpl::CountPlayers(int change) { g_live_players += change; }

namespace hostctl {

void SetSoundFailures(const SoundFailures& failures) { g_failures = failures; }

SoundStats GetSoundStats() {
  SoundStats stats;
  stats.live_sounds = g_live_sounds;
  stats.live_players = g_live_players;
  return stats;
}

void SoundGuard::Reset() {
  SetSoundFailures(SoundFailures());
  hostimpl::ResetPlayers();
}

}  // namespace hostctl
