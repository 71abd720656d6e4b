// Players of both generations as fakes on a virtual clock, the log of their
// calls, and the newer generation's sound-player library.
//
// Any thread may call a player: one lock guards every player, the clock and
// the log.
#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

#include "hostimpl/alloc_records.h"
#include "main_thread.h"
#include "os_table.h"
#include "sound_internal.h"

// Named, not anonymous: the players handed out below derive from Playback.
namespace sound_playback {

using hostimpl::PlayerClock;

PlayerClock& Clock() {
  static PlayerClock clock;
  return clock;
}

// One playing stretch. Positions are in the player's own unit: samples for an
// older player, seconds for a newer one.
struct Playback {
  bool open = false;
  Real units_per_second = 1;
  Real end_of_sound = 0;
  bool playing = false;
  Real start = 0;
  Real stop = 0;        // where this stretch ends
  Real started_at = 0;  // clock time of the start
  Real scale = 1;
  Real held = 0;        // the position while not playing

  Real Running(Real now) const { return start + (now - started_at) * scale * units_per_second; }
  Real Position(Real now) const { return playing ? std::min(Running(now), stop) : held; }
  bool Playing(Real now) const { return playing && Running(now) < stop; }

  void OpenFor(Real end, Real ups) {
    *this = Playback();
    open = true;
    end_of_sound = end;
    units_per_second = ups;
  }
  void Play(Real from, Real to, Real now) {
    if (!open) return;
    start = std::clamp(from, 0.0, end_of_sound);
    stop = std::clamp(to, start, end_of_sound);
    started_at = now;
    playing = true;
  }
  void Halt(Real now) {
    held = Position(now);
    playing = false;
  }
  void Rescale(Real s, Real now) {
    if (!std::isfinite(s) || s < 0) return;
    if (playing) {
      start = Position(now);
      started_at = now;
    }
    scale = s;
  }
};

bool Finite(Real v) { return std::isfinite(v); }

// Holds the lock for one player call and logs it; when the call is done and
// the lock released, shows it to the test's observer. A call the log has no
// memory for goes unlogged (the refusal is counted where it was made): the
// call itself is the module's, often made from a destructor, and goes on.
class PlayerCall {
 public:
  PlayerCall(const char* function, const void* player, std::vector<Real> args) : guard_(Clock().lock) {
    try {
      Log(function, player, std::move(args));
    } catch (const std::bad_alloc&) {
      observer_ = nullptr;
    }
  }
  ~PlayerCall() {
    guard_.unlock();
    if (observer_) observer_(call_);
  }
  PlayerCall(const PlayerCall&) = delete;
  PlayerCall& operator=(const PlayerCall&) = delete;
  Real now() const { return Clock().now; }

 private:
  void Log(const char* function, const void* player, std::vector<Real> args) {
    hostimpl::SoundPlayerCall call;
    call.function = function;
    call.player = player;
    call.args = std::move(args);
    call.main_thread = hostimpl::OnMainThread();
    if (Clock().calls.size() >= hostimpl::kSoundPlayerCallsKept) Clock().calls.pop_front();
    Clock().calls.push_back(call);
    if (Clock().observer) {
      observer_ = Clock().observer;
      call_ = std::move(call);
    }
  }

  std::unique_lock<std::mutex> guard_;
  hostimpl::SoundPlayerObserver observer_;
  hostimpl::SoundPlayerCall call_;
};

Real AsReal(LONG v) { return static_cast<Real>(v); }

}  // namespace sound_playback

using namespace sound_playback;

// --- Older generation ---

struct GePlaySnd_12000::Player : Playback {};

GePlaySnd_12000::GePlaySnd_12000() : player_(new (std::nothrow) Player()) {}
GePlaySnd_12000::~GePlaySnd_12000() { delete player_; }

GePlaySnd_12000* GePlaySnd_12000::Alloc() {
  PlayerCall call("Alloc", nullptr, {});
  if (hostimpl::SoundFailuresNow().player_alloc) return nullptr;
  auto* player = new (std::nothrow) GePlaySnd_12000();
  if (player && !player->player_) {
    delete player;
    return nullptr;
  }
  if (player) hostimpl::CountPlayers(1);
  return player;
}

void GePlaySnd_12000::Free(GePlaySnd_12000*& player) {
  if (!player) return;
  {
    PlayerCall call("Free", player, {});
  }
  delete player;
  hostimpl::CountPlayers(-1);
  player = nullptr;
}

Bool GePlaySnd_12000::Open(const GeSndInfo_12000& info) {
  PlayerCall call("Open", this, {AsReal(info.samples), AsReal(info.freqcode), AsReal(info.stereo), AsReal(info.b16)});
  if (hostimpl::SoundFailuresNow().player_open || info.samples < 1 || info.freqcode < 0 || info.freqcode > 2) {
    return FALSE;
  }
  player_->OpenFor(info.samples, hostimpl::kOlderSoundRates[info.freqcode]);
  return TRUE;
}

void GePlaySnd_12000::Close() {
  PlayerCall call("Close", this, {});
  *player_ = Player();
}

void GePlaySnd_12000::Start(LONG start, LONG stop) {
  PlayerCall call("Start", this, {AsReal(start), AsReal(stop)});
  player_->Play(start, stop, call.now());
}

void GePlaySnd_12000::Stop() {
  PlayerCall call("Stop", this, {});
  player_->Halt(call.now());
}

Bool GePlaySnd_12000::IsPlaying() {
  PlayerCall call("IsPlaying", this, {});
  return player_->Playing(call.now()) ? TRUE : FALSE;
}

LONG GePlaySnd_12000::GetPosition() {
  PlayerCall call("GetPosition", this, {});
  return static_cast<LONG>(std::floor(player_->Position(call.now())));
}

// --- Newer generation: the sound-player library ---

struct GePlaySnd_13016 : Playback {};

namespace {

GePlaySnd_13016* LibAlloc() {
  PlayerCall call("Alloc", nullptr, {});
  if (hostimpl::SoundFailuresNow().player_alloc) return nullptr;
  auto* player = new (std::nothrow) GePlaySnd_13016();
  if (player) hostimpl::CountPlayers(1);
  return player;
}

void LibFree(GePlaySnd_13016*& player) {
  if (!player) return;
  {
    PlayerCall call("Free", player, {});
  }
  delete player;
  hostimpl::CountPlayers(-1);
  player = nullptr;
}

// The sounds must all be there, with a start each, and the length a number
// of seconds.
bool ValidOpen(LONG count, const BaseSound_13016** sounds, const Real* starts, Real length) {
  if (count < 1 || !sounds || !starts || !Finite(length) || length < 0) return false;
  for (LONG k = 0; k < count; ++k) {
    if (!sounds[k] || !Finite(starts[k])) return false;
  }
  return true;
}

Bool LibOpen(GePlaySnd_13016* player, LONG count, const BaseSound_13016** sounds, const Real* starts, Real length) {
  std::vector<Real> args{AsReal(count)};
  if (starts && count > 0 && count <= 64) args.insert(args.end(), starts, starts + count);
  args.push_back(length);
  PlayerCall call("Open", player, std::move(args));
  if (!player || hostimpl::SoundFailuresNow().player_open || !ValidOpen(count, sounds, starts, length)) return FALSE;
  player->OpenFor(length, 1.0);
  return TRUE;
}

void LibClose(GePlaySnd_13016* player) {
  PlayerCall call("Close", player, {});
  if (player) *player = GePlaySnd_13016();
}

void LibStartAt(GePlaySnd_13016* player, Real seconds) {
  PlayerCall call("StartAt", player, {seconds});
  if (player && Finite(seconds)) player->Play(seconds, player->end_of_sound, call.now());
}

void LibScrub(GePlaySnd_13016* player, Real from_seconds, Real to_seconds) {
  PlayerCall call("Scrub", player, {from_seconds, to_seconds});
  if (player && Finite(from_seconds) && Finite(to_seconds)) player->Play(from_seconds, to_seconds, call.now());
}

void LibStop(GePlaySnd_13016* player) {
  PlayerCall call("Stop", player, {});
  if (player) player->Halt(call.now());
}

Bool LibIsPlaying(GePlaySnd_13016* player) {
  PlayerCall call("IsPlaying", player, {});
  return player && player->Playing(call.now()) ? TRUE : FALSE;
}

Real LibGetPositionEstimate(GePlaySnd_13016* player) {
  PlayerCall call("GetPositionEstimate", player, {});
  return player ? player->Position(call.now()) : 0.0;
}

void LibSetScale(GePlaySnd_13016* player, Real scale) {
  PlayerCall call("SetScale", player, {scale});
  if (player) player->Rescale(scale, call.now());
}

Real LibGetScale(GePlaySnd_13016* player) {
  PlayerCall call("GetScale", player, {});
  return player ? player->scale : 0.0;
}

GePlaySndLibrary_13016 MakeLibrary() {
  GePlaySndLibrary_13016 lib{};
  lib.Alloc = &LibAlloc;
  lib.Free = &LibFree;
  lib.Open = &LibOpen;
  lib.Close = &LibClose;
  lib.StartAt = &LibStartAt;
  lib.Scrub = &LibScrub;
  lib.Stop = &LibStop;
  lib.IsPlaying = &LibIsPlaying;
  lib.GetPositionEstimate = &LibGetPositionEstimate;
  lib.SetScale = &LibSetScale;
  lib.GetScale = &LibGetScale;
  return lib;
}

GePlaySndLibrary_13016 g_library = MakeLibrary();
bool g_library_installed = true;

}  // namespace

HostLibrary* hostimpl::SoundPlayerLibraryRecord(LONG* record_size) {
  if (!g_library_installed || hostimpl::ApiVersion() < SOUND_NEWER_API) return nullptr;
  *record_size = static_cast<LONG>(sizeof g_library);
  return &g_library.head;
}

void hostimpl::ResetPlayers() {
  std::lock_guard<std::mutex> guard(Clock().lock);
  Clock().now = 0;
  Clock().calls.clear();
  Clock().observer = nullptr;
  g_library_installed = true;
}

hostimpl::PlayerClock& hostimpl::PlayerClockNow() { return sound_playback::Clock(); }

void hostimpl::SetSoundPlayerLibraryInstalled(bool installed) { g_library_installed = installed; }
