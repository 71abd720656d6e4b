// Host sounds of both generations loaded from files the tests write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "failing_new.h"
#include "hostctl/host.h"
#include "hostctl/sound.h"
#include "support/param_name.h"
#include "support/sound_files.h"
#include "support/sparse_file.h"
#include "support/temp_dir.h"

namespace {

// Each test checks on teardown that the host's count of live sounds is back where SetUp found it,
// so a sound that is allocated and never freed fails the test that made it; teardown also puts
// back the default API version, which some tests change.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    live_ = hostctl::GetSoundStats().live_sounds;
  }
  void TearDown() override {
    hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
    EXPECT_EQ(hostctl::GetSoundStats().live_sounds, live_);
  }

  // The writers use EXPECT rather than ASSERT, because a gtest ASSERT cannot stop a helper that
  // returns a value; a failed write shows as a failure and the test goes on with the path.
  Filename Write(const char* name, const SoundFileFormat& f, const std::vector<int>& samples) {
    EXPECT_TRUE(WriteSoundFile(dir_.path() / name, f, samples));
    return Path(name);
  }
  Filename WriteFloats(const char* name, const SoundFileFormat& f, const std::vector<double>& samples) {
    EXPECT_TRUE(WriteSoundFile(dir_.path() / name, f, samples));
    return Path(name);
  }
  Filename WriteRaw(const char* name, const SoundFileFormat& f, const std::vector<std::uint8_t>& bytes) {
    EXPECT_TRUE(WriteRawSoundFile(dir_.path() / name, f, bytes));
    return Path(name);
  }
  // Builds the host's Filename from the absolute path under the temporary directory, so tests can
  // also name files that were never written, such as missing.wav.
  Filename Path(const char* name) const { return Filename(String((dir_.path() / name).string())); }
  // Dereferences the table pointer from OsTable, which is null below API 13000, so this may only
  // be called while a version that offers the table is set.
  static const HostSoundTable& Table() { return *hostctl::OsTable()->Sound; }

  // Members are destroyed in reverse order of declaration, so dir_ and its files go before guard_
  // does.
  hostctl::SoundGuard guard_;
  TempDir dir_;
  std::int64_t live_ = 0;
};

// One file to write and what loading it must give: the depth the host keeps, the first frame's raw
// bytes as stored, and channel 0 of frame 0 as a 16-bit value.
struct NewerLoadCase {
  const char* name;
  SoundFileFormat format;
  std::vector<int> samples;  // full-scale 32-bit values
  LONG bits;
  std::vector<std::uint8_t> first_raw;  // the raw bytes of the first frame
  WORD first_value;                     // channel 0 of frame 0 as 16 bits
  // An empty list means the integer samples are written; when floats are given, samples is left
  // empty, so the frame count below can take the larger of the two sizes.
  std::vector<double> floats = {};      // written instead of `samples` when given
};

class NewerLoadTest : public SoundTest, public ::testing::WithParamInterface<NewerLoadCase> {};

TEST_P(NewerLoadTest, KeepsTheFilesFormatAndDepth) {
  const NewerLoadCase& c = GetParam();
  const Filename file = c.floats.empty() ? Write("in.snd", c.format, c.samples) : WriteFloats("in.snd", c.format, c.floats);
  BaseSound_13016* sound = Table().Alloc();
  ASSERT_TRUE(Table().Load(sound, &file));
  GeSndInfo_13016 info;
  Table().GetSoundInfo(sound, &info);
  EXPECT_EQ(info.channels, c.format.channels);
  EXPECT_EQ(info.bits, c.bits);
  EXPECT_EQ(info.rate, c.format.rate);
  // Only one of the two lists is filled, so the larger size is the number of values written; the
  // float case has 2 values over 2 channels, so 1 frame.
  EXPECT_EQ(info.samples, static_cast<LONG>(std::max(c.samples.size(), c.floats.size())) / c.format.channels);
  const auto* raw = static_cast<const std::uint8_t*>(Table().GetRAW(sound));
  ASSERT_NE(raw, nullptr);
  // Only as many bytes as first_raw holds are compared, that is the first frame; the rest of the
  // buffer is not checked here.
  EXPECT_EQ(std::vector<std::uint8_t>(raw, raw + c.first_raw.size()), c.first_raw);
  SDataEx frame;
  ASSERT_TRUE(Table().GetSampleEx(sound, 0, &frame));
  EXPECT_EQ(frame.v[0], c.first_value);
  // Frame indices run from 0 to samples - 1, so asking for index samples must fail.
  EXPECT_FALSE(Table().GetSampleEx(sound, info.samples, &frame));
  Table().Free(sound);
}

// The header alone tells what the load gives, so a caller can refuse a file
// by its length before it is decoded.
TEST_P(NewerLoadTest, TheHeaderAloneGivesTheFormatTheLoadGives) {
  // GetFileInfo is called before Load on the same file, and all four fields must agree with what
  // the loaded sound then reports.
  const NewerLoadCase& c = GetParam();
  const Filename file = c.floats.empty() ? Write("in.snd", c.format, c.samples) : WriteFloats("in.snd", c.format, c.floats);
  GeSndInfo_13016 header;
  ASSERT_TRUE(Table().GetFileInfo(&file, &header));
  BaseSound_13016* sound = Table().Alloc();
  ASSERT_TRUE(Table().Load(sound, &file));
  GeSndInfo_13016 loaded;
  Table().GetSoundInfo(sound, &loaded);
  EXPECT_EQ(header.channels, loaded.channels);
  EXPECT_EQ(header.bits, loaded.bits);
  EXPECT_EQ(header.rate, loaded.rate);
  EXPECT_EQ(header.samples, loaded.samples);
  Table().Free(sound);
}

// In each case the kept bytes are the top bytes of the 32-bit value in little-endian order, and
// the 16-bit value is its top half. Wav24BitPacked: -256 is 0xFFFFFF00, kept as FF FF FF, whose
// top half is -1, then 0x12345600 as 56 34 12. WavFloatScaledTo32Bit: -0.5 becomes 0xC0000000,
// stored 00 00 00 C0, giving -16384, and 1.5 is clipped to 0x7FFFFFFF. Flac24Bit: 0x7FFFFF00 keeps
// FF FF 7F and gives 0x7FFF. The AIFF case reads a big-endian file and expects 0x1234 back as 34
// 12.
INSTANTIATE_TEST_SUITE_P(
    Files, NewerLoadTest,
    ::testing::Values(
        NewerLoadCase{"WavUnsigned8BitMiddleIsZero", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100, 1}, {0, Full16(0x100)},
                      8, {0x00}, 0},
        NewerLoadCase{"WavSigned16Bit", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 11025, 1}, {Full16(-300)}, 16,
                      {0xD4, 0xFE}, -300},
        NewerLoadCase{"Wav24BitPacked", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2}, {-256, 0x12345600}, 24,
                      {0xFF, 0xFF, 0xFF, 0x56, 0x34, 0x12}, -1},
        NewerLoadCase{"Wav32BitFourChannels", {SF_FORMAT_WAV | SF_FORMAT_PCM_32, 8000, 4}, {-2, 1, 2, 3}, 32,
                      {0xFE, 0xFF, 0xFF, 0xFF}, -1},
        NewerLoadCase{"WavFloatScaledTo32Bit", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 96000, 2}, {}, 32,
                      {0x00, 0x00, 0x00, 0xC0, 0xFF, 0xFF, 0xFF, 0x7F}, -16384, {-0.5, 1.5}},
        NewerLoadCase{"AiffWordsInMachineOrder", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 22050, 2}, {Full16(0x1234), 0},
                      16, {0x34, 0x12, 0x00, 0x00}, 0x1234},
        NewerLoadCase{"Flac24Bit", {SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 32000, 1}, {0x7FFFFF00}, 24,
                      {0xFF, 0xFF, 0x7F}, 0x7FFF}),
    ParamName());

// The sound table is offered from API 13000 on; TearDown restores the default version after this
// test changes it.
TEST_F(SoundTest, NewerSoundsAreOfferedFromApi13000) {
  hostctl::SetApiVersion(12999);
  EXPECT_EQ(hostctl::OsTable()->Sound, nullptr);
  hostctl::SetApiVersion(13000);
  EXPECT_NE(hostctl::OsTable()->Sound, nullptr);
}

// The file's unsigned bytes come back with 128 taken off: 0x80, the middle, becomes 0, 0x00
// becomes -128 and 0xFF becomes 127.
TEST_F(SoundTest, EightBitRawBytesAreSigned) {
  const Filename file = WriteRaw("u8.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100, 1}, {0x80, 0x00, 0xFF});
  BaseSound_13016* sound = Table().Alloc();
  ASSERT_TRUE(Table().Load(sound, &file));
  const auto* raw = static_cast<const std::int8_t*>(Table().GetRAW(sound));
  EXPECT_EQ(raw[0], 0);
  EXPECT_EQ(raw[1], -128);
  EXPECT_EQ(raw[2], 127);
  Table().Free(sound);
}

// Init makes 3 silent stereo frames of 16 bits; frame 2 occupies words 4 and 5 of the buffer, so
// the write shows up there while word 0 stays zero, and frame 3 is one past the end.
TEST_F(SoundTest, NewerInitStoresSilent16BitFramesAndWritesThrough) {
  BaseSound_13016* sound = Table().Alloc();
  ASSERT_TRUE(Table().Init(sound, 3, 44100.0, 2));
  GeSndInfo_13016 info;
  Table().GetSoundInfo(sound, &info);
  EXPECT_EQ(info.bits, 16);
  EXPECT_EQ(info.samples, 3);
  const SData d{100, -101};
  EXPECT_TRUE(Table().SetSampleEx(sound, 2, &d));
  EXPECT_FALSE(Table().SetSampleEx(sound, 3, &d));
  const auto* raw = static_cast<const WORD*>(Table().GetRAW(sound));
  EXPECT_EQ(raw[4], 100);
  EXPECT_EQ(raw[5], -101);
  EXPECT_EQ(raw[0], 0);
  EXPECT_FALSE(Table().Init(sound, 3, 0.0, 1)) << "no rate";
  EXPECT_FALSE(Table().Init(sound, 3, 44100.0, 9)) << "nine channels";
  EXPECT_FALSE(Table().Init(sound, 0, 44100.0, 1)) << "no frames";
  // FlushAll drops the sample data, after which GetRAW has nothing to give.
  Table().FlushAll(sound);
  EXPECT_EQ(Table().GetRAW(sound), nullptr);
  Table().Free(sound);
}

// SetReportedSoundInfo changes only what GetSoundInfo reports: GetSampleEx still bounds indices by
// the 10 frames held, so frame 500 fails, and the next Init replaces the reported values with the
// real ones.
TEST_F(SoundTest, ReportedInfoCanBeSetUntilTheSoundChanges) {
  BaseSound_13016* sound = Table().Alloc();
  ASSERT_TRUE(Table().Init(sound, 10, 44100.0, 1));
  hostctl::SetReportedSoundInfo(sound, {1, 16, 0.0, 1000});
  GeSndInfo_13016 info;
  Table().GetSoundInfo(sound, &info);
  EXPECT_EQ(info.rate, 0.0);
  EXPECT_EQ(info.samples, 1000);
  SDataEx frame;
  EXPECT_FALSE(Table().GetSampleEx(sound, 500, &frame)) << "the host still knows what it holds";
  ASSERT_TRUE(Table().Init(sound, 10, 44100.0, 1));
  Table().GetSoundInfo(sound, &info);
  EXPECT_EQ(info.samples, 10);
  Table().Free(sound);
}

// A file the older sound refuses to load; newer_loads tells whether the newer table accepts it.
struct RefusedFile {
  const char* name;
  SoundFileFormat format;
  bool newer_loads;
};

class OlderLoadTest : public SoundTest, public ::testing::WithParamInterface<RefusedFile> {};

// Each file holds 4 silent frames; the older sound first gets 2 frames of its own so the refused
// load can be seen to leave that count, and the newer table is then tried on the same file.
TEST_P(OlderLoadTest, LoadsOnlyItsOwnFormats) {
  const Filename file = Write("f.snd", GetParam().format, std::vector<int>(static_cast<size_t>(GetParam().format.channels) * 4, 0));
  BaseSound_12000* older = BaseSound_12000::Alloc();
  ASSERT_TRUE(older->Init(2, SOUND_FREQ_22050, FALSE, TRUE));
  EXPECT_FALSE(older->Load(file));
  LONG samples = 0;
  older->GetSoundInfo(nullptr, nullptr, nullptr, &samples, nullptr);
  EXPECT_EQ(samples, 2) << "a refused load leaves the sound as it was";
  BaseSound_12000::Free(older);
  BaseSound_13016* newer = Table().Alloc();
  EXPECT_EQ(Table().Load(newer, &file), GetParam().newer_loads ? TRUE : FALSE);
  Table().Free(newer);
}

// The first four go beyond what the older sound holds yet load into the newer one; nine channels
// is refused by both, just as Init of the newer table refuses nine channels.
INSTANTIATE_TEST_SUITE_P(Files, OlderLoadTest,
                         ::testing::Values(RefusedFile{"Rate48000", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1}, true},
                                           RefusedFile{"Depth24", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1}, true},
                                           RefusedFile{"FourChannels", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 4}, true},
                                           RefusedFile{"Float", {SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 22050, 2}, true},
                                           RefusedFile{"NineChannels", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 9}, false}),
                         ParamName());

// Two stereo frames at 22050 in 16-bit AIFF; the older sound reports them through flags and a rate
// code, keeps edits within its 2 frames, and writes a WAV that it reads back with the edit in
// place.
TEST_F(SoundTest, OlderSoundLoadsReportsAndSavesItsFormats) {
  const Filename file = Write("st.aiff", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 22050, 2},
                              {Full16(1), Full16(-2), Full16(300), Full16(-400)});
  BaseSound_12000* sound = BaseSound_12000::Alloc();
  ASSERT_TRUE(sound->Load(file));
  int stereo = 0;
  int b16 = 0;
  LONG code = -1;
  LONG samples = 0;
  BaseTime length;
  sound->GetSoundInfo(&stereo, &b16, &code, &samples, &length);
  EXPECT_EQ(stereo, 1);
  EXPECT_EQ(b16, 1);
  EXPECT_EQ(code, SOUND_FREQ_22050);
  EXPECT_EQ(samples, 2);
  EXPECT_EQ(length, BaseTime(2, 22050));
  SData d;
  ASSERT_TRUE(sound->GetSample(1, &d));
  EXPECT_EQ(d.l, 300);
  EXPECT_EQ(d.r, -400);
  EXPECT_TRUE(sound->SetSample(0, SData{7, -7}));
  EXPECT_FALSE(sound->SetSample(2, SData{7, -7}));
  ASSERT_TRUE(sound->Save(Path("saved.wav")));
  BaseSound_12000* again = BaseSound_12000::Alloc();
  ASSERT_TRUE(again->Load(Path("saved.wav")));
  ASSERT_TRUE(again->GetSample(0, &d));
  EXPECT_EQ(d.l, 7);
  EXPECT_EQ(d.r, -7);
  // GeSndInfo_12000 built from the sound reports the same count, code and stereo flag as the
  // loaded file.
  const GeSndInfo_12000 info(*again);
  EXPECT_EQ(info.samples, 2);
  EXPECT_EQ(info.freqcode, SOUND_FREQ_22050);
  EXPECT_TRUE(info.stereo);
  // FlushAll drops the data, so GetRAW is null and Save has nothing to write and fails.
  sound->FlushAll();
  EXPECT_EQ(sound->GetRAW(), nullptr);
  EXPECT_FALSE(sound->Save(Path("empty.wav")));
  BaseSound_12000::Free(again);
  BaseSound_12000::Free(sound);
  // Free takes the pointer by reference and sets it to null.
  EXPECT_EQ(sound, nullptr);
}

// The left and right words are averaged, (0x1000 + 0x3000) / 2 = 0x2000, and the 8-bit byte kept
// is its high byte, 0x20.
TEST_F(SoundTest, OlderEightBitMonoKeepsTheHighByteOfTheMean) {
  BaseSound_12000* sound = BaseSound_12000::Alloc();
  ASSERT_TRUE(sound->Init(1, SOUND_FREQ_11025, FALSE, FALSE));
  EXPECT_TRUE(sound->SetSample(0, SData{0x1000, 0x3000}));
  EXPECT_EQ(static_cast<const std::int8_t*>(sound->GetRAW())[0], 0x20);
  EXPECT_FALSE(sound->Init(1, 3, FALSE, TRUE)) << "no such code";
  BaseSound_12000::Free(sound);
}

// The same sound is reused for every refused attempt, so each refusal must leave it fit for the
// next Load and for Free.
TEST_F(SoundTest, WhatIsNoSoundFileIsRefused) {
  {
    std::ofstream text(dir_.path() / "text.wav");
    text << "not a sound";
  }
  std::filesystem::create_directory(dir_.path() / "dir.wav");
  BaseSound_13016* sound = Table().Alloc();
  for (const char* name : {"text.wav", "dir.wav", "missing.wav"}) {
    const Filename file = Path(name);
    EXPECT_FALSE(Table().Load(sound, &file)) << name;
  }
  EXPECT_FALSE(Table().Load(sound, nullptr));
  Table().Free(sound);
}

// A FLAC file of nothing but its 42-byte header, which claims 3e8 frames of
// eight channels: refused with no more memory than the bytes read take.
TEST_F(SoundTest, AHeaderClaimingBillionsOfSamplesCostsOnlyWhatIsRead) {
  std::vector<std::uint8_t> flac = {'f', 'L', 'a', 'C', 0x80, 0, 0, 34, 0x10, 0, 0x10, 0, 0, 0, 0, 0, 0, 0};
  // Packs the rate into the top 20 bits, channels minus one (7, for eight) and bits minus one (15,
  // for 16) below it, and the frame count into the low 36 bits; the loop then appends the word
  // high byte first.
  const std::uint64_t info = (std::uint64_t{44100} << 44) | (std::uint64_t{7} << 41) | (std::uint64_t{15} << 36) |
                             std::uint64_t{300000000};
  for (int shift = 56; shift >= 0; shift -= 8) flac.push_back(static_cast<std::uint8_t>(info >> shift));
  // The 18 bytes above plus the 8 of the packed word make 26, so 16 zero bytes are added to reach
  // 42.
  flac.resize(42, 0);  // the checksum of the samples, which are not there
  {
    std::ofstream out(dir_.path() / "claims.flac", std::ios::binary);
    out.write(reinterpret_cast<const char*>(flac.data()), static_cast<std::streamsize>(flac.size()));
  }
  const Filename file = Path("claims.flac");
  BaseSound_13016* sound = Table().Alloc();
  failing_new::Guard guard;
  failing_new::ResetLargestRequest(std::size_t{64} << 20);
  // The largest single request during the load must stay below 1 MiB, whereas holding 3e8 frames
  // of 8 channels at 16 bits would take 4.8e9 bytes.
  EXPECT_FALSE(Table().Load(sound, &file));
  EXPECT_LT(failing_new::LargestRequest(), std::size_t{1} << 20);
  Table().Free(sound);
}

// The injected failures refuse Load and Init of both generations; clearing them with an empty set
// lets the same two objects load the file again.
TEST_F(SoundTest, InjectedFailuresRefuseLoadAndInit) {
  const Filename file = Write("ok.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, {0, 0});
  hostctl::SetSoundFailures({.load = true, .init = true});
  BaseSound_13016* newer = Table().Alloc();
  BaseSound_12000* older = BaseSound_12000::Alloc();
  EXPECT_FALSE(Table().Load(newer, &file));
  EXPECT_FALSE(Table().Init(newer, 4, 44100.0, 1));
  EXPECT_FALSE(older->Load(file));
  EXPECT_FALSE(older->Init(4, SOUND_FREQ_44100, FALSE, TRUE));
  hostctl::SetSoundFailures({});
  EXPECT_TRUE(Table().Load(newer, &file));
  EXPECT_TRUE(older->Load(file));
  Table().Free(newer);
  BaseSound_12000::Free(older);
}

// The 44-byte header of a 16-bit PCM WAV file of `frames` frames.
std::vector<std::uint8_t> WavHeader(std::uint32_t frames, std::uint16_t channels) {
  // Computed in 32 bits, so frames times channels times 2 must stay below 2^32; the largest use
  // here, 60000000 frames of 8 channels, gives 960000000.
  const std::uint32_t data_bytes = frames * channels * 2;
  std::vector<std::uint8_t> header;
  const auto put = [&header](std::uint32_t v, int bytes) {
    // Writes v low byte first, the little-endian order of WAV fields.
    for (int k = 0; k < bytes; ++k) header.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  const auto tag = [&header](const char* four) { header.insert(header.end(), four, four + 4); };
  // Comma operators run the calls left to right, laying out the 12-byte RIFF header, a 24-byte fmt
  // chunk of PCM tag 1 with rate 44100 and 16 bits, and the 8-byte data chunk header: 44 bytes.
  tag("RIFF"), put(36 + data_bytes, 4), tag("WAVE");
  // The byte rate is 44100 × channels × 2, for 8 channels 705600, and the block align is channels
  // × 2.
  tag("fmt "), put(16, 4), put(1, 2), put(channels, 2), put(44100, 4), put(44100 * channels * 2, 4),
      put(channels * 2, 2), put(16, 2);
  tag("data"), put(data_bytes, 4);
  return header;
}

// A sparse WAV file whose header claims a gigabyte of 8-channel samples:
// its format is told from the header without a sample read or held.
TEST_F(SoundTest, AHeaderClaimingAGigabyteIsReadAlone) {
  // 60000000 frames of 8 channels at 2 bytes is 960000000 bytes of samples behind the 44-byte
  // header.
  constexpr std::uint32_t kFrames = 60000000;
  constexpr std::uint16_t kChannels = 8;
  const std::vector<std::uint8_t> header = WavHeader(kFrames, kChannels);
  ASSERT_TRUE(WriteSparseFile((dir_.path() / "long.wav").string(), header, header.size() + kFrames * kChannels * 2));
  const Filename file = Path("long.wav");
  GeSndInfo_13016 info;
  std::size_t held = 0;
  {
    failing_new::Guard no_failures;
    failing_new::ResetPeakLiveBytes();
    // Peak live bytes are measured from the count before the call, so only what GetFileInfo holds
    // at once is compared with 1 MiB.
    const std::size_t before = failing_new::LiveBytes();
    ASSERT_TRUE(Table().GetFileInfo(&file, &info));
    held = failing_new::PeakLiveBytes() - before;
  }
  // samples counts frames, not values over all channels.
  EXPECT_EQ(info.samples, static_cast<LONG>(kFrames));
  EXPECT_EQ(info.channels, kChannels);
  EXPECT_EQ(info.bits, 16);
  EXPECT_LT(held, std::size_t{1} << 20);
}

TEST_F(SoundTest, NoSoundFileHasNoHeaderToTell) {
  std::ofstream(dir_.path() / "notes.wav") << "these are words, not samples\n";
  GeSndInfo_13016 info;
  const Filename text = Path("notes.wav");
  const Filename folder(String(dir_.path().string()));
  EXPECT_FALSE(Table().GetFileInfo(&text, &info));
  EXPECT_FALSE(Table().GetFileInfo(&folder, &info));
  EXPECT_FALSE(Table().GetFileInfo(nullptr, &info));
}

// Files far larger than the sound their header describes, and a gigabyte
// that is no sound at all: a load reads what the header describes, and a
// file that is no sound is refused from its first bytes, so that neither
// holds more than a small part of the file at any time.
struct SparseCase {
  const char* name;
  std::uint32_t header_frames;  // 0: no header, zeros only
  std::uint64_t size;
  // The value LoadChecked must return.
  LONG answer;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const SparseCase& c, std::ostream* os) { *os << c.name; }

class SparseLoadTest : public SoundTest, public ::testing::WithParamInterface<SparseCase> {};

TEST_P(SparseLoadTest, HoldsOnlyWhatTheHeaderDescribes) {
  const SparseCase& c = GetParam();
  // An empty header leaves the file all zeros up to its size.
  const std::vector<std::uint8_t> header =
      c.header_frames > 0 ? WavHeader(c.header_frames, 1) : std::vector<std::uint8_t>{};
  ASSERT_TRUE(WriteSparseFile((dir_.path() / "sparse.wav").string(), header, c.size));
  const Filename file = Path("sparse.wav");
  BaseSound_13016* sound = Table().Alloc();
  LONG answer = 0;
  std::size_t held = 0;
  {
    failing_new::Guard no_failures;
    failing_new::ResetPeakLiveBytes();
    const std::size_t before = failing_new::LiveBytes();
    answer = Table().LoadChecked(sound, &file, nullptr, nullptr);
    held = failing_new::PeakLiveBytes() - before;
  }
  EXPECT_EQ(answer, c.answer);
  GeSndInfo_13016 info;
  Table().GetSoundInfo(sound, &info);
  // The WAV case keeps its 4400 frames; the refused zeros leave 0.
  EXPECT_EQ(info.samples, static_cast<LONG>(c.header_frames));
  EXPECT_LT(held, std::size_t{1} << 20);
  Table().Free(sound);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SparseLoadTest,
    ::testing::Values(SparseCase{"WavOf4400FramesInAGigabyte", 4400, std::uint64_t{1} << 30, SOUND_LOAD_DONE},
                      SparseCase{"GigabyteOfZeros", 0, std::uint64_t{1} << 30, SOUND_LOAD_UNREADABLE}),
    ParamName());

// The store's check as the module asks it: at most `*user` samples of all
// channels together.
Bool AtMostSamples(const GeSndInfo_13016* info, void* user) {
  // Multiplied in LLONG: the FLAC file gives 10000000 × 8 = 80000000, above the 1048576 allowed,
  // so FALSE, while the WAV gives 4400 × 1, so TRUE.
  return static_cast<LLONG>(info->samples) * info->channels <= *static_cast<const LLONG*>(user) ? TRUE : FALSE;
}

// Another program gives the checked file's name to a FLAC file of 8 channels
// and 10 million frames, far more than the check accepts, once the header is
// read: the host goes on with the file it opened and checked, whose samples
// it loads, and holds no more than when it is handed the FLAC file itself,
// which the check refuses before a sample is decoded.
TEST_F(SoundTest, WhatIsCheckedIsWhatIsLoaded) {
  const Filename wav = Write("sound.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, std::vector<int>(4400, Full16(7)));
  ASSERT_TRUE(WriteSilentSoundFile(dir_.path() / "long.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 8}, 10000000));
  const Filename flac = Path("long.flac");
  LLONG most = 1 << 20;
  BaseSound_13016* sound = Table().Alloc();
  failing_new::Guard no_failures;

  failing_new::ResetPeakLiveBytes();
  std::size_t before = failing_new::LiveBytes();
  // First the FLAC file is handed over directly: the check refuses it from its header, and its
  // peak becomes the baseline for the swapped load.
  EXPECT_EQ(Table().LoadChecked(sound, &flac, &AtMostSamples, &most), SOUND_LOAD_REFUSED);
  const std::size_t direct = failing_new::PeakLiveBytes() - before;

  // A copy is made so that renaming it over sound.wav leaves long.flac in place.
  std::filesystem::copy_file(dir_.path() / "long.flac", dir_.path() / "swap.flac");
  bool swapped = false;
  // Once the host has read the header, the copy is renamed over sound.wav; swapped makes this
  // happen only the first time, since a second rename would throw with swap.flac gone.
  hostctl::SetSoundHeaderObserver([&] {
    if (!swapped) std::filesystem::rename(dir_.path() / "swap.flac", dir_.path() / "sound.wav");
    swapped = true;
  });
  failing_new::ResetPeakLiveBytes();
  before = failing_new::LiveBytes();
  // The load still answers DONE with the one-channel WAV it opened and checked, not the FLAC now
  // under its name.
  EXPECT_EQ(Table().LoadChecked(sound, &wav, &AtMostSamples, &most), SOUND_LOAD_DONE);
  const std::size_t swapped_peak = failing_new::PeakLiveBytes() - before;
  hostctl::SetSoundHeaderObserver(nullptr);
  EXPECT_TRUE(swapped);
  GeSndInfo_13016 info;
  Table().GetSoundInfo(sound, &info);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.samples, 4400);
  SDataEx frame;
  ASSERT_TRUE(Table().GetSampleEx(sound, 4399, &frame));
  EXPECT_EQ(frame.v[0], 7);
  EXPECT_LT(direct, std::size_t{1} << 20);
  // The swapped load may hold the WAV's 4400 × 2 = 8800 bytes of samples and 64 KiB more than the
  // direct refusal.
  EXPECT_LT(swapped_peak, direct + 4400 * 2 + (std::size_t{64} << 10));
  Table().Free(sound);
}

// With each allocation of the host failing in turn, a load answers that
// memory ran out, or loads the sound whole: never that the file is no sound.
TEST_F(SoundTest, ALoadWithoutMemorySaysSo) {
  const Filename file =
      Write("sound.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2}, std::vector<int>(2 * 5000, Full16(3)));
  BaseSound_13016* sound = Table().Alloc();
  failing_new::Guard no_failures;
  LONG answer = SOUND_LOAD_NO_MEMORY;
  int failing = 1;
  // Allocation number failing is made to fail, for 1, 2, 3 and on, until an attempt gives anything
  // but NO_MEMORY or 99 numbers are tried; FailNumber(0) turns failing off again before the info
  // is read.
  for (; answer == SOUND_LOAD_NO_MEMORY && failing < 100; ++failing) {
    failing_new::FailNumber(failing);
    answer = Table().LoadChecked(sound, &file, nullptr, nullptr);
    failing_new::FailNumber(0);
    GeSndInfo_13016 info;
    Table().GetSoundInfo(sound, &info);
    // After every attempt the sound holds all 5000 frames or none: a failed load leaves no part of
    // the file behind.
    EXPECT_EQ(info.samples, answer == SOUND_LOAD_DONE ? 5000 : 0) << "allocation " << failing;
  }
  // The loop's increment runs before its condition is checked, so failing - 1 is the number of the
  // last attempt.
  EXPECT_EQ(answer, SOUND_LOAD_DONE) << "allocation " << failing - 1 << " failing";
  // If the first attempt already loaded, failing would stop at 2; more means allocation 1 at least
  // was met and reported as NO_MEMORY.
  EXPECT_GT(failing, 2) << "the load met no failure at all";
  Table().Free(sound);
}

}  // namespace
