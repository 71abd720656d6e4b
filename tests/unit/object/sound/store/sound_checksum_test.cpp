#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "object/sound/store/sndpatch2_checksum.h"
#include "object/sound/store/sndpatch2_convert.h"
#include "support/case_print.h"
#include "support/param_name.h"

namespace {

using param_print::PrintTo;

std::array<int, 16> Ring(const Tchecksum16_type& cs) {
  std::array<int, 16> ring{};
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = cs.ring[i];
  return ring;
}

TEST(SoundChecksumTest, EmptySoundGivesSixteenZeros) {
  Tchecksum16_type cs;
  cs.ring[3] = 9;  // the answer replaces what was there
  EXPECT_EQ(Tchecksum16_calc::go_compsoundchecksum(nullptr, cs, 0, CHECKSUM_LAYOUT_16BIT_MONO, 0), 0);
  EXPECT_EQ(Ring(cs), (std::array<int, 16>{}));
}

TEST(SoundChecksumTest, OneZeroSampleAddsOneToFiveBytes) {
  const std::vector<WORD> zero{0};
  Tchecksum16_type cs;
  EXPECT_EQ(Tchecksum16_calc::go_compsoundchecksum(zero.data(), cs, 1, CHECKSUM_LAYOUT_16BIT_MONO, 0), 5);
  EXPECT_EQ(Ring(cs), (std::array<int, 16>{1, 1, 1, 1, 1}));
}

TEST(SoundChecksumTest, CarriesRunIntoTheNextByte) {
  // -1 gives the bytes FF FF FF FF: each plus one overflows into the next.
  const std::vector<WORD> minus_one{-1};
  Tchecksum16_type cs;
  Tchecksum16_calc::go_compsoundchecksum(minus_one.data(), cs, 1, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  EXPECT_EQ(Ring(cs), (std::array<int, 16>{0, 1, 1, 1, 2}));
}

TEST(SoundChecksumTest, SwappedEndsOfSeventeenSamplesCollide) {
  std::vector<WORD> a(17, 0);
  std::vector<WORD> b(17, 0);
  a.front() = 1;
  a.back() = 2;
  b.front() = 2;
  b.back() = 1;
  Tchecksum16_type ca;
  Tchecksum16_type cb;
  Tchecksum16_calc::go_compsoundchecksum(a.data(), ca, 17, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  Tchecksum16_calc::go_compsoundchecksum(b.data(), cb, 17, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  EXPECT_EQ(ca, cb);  // why the store compares samples before it shares
}

// The ring worked out a byte at a time: each frame's four bytes (left low
// and high, right low and high), each plus one, added with carries from
// byte to byte at the frame's position, the byte after them taking the
// carry plus one, wrapping without carrying further.
std::array<int, 16> RingByteByByte(const std::vector<WORD>& samples) {
  std::array<int, 16> ring{};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto word = static_cast<std::uint16_t>(samples[i]);
    const int bytes[4] = {word & 0xFF, word >> 8, word & 0xFF, word >> 8};
    int carry = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int sum = ring[(i + k) % 16] + bytes[k] + 1 + carry;
      ring[(i + k) % 16] = sum & 0xFF;
      carry = sum >> 8;
    }
    ring[(i + 4) % 16] = (ring[(i + 4) % 16] + carry + 1) & 0xFF;
  }
  return ring;
}

struct RingCase {
  const char* name;
  std::vector<WORD> samples;
};

std::vector<WORD> Noise(std::size_t n, std::uint32_t seed = 23) {
  std::vector<WORD> samples(n);
  for (WORD& w : samples) {
    seed = seed * 69069U + 1U;
    w = static_cast<WORD>(seed >> 16U);
  }
  return samples;
}

class RingArithmeticTest : public ::testing::TestWithParam<RingCase> {};

// Whole and taken piece by piece.
TEST_P(RingArithmeticTest, EveryFrameAddsWithCarriesIntoFiveBytes) {
  const std::vector<WORD>& samples = GetParam().samples;
  const auto n = static_cast<LONG>(samples.size());
  Tchecksum16_type whole;
  Tchecksum16_calc::go_compsoundchecksum(samples.data(), whole, n, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  EXPECT_EQ(Ring(whole), RingByteByByte(samples));
  Tchecksum16_running running;
  for (LONG at = 0; at < n; at += 5) running.add_mono16(samples.data() + at, std::min<LONG>(5, n - at));
  EXPECT_EQ(Ring(running.result()), RingByteByByte(samples));
}

// Minus one and the largest magnitudes carry through all four bytes and make
// the fifth wrap, again and again.
INSTANTIATE_TEST_SUITE_P(Samples, RingArithmeticTest,
                         ::testing::Values(RingCase{"Noise", Noise(5000)},
                                           RingCase{"MinusOne", std::vector<WORD>(3000, WORD{-1})},
                                           RingCase{"Extremes", {32767, -32768, -1, 32767, -1, -32768, 0, -1, -1, -1,
                                                                 32767, 32767, -32768, -1, -1, -1, -1, -1, 32767}},
                                           RingCase{"Zeros", std::vector<WORD>(700, WORD{0})}),
                         ParamName());

// Every way of reading the same channel gives the same key.
struct ChannelCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  T_help_sndinfo_for_resampling_A format;
  LONG channel;
};

class ChannelKeyTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelKeyTest, ChannelKeyEqualsTheMonoKeyOfItsSamples) {
  const ChannelCase& c = GetParam();
  // The channel's samples are -2, 3 as 16-bit words, read from every layout.
  const std::vector<WORD> mono{-2, 3};
  Tchecksum16_type expected;
  Tchecksum16_calc::go_compsoundchecksum(mono.data(), expected, 2, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  Tchecksum16_type key;
  Tchecksum16_calc::go_compsoundchecksum_hart(c.bytes.data(), key, 2, 0, c.format.channels, c.channel, 1, &c.format);
  EXPECT_EQ(key, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ChannelKeyTest,
    ::testing::Values(ChannelCase{"SixteenBitMono", {0xFE, 0xFF, 0x03, 0x00}, {2, 1, 44100.0}, 0},
                      ChannelCase{"SixteenBitStereoRight", {9, 9, 0xFE, 0xFF, 9, 9, 0x03, 0x00}, {2, 2, 44100.0}, 1},
                      ChannelCase{"EightBitStereoLeft", {0xFE, 7, 0x03, 7}, {1, 2, 22050.0}, 0},
                      ChannelCase{"TwentyFourBitThirdOfThree",
                                  {1, 1, 1, 1, 1, 1, 0x00, 0xFE, 0xFF, 2, 2, 2, 2, 2, 2, 0x00, 0x03, 0x00},
                                  {3, 3, 48000.0},
                                  2}),
    ParamName());

// A checksum taken piece by piece equals the one over all samples at once,
// wherever the pieces end: a piece that ends inside the ring's sixteen
// positions must hand the next one on at the right position.
struct PieceCase {
  const char* name;
  std::vector<LONG> pieces;  // sizes, adding up to the sound's 100 samples
};

class RunningChecksumTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(RunningChecksumTest, EqualsTheWholeChecksum) {
  std::vector<WORD> samples = Noise(100, 17);
  Tchecksum16_type whole;
  Tchecksum16_calc::go_compsoundchecksum(samples.data(), whole, 100, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  Tchecksum16_running running;
  LONG at = 0;
  for (LONG piece : GetParam().pieces) {
    running.add_mono16(samples.data() + at, piece);
    at += piece;
  }
  ASSERT_EQ(at, 100);
  EXPECT_EQ(Ring(running.result()), Ring(whole));
}

INSTANTIATE_TEST_SUITE_P(Pieces, RunningChecksumTest,
                         ::testing::Values(PieceCase{"Whole", {100}}, PieceCase{"SixteenEach", {16, 16, 16, 16, 36}},
                                           PieceCase{"OddPieces", {7, 1, 30, 13, 49}},
                                           PieceCase{"EmptyPiecesBetween", {3, 0, 97, 0}}),
                         ParamName());

TEST(SoundChecksumTest, SkipAnswersHartAndLeavesTheKey) {
  Tchecksum16_type key;
  key.ring[0] = 42;
  const T_help_sndinfo_for_resampling_A format;
  EXPECT_EQ(Tchecksum16_calc::go_compsoundchecksum_hart(nullptr, key, 5, 1, 1, 0, 1, &format), checksum_hart_skipped);
  EXPECT_EQ(key.ring[0], 42);
}

}  // namespace
