// A host with sounds bound to the module at a chosen API version, a folder
// for sound files, and checks that no host sound or player outlives a test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/registry.h"
#include "hostctl/sound.h"
#include "my_standards/core/susi0_entry.h"
#include "my_standards/sndpatch/sndpatch_playerlib.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

// Fixture for the sound wrapper tests. It points the module's host table at hostctl's, records the
// live sound and player counts in SetUp, and fails in TearDown if they changed, so a test that
// leaks either is caught.
class SoundLayerTest : public ::testing::Test {
 protected:
  SoundLayerTest() {
    t_HostOS = hostctl::OsTable();
    // Reset in both the constructor and the destructor, so no test sees a player library handle
    // left by another.
    lib_GePlaySnd_13016 = nullptr;
  }
  ~SoundLayerTest() override {
    t_HostOS = nullptr;
    lib_GePlaySnd_13016 = nullptr;
    // Restores the default API version so that one test's SetApiVersion does not carry into the
    // next.
    hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
  }
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    start_ = hostctl::GetSoundStats();
  }
  void TearDown() override {
    EXPECT_EQ(hostctl::GetSoundStats().live_sounds, start_.live_sounds);
    EXPECT_EQ(hostctl::GetSoundStats().live_players, start_.live_players);
  }

  Filename WriteFile(const char* name, const SoundFileFormat& f, const std::vector<int>& samples) {
    EXPECT_TRUE(WriteSoundFile(dir_.path() / name, f, samples));
    return Path(name);
  }
  Filename WriteRawFile(const char* name, const SoundFileFormat& f, const std::vector<std::uint8_t>& bytes) {
    EXPECT_TRUE(WriteRawSoundFile(dir_.path() / name, f, bytes));
    return Path(name);
  }
  // Files are written in the temporary folder and handed to the module by their full path.
  Filename Path(const char* name) const { return Filename(String((dir_.path() / name).string())); }

  hostctl::RegistryGuard registry_;
  hostctl::SoundGuard sounds_;
  TempDir dir_;
  hostctl::SoundStats start_;
};
