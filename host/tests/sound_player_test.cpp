// Fake players of both generations on the host's virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/registry.h"
#include "hostctl/sound.h"

namespace {

// Checks on teardown that as many players are live as SetUp found, so an unfreed player fails its
// test, and restores the default API version.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = hostctl::GetSoundStats().live_players; }
  void TearDown() override {
    hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
    EXPECT_EQ(hostctl::GetSoundStats().live_players, live_);
  }

  // Asks for the library with the offset of its GetScale entry; asking with the size of the whole
  // record is refused, as LibraryComesWithApi13000AndCanBeRemoved shows.
  static const GePlaySndLibrary_13016* Library() {
    return reinterpret_cast<const GePlaySndLibrary_13016*>(
        CheckLib(LIBRARY_SOUNDPLAYER, offsetof(GePlaySndLibrary_13016, GetScale), nullptr));
  }

  hostctl::RegistryGuard registry_;
  hostctl::SoundGuard guard_;
  std::int64_t live_ = 0;
};

// A newer player opened on a 2-second sound.
class NewerPlayerTest : public PlayerTest {
 protected:
  // The base SetUp runs first so the live count is taken before this player exists; the sound is
  // allocated but never given frames, and the player is opened on it at start 0 for 2.0 seconds.
  void SetUp() override {
    PlayerTest::SetUp();
    lib_ = Library();
    ASSERT_NE(lib_, nullptr);
    sound_ = hostctl::OsTable()->Sound->Alloc();
    player_ = lib_->Alloc();
    ASSERT_NE(player_, nullptr);
    const BaseSound_13016* sounds[] = {sound_};
    const Real starts[] = {0.0};
    ASSERT_TRUE(lib_->Open(player_, 1, sounds, starts, 2.0));
  }
  // The player is freed before its sound, and Free must null the pointer; the base check of live
  // players comes last.
  void TearDown() override {
    lib_->Free(player_);
    EXPECT_EQ(player_, nullptr);
    hostctl::OsTable()->Sound->Free(sound_);
    PlayerTest::TearDown();
  }

  const GePlaySndLibrary_13016* lib_ = nullptr;
  BaseSound_13016* sound_ = nullptr;
  GePlaySnd_13016* player_ = nullptr;
};

// 1.0 + 0.5 = 1.5 while playing; another 0.6 would reach 2.1, past the 2.0 end, so playing stops
// and the position holds at 2.0.
TEST_F(NewerPlayerTest, PositionFollowsTheClockAndStopsAtTheEnd) {
  lib_->StartAt(player_, 1.0);
  hostctl::AdvanceSoundClock(0.5);
  EXPECT_TRUE(lib_->IsPlaying(player_));
  EXPECT_DOUBLE_EQ(lib_->GetPositionEstimate(player_), 1.5);
  hostctl::AdvanceSoundClock(0.6);
  EXPECT_FALSE(lib_->IsPlaying(player_));
  EXPECT_DOUBLE_EQ(lib_->GetPositionEstimate(player_), 2.0);
}

TEST_F(NewerPlayerTest, StartWhilePlayingRestartsAndStopHolds) {
  lib_->StartAt(player_, 0.25);
  hostctl::AdvanceSoundClock(0.5);
  lib_->StartAt(player_, 0.1);
  EXPECT_DOUBLE_EQ(lib_->GetPositionEstimate(player_), 0.1);
  hostctl::AdvanceSoundClock(0.2);
  lib_->Stop(player_);
  hostctl::AdvanceSoundClock(1.0);
  EXPECT_FALSE(lib_->IsPlaying(player_));
  EXPECT_DOUBLE_EQ(lib_->GetPositionEstimate(player_), 0.1 + 0.2);
}

// 0.5 seconds at scale 1, then 0.25 at scale 2 adding 0.5, give 1.0.
TEST_F(NewerPlayerTest, ScaleSpeedsUpFromNowOn) {
  lib_->StartAt(player_, 0.0);
  hostctl::AdvanceSoundClock(0.5);
  lib_->SetScale(player_, 2.0);
  EXPECT_DOUBLE_EQ(lib_->GetScale(player_), 2.0);
  hostctl::AdvanceSoundClock(0.25);
  EXPECT_DOUBLE_EQ(lib_->GetPositionEstimate(player_), 1.0);
}

TEST_F(NewerPlayerTest, EveryCallIsLoggedWithItsArgumentsAndThread) {
  hostctl::ClearSoundPlayerCalls();
  lib_->StartAt(player_, 1.25);
  // Stop runs on another thread, joined before the log is read, so its entry says it was not on
  // the main thread.
  std::thread([this] { lib_->Stop(player_); }).join();
  const std::vector<hostctl::SoundPlayerCall> calls = hostctl::SoundPlayerCalls();
  ASSERT_EQ(calls.size(), 2U);
  EXPECT_EQ(calls[0].function, "StartAt");
  EXPECT_EQ(calls[0].player, static_cast<const void*>(player_));
  EXPECT_EQ(calls[0].args, std::vector<Real>{1.25});
  EXPECT_TRUE(calls[0].main_thread);
  EXPECT_EQ(calls[1].function, "Stop");
  EXPECT_FALSE(calls[1].main_thread);
}

// A host that is never told to clear the log keeps only the latest calls.
TEST_F(NewerPlayerTest, TheLogKeepsOnlyTheLatestCalls) {
  hostctl::ClearSoundPlayerCalls();
  // Three times the kept number of calls, so the oldest kept one is the call with argument made -
  // kept and the newest made - 1.
  const std::size_t made = 3 * hostctl::kSoundPlayerCallsKept;
  for (std::size_t i = 0; i < made; ++i) lib_->StartAt(player_, static_cast<Real>(i));
  const std::vector<hostctl::SoundPlayerCall> calls = hostctl::SoundPlayerCalls();
  ASSERT_EQ(calls.size(), hostctl::kSoundPlayerCallsKept);
  EXPECT_EQ(calls.front().args, std::vector<Real>{static_cast<Real>(made - hostctl::kSoundPlayerCallsKept)});
  EXPECT_EQ(calls.back().args, std::vector<Real>{static_cast<Real>(made - 1)});
}

// The observer sees each call once it is done, with the host's lock released:
// it may call the player itself.
TEST_F(NewerPlayerTest, TheObserverSeesEachCallWhenItIsDone) {
  std::vector<std::string> seen;
  Real position_seen = -1;
  hostctl::SetSoundPlayerObserver([&](const hostctl::SoundPlayerCall& c) {
    seen.push_back(c.function);
    // The nested GetPositionEstimate is itself logged and reported, which is why it appears
    // between StartAt and Stop; the clock does not advance, so it reads 0.75.
    if (c.function == "StartAt") position_seen = lib_->GetPositionEstimate(player_);
  });
  lib_->StartAt(player_, 0.75);
  lib_->Stop(player_);
  // With the observer cleared, the last Stop is not seen.
  hostctl::SetSoundPlayerObserver(nullptr);
  lib_->Stop(player_);
  EXPECT_EQ(seen, (std::vector<std::string>{"StartAt", "GetPositionEstimate", "Stop"}));
  EXPECT_DOUBLE_EQ(position_seen, 0.75);
}

TEST_F(PlayerTest, LibraryComesWithApi13000AndCanBeRemoved) {
  hostctl::SetApiVersion(12999);
  EXPECT_EQ(Library(), nullptr);
  hostctl::SetApiVersion(13000);
  EXPECT_NE(Library(), nullptr);
  // Removing the installed library hides it even at API 13000.
  hostctl::SetSoundPlayerLibraryInstalled(false);
  EXPECT_EQ(Library(), nullptr);
  EXPECT_EQ(CheckLib(LIBRARY_SOUNDPLAYER, sizeof(GePlaySndLibrary_13016), nullptr), nullptr)
      << "no entry beyond the record";
}

// Open refuses a null sound, a count of zero and missing start times; an injected failure makes
// Open or Alloc fail, and an Alloc failure reaches the older player too.
TEST_F(PlayerTest, NewerOpenRefusesMissingSoundsAndInjectedFailures) {
  const GePlaySndLibrary_13016* lib = Library();
  GePlaySnd_13016* player = lib->Alloc();
  BaseSound_13016* sound = hostctl::OsTable()->Sound->Alloc();
  const BaseSound_13016* none[] = {nullptr};
  const BaseSound_13016* one[] = {sound};
  const Real starts[] = {0.0};
  EXPECT_FALSE(lib->Open(player, 1, none, starts, 1.0));
  EXPECT_FALSE(lib->Open(player, 0, one, starts, 1.0));
  EXPECT_FALSE(lib->Open(player, 1, one, nullptr, 1.0));
  hostctl::SetSoundFailures({.player_open = true});
  EXPECT_FALSE(lib->Open(player, 1, one, starts, 1.0));
  hostctl::SetSoundFailures({.player_alloc = true});
  EXPECT_EQ(lib->Alloc(), nullptr);
  EXPECT_EQ(GePlaySnd_12000::Alloc(), nullptr);
  lib->Free(player);
  hostctl::OsTable()->Sound->Free(sound);
}

// 88200 frames at 44100 last 2 s. Started at 44100 with stop 66150, 0.25 s adds 11025 to give
// 55125; another 0.5 s would reach 77175, past the stop, so it holds at 66150. Started with a stop
// of 1000000, 5 s would pass 220500, so it holds at the 88200 frames.
TEST_F(PlayerTest, OlderPlayerCountsSamplesAndStopsAtTheStopSample) {
  BaseSound_12000* sound = BaseSound_12000::Alloc();
  ASSERT_TRUE(sound->Init(88200, SOUND_FREQ_44100, FALSE, TRUE));
  GePlaySnd_12000* player = GePlaySnd_12000::Alloc();
  ASSERT_TRUE(player->Open(GeSndInfo_12000(*sound)));
  player->Start(44100, 66150);
  hostctl::AdvanceSoundClock(0.25);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetPosition(), 44100 + 11025);
  hostctl::AdvanceSoundClock(0.5);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->GetPosition(), 66150);
  player->Start(0, 1000000);
  hostctl::AdvanceSoundClock(5.0);
  EXPECT_EQ(player->GetPosition(), 88200) << "never beyond the sound";
  player->Close();
  EXPECT_FALSE(player->Open(GeSndInfo_12000())) << "no samples";
  GePlaySnd_12000::Free(player);
  EXPECT_EQ(player, nullptr);
  BaseSound_12000::Free(sound);
}

}  // namespace
