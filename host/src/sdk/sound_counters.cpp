// Injected sound failures and the counts of live sounds and players, kept
// where the sounds and players are made; the host controls set and read them.
#include <atomic>
#include <utility>

#include "sound_internal.h"

namespace {

hostimpl::SoundFailures g_failures;
hostimpl::SoundHeaderObserver g_header_observer;
// Players may be freed on any thread.
std::atomic<std::int64_t> g_live_sounds{0};
std::atomic<std::int64_t> g_live_players{0};

}  // namespace

const hostimpl::SoundFailures& hostimpl::SoundFailuresNow() { return g_failures; }
void hostimpl::SetSoundFailuresNow(const hostimpl::SoundFailures& failures) { g_failures = failures; }
void hostimpl::SoundHeaderRead() {
  if (g_header_observer) g_header_observer();
}
void hostimpl::SetSoundHeaderObserver(hostimpl::SoundHeaderObserver observer) {
  g_header_observer = std::move(observer);
}
void hostimpl::CountSounds(int change) { g_live_sounds += change; }
void hostimpl::CountPlayers(int change) { g_live_players += change; }
std::int64_t hostimpl::LiveSounds() { return g_live_sounds; }
std::int64_t hostimpl::LivePlayers() { return g_live_players; }
