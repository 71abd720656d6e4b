/*
 * Tests the sound wrapper, which holds either an older sound_12000 or a newer sound_13016
 * depending on the host's API version. Each test sets the version through hostctl before Alloc. It
 * then drives Load, Init, GetSoundInfo and the sample accessors, and checks what the host's own
 * sound memory holds. Every test frees what it allocates, because the SoundLayerTest fixture fails
 * any test that leaves a host sound alive.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "my_standards/sndpatch/sndpatch_basesound.h"
#include "support/param_name.h"
#include "unit/my_standards/sndpatch/sound_layer_fixture.h"

namespace {

// The first sample of a sound as its raw memory holds it, at `bits`.
LONG FirstRawSample(const void* raw, LONG bits) {
  // Reads at most four bytes from the start of the raw block. For 8 and 16 bits the value is taken
  // as signed in host byte order, and any width other than 8, 16 or 24 is read as a 32-bit word.
  const auto* b = static_cast<const std::uint8_t*>(raw);
  switch (bits) {
    case 8: return static_cast<std::int8_t>(b[0]);
    case 16: {
      std::int16_t w = 0;
      std::memcpy(&w, b, sizeof w);
      return w;
    }
    // The three packed bytes go into the top three bytes of a 32-bit word, and an arithmetic shift
    // right by 8 sign-extends them. For example, FF FF FF becomes 0xFFFFFF00, which is -256, and
    // the shift gives -1, as the Packed24Bit case expects.
    case 24: return static_cast<std::int32_t>((static_cast<std::uint32_t>(b[0]) << 8) | (static_cast<std::uint32_t>(b[1]) << 16) |
                                              (static_cast<std::uint32_t>(b[2]) << 24)) >> 8;
    default: {
      std::int32_t v = 0;
      std::memcpy(&v, b, sizeof v);
      return v;
    }
  }
}

// One generation case: the version handed to the host and the api_mode the wrapper should then
// report, 1 for the older sound and 2 for the newer.
struct ModeCase {
  const char* name;
  LONG api_version;
  LONG mode;
};

class ApiModeTest : public SoundLayerTest, public ::testing::WithParamInterface<ModeCase> {};

// Exactly one host sound is built, the one matching the mode, and no raw memory exists before Load
// or Init. Free takes the pointer by reference and leaves it null.
TEST_P(ApiModeTest, WrappersTakeTheHostsGeneration) {
  hostctl::SetApiVersion(GetParam().api_version);
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->api_mode, GetParam().mode);
  EXPECT_EQ(sound->sound_12000 != nullptr, GetParam().mode == 1);
  EXPECT_EQ(sound->sound_13016 != nullptr, GetParam().mode == 2);
  EXPECT_EQ(sound->raw, nullptr);
  Tmy_BaseSound::Free(sound);
  EXPECT_EQ(sound, nullptr);
}

// The cases sit on both sides of the boundary: 12999 still gives the older mode and 13000 gives
// the newer.
INSTANTIATE_TEST_SUITE_P(Versions, ApiModeTest,
                         ::testing::Values(ModeCase{"Api12000", 12000, 1}, ModeCase{"Api12999", 12999, 1},
                                           ModeCase{"Api13000", 13000, 2}, ModeCase{"Api14025", 14025, 2}),
                         ParamName());

// Sentinel placed in the freqcode output before GetSoundInfo, so a case can check that the rate
// code was left unwritten.
constexpr LONG kUntouched = 77;

// One file to load and everything the wrapper should report for it. In these cases freqcode 0, 1
// and 2 go with 11025, 22050 and 44100 Hz, and 48000 Hz also yields 2.
struct LoadCase {
  const char* name;
  LONG api_version;
  SoundFileFormat format;
  std::vector<std::uint8_t> raw;  // the file's sample bytes
  bool report_rate_zero;          // the host reports rate 0 for the loaded sound
  int stereo;
  int b16;
  LONG freqcode;
  LONG channels;
  LONG samples;
  double seconds;
  LONG first_raw;  // the first sample as the raw memory holds it
  LONG bits;
};

class LoadInfoTest : public SoundLayerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadInfoTest, InfoAndRawMemoryOfTheLoadedSound) {
  const LoadCase& c = GetParam();
  hostctl::SetApiVersion(c.api_version);
  const Filename file = WriteRawFile("in.snd", c.format, c.raw);
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc();
  ASSERT_TRUE(sound->Load(file));
  // Only the newer host sound can be told to report rate 0, so this flag is set only in a version
  // 13000 case.
  if (c.report_rate_zero) hostctl::SetReportedSoundInfo(sound->sound_13016, {1, 16, 0.0, c.samples});
  // Every output starts at a value no case expects, so an output that GetSoundInfo fails to write
  // shows up as a mismatch.
  int stereo = -1;
  int b16 = -1;
  LONG freqcode = kUntouched;
  LONG samples = -1;
  LONG channels = -1;
  BaseTime length(-1.0);
  sound->GetSoundInfo(&stereo, &b16, &freqcode, &samples, &length, &channels);
  EXPECT_EQ(stereo, c.stereo);
  EXPECT_EQ(b16, c.b16);
  EXPECT_EQ(freqcode, c.freqcode);
  EXPECT_EQ(channels, c.channels);
  EXPECT_EQ(samples, c.samples);
  EXPECT_DOUBLE_EQ(length.Get(), c.seconds);
  // The counting accessors must agree with GetSoundInfo.
  EXPECT_EQ(sound->get_sample_count(), c.samples);
  EXPECT_EQ(sound->get_channel_count(), c.channels);
  const void* raw = sound->GetRAW();
  ASSERT_NE(raw, nullptr);
  // Unsigned 8-bit files are expected in raw memory as signed values, so a byte of 0x80 reads back
  // as 0.
  EXPECT_EQ(FirstRawSample(raw, c.bits), c.first_raw);
  Tmy_BaseSound::Free(sound);
}

// Zero-filled sample bytes for files where only the size matters. For example, 480 * 6 is 480
// stereo frames of two 3-byte samples.
std::vector<std::uint8_t> Zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

// Samples are bytes divided by channels times bytes per sample, and seconds are samples over the
// rate. Two unsigned 8-bit mono bytes at 44100 Hz give 2 samples and 2/44100 s. The rate-zero case
// keeps kUntouched as the code and reports a length of 0.0.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadInfoTest,
    ::testing::Values(
        LoadCase{"Unsigned8BitMiddleIsZero", 13000, {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100, 1}, {0x80, 0x81}, false,
                 0, 0, 2, 1, 2, 2.0 / 44100, 0, 8},
        LoadCase{"Packed24BitAllOnesIsMinusOne", 13000, {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 11025, 1},
                 {0xFF, 0xFF, 0xFF}, false, 0, 0, 0, 1, 1, 1.0 / 11025, -1, 24},
        LoadCase{"Stereo48kHz24Bit", 13000, {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2}, Zeros(480 * 6), false, 1, 0,
                 2, 2, 480, 480.0 / 48000, 0, 24},
        LoadCase{"FourChannels", 13000, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 4}, Zeros(4 * 2 * 3), false, 0, 1, 1,
                 4, 3, 3.0 / 22050, 0, 16},
        LoadCase{"RateZeroLeavesTheCode", 13000, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, Zeros(2 * 5), true, 0,
                 1, kUntouched, 1, 5, 0.0, 0, 16},
        LoadCase{"OlderStereoHasTwoChannels", 12999, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2},
                 {0x01, 0x00, 0x02, 0x00}, false, 1, 1, 1, 2, 1, 1.0 / 22050, 1, 16},
        LoadCase{"OlderMono8Bit", 12999, {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1}, {0x80, 0x00}, false, 0, 0, 0, 1,
                 2, 2.0 / 11025, 0, 8}),
    ParamName());

// A refused Load or Init must neither replace nor drop the raw memory made by an earlier
// successful Init.
TEST_F(SoundLayerTest, RefusedLoadAndInitKeepTheRawPointer) {
  hostctl::SetApiVersion(13000);
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc();
  ASSERT_TRUE(sound->Init(4, 2, 0, 1));
  WORD* const raw = sound->raw;
  ASSERT_NE(raw, nullptr);
  hostctl::SetSoundFailures({.load = true, .init = true});
  EXPECT_FALSE(sound->Load(WriteFile("a.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, {0})));
  EXPECT_FALSE(sound->Init(8, 2, 0, 1));
  EXPECT_EQ(sound->raw, raw);
  Tmy_BaseSound::Free(sound);
}

// stereo is passed as given; the older case uses 5 to show that any nonzero value gives two
// channels.
struct InitCase {
  const char* name;
  LONG api_version;
  LONG freqcode;
  int stereo;
  bool made;
  LONG channels;
};

class InitTest : public SoundLayerTest, public ::testing::WithParamInterface<InitCase> {};

// A refused Init is checked only for its answer. After a good one, the code, the channel count and
// the 10 requested samples are read back.
TEST_P(InitTest, CodeAndStereoChooseRateAndChannels) {
  hostctl::SetApiVersion(GetParam().api_version);
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc();
  EXPECT_EQ(sound->Init(10, GetParam().freqcode, GetParam().stereo, 1) != FALSE, GetParam().made);
  if (GetParam().made) {
    LONG code = kUntouched;
    sound->GetSoundInfo(nullptr, nullptr, &code, nullptr, nullptr, nullptr);
    EXPECT_EQ(code, GetParam().freqcode);
    EXPECT_EQ(sound->get_channel_count(), GetParam().channels);
    EXPECT_EQ(sound->get_sample_count(), 10);
  }
  Tmy_BaseSound::Free(sound);
}

// Codes 0 to 2 are accepted; 3 on the newer host and -1 on the older one are refused.
INSTANTIATE_TEST_SUITE_P(Codes, InitTest,
                         ::testing::Values(InitCase{"Newer11025Mono", 13000, 0, 0, true, 1},
                                           InitCase{"Newer22050Stereo", 13000, 1, 1, true, 2},
                                           InitCase{"Newer44100Mono", 13000, 2, 0, true, 1},
                                           InitCase{"NewerUnknownCodeHasNoRate", 13000, 3, 0, false, 0},
                                           InitCase{"Older22050Stereo", 12999, 1, 5, true, 2},
                                           InitCase{"OlderUnknownCode", 12999, -1, 0, false, 0}),
                         ParamName());

// A newer 16-bit sound of three frames, every word 7.
class SetSampleTest : public SoundLayerTest {
 protected:
  // Init makes 3 frames with code 2, then every word is set to 7 so that any write by SetSample
  // stands out. Stereo holds two words per frame, so it has 6 words.
  void Make(int stereo) {
    hostctl::SetApiVersion(13000);
    sound_ = Tmy_BaseSound::Alloc();
    ASSERT_TRUE(sound_->Init(3, 2, stereo, 1));
    words_ = stereo ? 6 : 3;
    for (int k = 0; k < words_; ++k) sound_->raw[k] = 7;
  }
  void TearDown() override {
    Tmy_BaseSound::Free(sound_);
    SoundLayerTest::TearDown();
  }
  // Reads the words straight from the host sound rather than through the wrapper, so the checks
  // see what the host holds.
  std::vector<WORD> Words() const {
    const auto* raw = static_cast<const WORD*>(hostctl::OsTable()->Sound->GetRAW(sound_->sound_13016));
    return std::vector<WORD>(raw, raw + words_);
  }

  Tmy_BaseSound* sound_ = nullptr;
  int words_ = 0;
};

// The mean of 100 and -101 is -0.5, which truncates to 0 and lands in word 1, the second frame.
TEST_F(SetSampleTest, MonoStoresTheTruncatedMean) {
  Make(0);
  sound_->SetSample(1, SData{100, -101});
  EXPECT_EQ(Words(), (std::vector<WORD>{7, 0, 7}));
  SData back;
  ASSERT_TRUE(sound_->GetSample(1, &back));
  EXPECT_EQ(back.l, 0);
}

// Frame 1 of a stereo sound is words 2 and 3, left before right.
TEST_F(SetSampleTest, StereoStoresLeftAndRight) {
  Make(1);
  sound_->SetSample(1, SData{100, -101});
  EXPECT_EQ(Words(), (std::vector<WORD>{7, 7, 100, -101, 7, 7}));
  SData back;
  ASSERT_TRUE(sound_->GetSample(1, &back));
  EXPECT_EQ(back.l, 100);
  EXPECT_EQ(back.r, -101);
}

TEST_F(SetSampleTest, NothingIsWrittenOutsideTheSound) {
  Make(1);
  // Index 3 is one past the last frame; -1 covers the low side, and MAXLONGl covers an index whose
  // offset would overflow.
  for (const LONG i : {3, -1, MAXLONGl}) sound_->SetSample(i, SData{100, -101});
  EXPECT_EQ(Words(), (std::vector<WORD>{7, 7, 7, 7, 7, 7}));
}

// Hosts that still report a 16-bit sound without holding samples get
// nothing written: neither a sound whose samples were flushed nor one that
// never had any.
TEST_F(SetSampleTest, NothingIsWrittenWithoutSamples) {
  Make(0);
  sound_->FlushAll_new8er();
  // After the flush the host is made to report a 16-bit sound of 3 samples again, so SetSample
  // sees a size but no sample memory.
  hostctl::SetReportedSoundInfo(sound_->sound_13016, {1, 16, 44100.0, 3});
  sound_->SetSample(0, SData{100, -101});
  // A sound never given Init or Load, yet reported as 16-bit stereo, must still have no raw memory
  // after SetSample.
  Tmy_BaseSound* never_made = Tmy_BaseSound::Alloc();
  hostctl::SetReportedSoundInfo(never_made->sound_13016, {2, 16, 44100.0, 3});
  never_made->SetSample(0, SData{100, -101});
  EXPECT_EQ(never_made->GetRAW(), nullptr);
  Tmy_BaseSound::Free(never_made);
}

TEST_F(SoundLayerTest, MoreThanTwoChannelsAreWrittenByTheHost) {
  hostctl::SetApiVersion(13000);
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc();
  // Zeros(16) is two frames of four 16-bit channels.
  ASSERT_TRUE(sound->Load(WriteRawFile("q.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 4}, Zeros(16))));
  sound->SetSample(1, SData{100, -101});
  SDataEx frame;
  // The frame is read through the host's multi-channel accessor: left goes to channel 0, right to
  // channel 1, and channel 2 keeps its 0.
  ASSERT_TRUE(hostctl::OsTable()->Sound->GetSampleEx(sound->sound_13016, 1, &frame));
  EXPECT_EQ(frame.v[0], 100);
  EXPECT_EQ(frame.v[1], -101);
  EXPECT_EQ(frame.v[2], 0);
  Tmy_BaseSound::Free(sound);
}

TEST_F(SoundLayerTest, OtherDepthsOfMonoAndStereoAreLeftAlone) {
  hostctl::SetApiVersion(13000);
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc();
  // Zeros(6) is two 24-bit mono frames, a depth SetSample does not write.
  ASSERT_TRUE(sound->Load(WriteRawFile("p.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1}, Zeros(6))));
  sound->SetSample(0, SData{100, 100});
  // back starts at 1, so the read must overwrite it; the 0 it gets shows the frame was left as
  // loaded.
  SData back{1, 1};
  ASSERT_TRUE(sound->GetSample(0, &back));
  EXPECT_EQ(back.l, 0);
  Tmy_BaseSound::Free(sound);
}

TEST_F(SoundLayerTest, CurrentHostSoundByModeOrByChoice) {
  hostctl::SetApiVersion(13000);
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc();
  // An argument of 0 follows the wrapper's mode. 12000 or 13016 asks for that generation, so the
  // newer field is null when 12000 is requested.
  EXPECT_EQ(get_curr_BaseSound(*sound, 0).newer, sound->sound_13016);
  EXPECT_EQ(get_curr_BaseSound(*sound, 0).older, nullptr);
  EXPECT_EQ(get_curr_BaseSound(*sound, 12000).newer, nullptr);
  EXPECT_EQ(get_curr_BaseSound(*sound, 13016).newer, sound->sound_13016);
  Tmy_BaseSound::Free(sound);
}

}  // namespace
