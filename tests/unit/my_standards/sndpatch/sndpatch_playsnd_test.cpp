/*
 * Tests the player wrapper, which holds either an older player_12000 or a newer player_13016
 * depending on the API version. Each test builds a sound and a player and opens the player on the
 * sound. It then drives StartAt, IsPlaying and GetPositionEstimate against the host's simulated
 * clock, which moves only through AdvanceSoundClock. The host's recorded calls show the arguments
 * the wrapper passes down.
 */
#include <gtest/gtest.h>

#include "my_standards/sndpatch/sndpatch_playsnd.h"
#include "unit/my_standards/sndpatch/sound_layer_fixture.h"

namespace {

// The calls the host's players received, by name and arguments.
std::vector<std::pair<std::string, std::vector<Real>>> Calls(const char* function) {
  // Keeps each call's name beside its arguments, so a mismatch prints readable pairs.
  std::vector<std::pair<std::string, std::vector<Real>>> found;
  for (const hostctl::SoundPlayerCall& call : hostctl::SoundPlayerCalls()) {
    if (call.function == function) found.emplace_back(call.function, call.args);
  }
  return found;
}

// A sound of `seconds` at 44100 Hz mono and a player, both of the host's
// generation at `api_version`.
class PlayerWrapperTest : public SoundLayerTest {
 protected:
  void Make(LONG api_version, LONG samples) {
    hostctl::SetApiVersion(api_version);
    sound_ = Tmy_BaseSound::Alloc();
    // Code 2 with stereo 0 gives a 44100 Hz mono sound of the given sample count.
    ASSERT_TRUE(sound_->Init(samples, 2, 0, 1));
    player_ = Tmy_GePlaySnd::Alloc();
    ASSERT_NE(player_, nullptr);
  }
  void TearDown() override {
    // Free must leave the pointer null; the player is freed before the sound, and the fixture then
    // checks that neither is left alive.
    Tmy_GePlaySnd::Free(player_);
    EXPECT_EQ(player_, nullptr);
    Tmy_BaseSound::Free(sound_);
    SoundLayerTest::TearDown();
  }

  Tmy_BaseSound* sound_ = nullptr;
  Tmy_GePlaySnd* player_ = nullptr;
};

TEST_F(SoundLayerTest, PlayerModeFollowsTheHostVersion) {
  for (const LONG version : {12999, 13000}) {
    hostctl::SetApiVersion(version);
    Tmy_GePlaySnd* player = Tmy_GePlaySnd::Alloc();
    EXPECT_EQ(player->api_mode, version == 12999 ? 1 : 2);
    EXPECT_EQ(player->player_12000 != nullptr, version == 12999);
    EXPECT_EQ(player->player_13016 != nullptr, version == 13000);
    Tmy_GePlaySnd::Free(player);
    EXPECT_EQ(player, nullptr);
  }
}

TEST_F(PlayerWrapperTest, OlderStartAtCountsSamplesAndStopsAtTheSoundsEnd) {
  Make(12999, 4 * 44100);
  ASSERT_TRUE(player_->Open(*sound_));
  hostctl::ClearSoundPlayerCalls();
  // 1.5 s at 44100 Hz is sample 66150, and the end argument is the sound's full 4 * 44100 = 176400
  // samples.
  player_->StartAt(1.5);
  EXPECT_EQ(Calls("Start"), (decltype(Calls("")){{"Start", {66150, 4 * 44100}}}));
  // Started late in the sound, it still plays to the end.
  player_->StartAt(3.0);
  hostctl::AdvanceSoundClock(0.5);
  EXPECT_TRUE(player_->IsPlaying());
  hostctl::AdvanceSoundClock(0.6);
  EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(PlayerWrapperTest, OlderPositionIsSamplesOver44100) {
  Make(12999, 2 * 44100);
  ASSERT_TRUE(player_->Open(*sound_));
  player_->StartAt(0.0);
  hostctl::AdvanceSoundClock(1.0);
  // After 1 s of clock from the start, the older player's sample position of 44100 reads back as
  // 1.0 s.
  EXPECT_DOUBLE_EQ(player_->GetPositionEstimate(), 1.0);
  player_->Stop();
  EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(PlayerWrapperTest, NewerPlaysOnTheClockAndStopsAtTheEnd) {
  Make(13000, 2 * 44100);
  hostctl::ClearSoundPlayerCalls();
  ASSERT_TRUE(player_->Open(*sound_));
  // The last argument is the sound's length in seconds: 2 * 44100 samples at 44100 Hz.
  EXPECT_EQ(Calls("Open"), (decltype(Calls("")){{"Open", {1, 0.0, 2.0}}}));
  player_->StartAt(1.0);
  hostctl::AdvanceSoundClock(0.5);
  EXPECT_TRUE(player_->IsPlaying());
  // The position is the start time plus elapsed clock, 1.0 + 0.5.
  EXPECT_DOUBLE_EQ(player_->GetPositionEstimate(), 1.5);
  // A further 0.75 s reaches 2.25, past the 2.0 s end.
  hostctl::AdvanceSoundClock(0.75);
  EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(PlayerWrapperTest, WithoutTheLibraryNothingPlays) {
  // Set before Make, so the newer player is never built. Every later call must then answer false
  // or 0 and make no host call.
  hostctl::SetSoundPlayerLibraryInstalled(false);
  Make(13000, 44100);
  EXPECT_EQ(player_->player_13016, nullptr);
  EXPECT_FALSE(player_->Open(*sound_));
  player_->StartAt(0.5);
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(player_->GetPositionEstimate(), 0.0);
  EXPECT_TRUE(Calls("StartAt").empty());
}

TEST_F(PlayerWrapperTest, OpenMakesTheHostPlayerAThatAllocCouldNotMake) {
  // Only host player allocation during Alloc fails; Open is then expected to build the host player
  // itself.
  hostctl::SetSoundFailures({.player_alloc = true});
  Make(13000, 44100);
  EXPECT_EQ(player_->player_13016, nullptr);
  hostctl::SetSoundFailures({});
  EXPECT_TRUE(player_->Open(*sound_));
  EXPECT_NE(player_->player_13016, nullptr);
}

TEST_F(PlayerWrapperTest, OpenWithoutABuiltSoundAnswersZero) {
  Make(12999, 44100);
  Tmy_BaseSound* other = Tmy_BaseSound::Alloc();
  // Frees the older host sound out from under the wrapper, leaving Open nothing to play.
  BaseSound_12000::Free(other->sound_12000);
  EXPECT_FALSE(player_->Open(*other));
  // A host that refuses to open the player also makes Open answer false.
  hostctl::SetSoundFailures({.player_open = true});
  EXPECT_FALSE(player_->Open(*sound_));
  Tmy_BaseSound::Free(other);
}

TEST_F(PlayerWrapperTest, FreeOfNothingIsHarmless) {
  Make(13000, 10);
  // Free of a null pointer must do nothing, for both wrappers.
  Tmy_GePlaySnd* none = nullptr;
  Tmy_GePlaySnd::Free(none);
  Tmy_BaseSound* no_sound = nullptr;
  Tmy_BaseSound::Free(no_sound);
}

}  // namespace
