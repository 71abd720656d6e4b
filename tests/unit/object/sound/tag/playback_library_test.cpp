// Another plug-in's view of the module's playback library: fetched from the
// host by ID and called through the SDK's record.
#include <gtest/gtest.h>

#include <cstddef>

#include "object/sound/tag/grav_tween.h"
#include "unit/my_standards/sndpatch/sound_layer_fixture.h"
#include "unit/object/module/module_state_guard.h"

namespace {

class PlaybackLibraryTest : public SoundLayerTest {
 protected:
  // Registers the library at `api_version` and fetches it as a client would.
  const MyFake_GeSndLib* Install(LONG api_version) {
    t_HostOS = hostctl::OsTable();  // the module guard unbinds it
    hostctl::SetApiVersion(api_version);
    Register_MyFake_GeSndLib();
    // Versions above 12999 fetch the library under 1028590 and the others under 1028589, matching
    // the ID that Register_MyFake_GeSndLib uses for that version.
    const LONG id = api_version > 12999 ? 1028590 : 1028589;
    return reinterpret_cast<const MyFake_GeSndLib*>(CheckLib(id, offsetof(MyFake_GeSndLib, GetScale), nullptr));
  }

  ModuleStateGuard module_;
};

TEST_F(PlaybackLibraryTest, IdFollowsTheHostVersion) {
  ASSERT_NE(Install(13000), nullptr);
  // Only the current version's ID is registered; the other generation's ID finds nothing.
  EXPECT_EQ(CheckLib(1028589, 0, nullptr), nullptr);
  // Registrations are cleared before the second install, so the first one cannot answer for the
  // older ID.
  hostctl::ClearRegistrations();
  ASSERT_NE(Install(12999), nullptr);
  EXPECT_EQ(CheckLib(1028590, 0, nullptr), nullptr);
}

TEST_F(PlaybackLibraryTest, ClientPlaysANewerSoundThroughTheLibrary) {
  const MyFake_GeSndLib* lib = Install(13000);
  ASSERT_NE(lib, nullptr);
  const HostSoundTable* sounds = hostctl::OsTable()->Sound;
  BaseSound_13016* sound = sounds->Alloc();
  ASSERT_TRUE(sounds->Init(sound, 44100, 44100.0, 1));
  iGePlaySnd_13016* player = lib->Alloc();
  ASSERT_NE(player, nullptr);
  // The log is cleared after Alloc, so the call list below starts at Open.
  hostctl::ClearSoundPlayerCalls();
  const BaseSound_13016* list[] = {sound};
  const Real starts[] = {0.0};
  ASSERT_TRUE(lib->Open(player, 1, list, starts, 1.0));
  lib->StartAt(player, 0.5);
  // Started at 0.5 and advanced by 0.25 of host clock, the estimate is 0.75 at scale 1.0.
  hostctl::AdvanceSoundClock(0.25);
  EXPECT_TRUE(lib->IsPlaying(player));
  EXPECT_DOUBLE_EQ(lib->GetPositionEstimate(player), 0.75);
  lib->SetScale(player, 0.5);
  EXPECT_DOUBLE_EQ(lib->GetScale(player), 0.5);
  lib->Scrub(player, 0.25, 0.5);
  lib->Stop(player);
  lib->Close(player);
  std::vector<std::string> names;
  for (const hostctl::SoundPlayerCall& call : hostctl::SoundPlayerCalls()) {
    names.push_back(call.function);
    // Every call is forwarded to the newer player held in player->newer, and each is made on the
    // main thread.
    EXPECT_EQ(call.player, static_cast<const void*>(player->newer));
    EXPECT_TRUE(call.main_thread);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Open", "StartAt", "IsPlaying", "GetPositionEstimate", "SetScale",
                                             "GetScale", "Scrub", "Stop", "Close"}));
  EXPECT_EQ(hostctl::SoundPlayerCalls()[0].args, (std::vector<Real>{1, 0.0, 1.0}));
  lib->Free(player);
  // Free takes the pointer by reference and nulls it.
  EXPECT_EQ(player, nullptr);
  sounds->Free(sound);
}

TEST_F(PlaybackLibraryTest, OlderEntriesDoNothingOnANewerHost) {
  const MyFake_GeSndLib* lib = Install(13000);
  iGePlaySnd_13016* player = lib->Alloc();
  hostctl::ClearSoundPlayerCalls();
  lib->StartEx(player, 0, 100);
  EXPECT_FALSE(lib->IsPlayingEx(player));
  EXPECT_EQ(lib->GetPositionEx(player), 0);
  EXPECT_FALSE(lib->OpenEx(player, GeSndInfoEx{}));
  // On a newer host the Ex entries answer zero or false without reaching the host player, so no
  // call is logged.
  EXPECT_TRUE(hostctl::SoundPlayerCalls().empty());
  lib->Free(player);
}

TEST_F(PlaybackLibraryTest, OlderHostPlaysThroughTheExEntriesOnly) {
  const MyFake_GeSndLib* lib = Install(12999);
  ASSERT_NE(lib, nullptr);
  BaseSound_12000* sound = BaseSound_12000::Alloc();
  ASSERT_TRUE(sound->Init(44100, SOUND_FREQ_44100, FALSE, TRUE));
  iGePlaySnd_13016* player = lib->Alloc();
  ASSERT_NE(player, nullptr);
  GeSndInfoEx info;
  info.info = GeSndInfo_12000(*sound);
  ASSERT_TRUE(lib->OpenEx(player, info));
  lib->StartEx(player, 22050, 44100);
  hostctl::AdvanceSoundClock(0.25);
  EXPECT_TRUE(lib->IsPlayingEx(player));
  // Playback starts at sample 22050 at 44100 Hz. A quarter second adds 11025, giving 33075.
  EXPECT_EQ(lib->GetPositionEx(player), 22050 + 11025);
  lib->StopEx(player);
  lib->CloseEx(player);
  // The older host has no newer player, so the newer entries answer false and 0.0.
  EXPECT_FALSE(lib->IsPlaying(player)) << "no newer player on an older host";
  EXPECT_EQ(lib->GetPositionEstimate(player), 0.0);
  lib->Free(player);
  BaseSound_12000::Free(sound);
}

TEST_F(PlaybackLibraryTest, WithoutTheHostLibraryNothingPlays) {
  hostctl::SetSoundPlayerLibraryInstalled(false);
  const MyFake_GeSndLib* lib = Install(13000);
  iGePlaySnd_13016* player = lib->Alloc();
  ASSERT_NE(player, nullptr);
  // Without the host library, Alloc still returns a record, but it wraps no newer player. Each
  // call on it then answers zero.
  EXPECT_EQ(player->newer, nullptr);
  lib->StartAt(player, 0.5);
  EXPECT_FALSE(lib->IsPlaying(player));
  EXPECT_EQ(lib->GetPositionEstimate(player), 0.0);
  EXPECT_EQ(lib->GetScale(player), 0.0);
  lib->Free(player);
  EXPECT_EQ(player, nullptr);
}

TEST_F(PlaybackLibraryTest, NullPlayerAnswersZero) {
  const MyFake_GeSndLib* lib = Install(13000);
  EXPECT_FALSE(lib->Open(nullptr, 0, nullptr, nullptr, 0.0));
  EXPECT_FALSE(lib->IsPlaying(nullptr));
  EXPECT_FALSE(lib->IsPlayingEx(nullptr));
  EXPECT_EQ(lib->GetPositionEstimate(nullptr), 0.0);
  // Stop and Free both accept a null player.
  lib->Stop(nullptr);
  iGePlaySnd_13016* none = nullptr;
  lib->Free(none);
}

}  // namespace
