/*
 * Computes the store's 16-byte ring checksum over sample frames in several layouts. Each entry
 * point reads its samples through small readers (signed bytes, unaligned words, 24-bit samples)
 * into (left, right) pairs. add_each feeds these pairs in order into a TurningRing built from the
 * current checksum and writes the ring back afterwards. The whole-sound forms start from a zero
 * ring, while Tchecksum16_running resumes its ring from the count of frames already added, so
 * pieces give the same result as one pass.
 */
#include "object/sound/store/sndpatch2_checksum.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "object/sound/store/sndpatch2_convert.h"

namespace {

constexpr std::size_t ring_size = 16;

// The ring held in two words and turned one byte per frame, so that every
// frame starts at the low byte: its four bytes, left and right, each plus
// one, are added with carry as one 32-bit sum, and the position after them
// takes the last carry plus one. After i frames, byte k of the turned ring is
// ring position (k + i) mod 16. Both are one 64-bit addition whose carry out
// of the fifth byte is dropped: a short chain from frame to frame.
class TurningRing {
 public:
  // The ring of `sum` after `frames` frames: the next frame starts at ring
  // position frames mod 16.
  explicit TurningRing(const Tchecksum16_type& sum, std::size_t frames = 0) : frames_(frames % ring_size) {
    // Loads positions frames_ to frames_+7 into low_ and the next eight into high_, so byte 0 of
    // low_ is where the next frame starts. After 18 frames, for example, byte 0 holds position 2.
    for (std::size_t k = 0; k < 8; ++k) {
      low_ |= std::uint64_t{sum.ring[(k + frames_) % ring_size]} << (8 * k);
      high_ |= std::uint64_t{sum.ring[(k + 8 + frames_) % ring_size]} << (8 * k);
    }
  }

  void add(std::int16_t left, std::int16_t right) {
    constexpr std::uint64_t each_plus_one = 0x01010101U;
    constexpr std::uint64_t upper_three = 0xFFFFFF0000000000U;
    const std::uint64_t bytes =
        std::uint64_t{static_cast<std::uint16_t>(left)} | (std::uint64_t{static_cast<std::uint16_t>(right)} << 16U);
    constexpr std::uint64_t fifth_plus_one = std::uint64_t{1} << 32U;
    constexpr std::uint64_t low_five = 0xFFFFFFFFFFU;
    // Worked example on a zero ring: left -1 (0xFFFF) and right 0 give 0x0000FFFF. Each byte plus
    // one gives 0x01020100 after the carries, and the fifth byte's one gives 0x0101020100, so
    // positions 0 to 4 read 00 01 02 01 01.
    const std::uint64_t total = low_ + (bytes + each_plus_one + fifth_plus_one);
    // Only the low five bytes take the sum; the old upper three are put back, which drops any
    // carry out of the fifth byte.
    const std::uint64_t low = (low_ & upper_three) | (total & low_five);
    // Rotates the 128-bit ring right by one byte across both words: byte 0 of low goes to the top
    // of high_, and byte 0 of high_ goes to the top of low_.
    low_ = (low >> 8U) | (high_ << 56U);
    high_ = (high_ >> 8U) | (low << 56U);
    ++frames_;
  }

  void store(Tchecksum16_type& sum) const {
    for (std::size_t k = 0; k < ring_size; ++k) {
      // Undoes the turns of the constructor and of each add: byte k of the words goes back to
      // position (k + frames_) mod 16.
      const std::uint64_t word = k < 8 ? low_ : high_;
      sum.ring[(k + frames_) % ring_size] = static_cast<UCHAR>((word >> (8 * (k % 8))) & 0xFFU);
    }
  }

 private:
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
  std::size_t frames_ = 0;
};

// Adds the frames 0..n-1 that `frame(i)` gives as (left, right), after
// `before` frames added earlier.
template <typename Frame>
void add_each(Tchecksum16_type& sum, std::size_t n, Frame frame, std::size_t before = 0) {
  // Taking the ring from sum and storing it back lets a later call continue where this one
  // stopped, given the right frame count.
  TurningRing ring(sum, before);
  for (std::size_t i = 0; i < n; ++i) {
    const auto [left, right] = frame(i);
    ring.add(left, right);
  }
  ring.store(sum);
}

using FramePair = std::pair<std::int16_t, std::int16_t>;

// The answer ranges from 0 to 4080 (16 times 255).
LONG byte_sum(const Tchecksum16_type& sum) {
  LONG total = 0;
  for (UCHAR b : sum.ring) total += b;
  return total;
}

std::int16_t byte_at(const void* data, std::size_t offset) {
  // 8-bit samples are read as signed, so 0xFF becomes -1, and then 0xFFFF in the frame.
  return static_cast<std::int8_t>(static_cast<const std::uint8_t*>(data)[offset]);
}

std::int16_t word_at(const void* data, std::size_t word) {
  std::int16_t w = 0;
  // memcpy reads a possibly unaligned 16-bit sample in the platform's byte order.
  std::memcpy(&w, static_cast<const std::uint8_t*>(data) + 2 * word, sizeof w);
  return w;
}

bool layout_known(LONG layout) { return layout >= CHECKSUM_LAYOUT_8BIT_MONO && layout <= CHECKSUM_LAYOUT_16BIT_STEREO; }
bool layout_is_16bit(LONG layout) { return layout == CHECKSUM_LAYOUT_16BIT_MONO || layout == CHECKSUM_LAYOUT_16BIT_STEREO; }

void add_frames(const void* data, Tchecksum16_type& sum, LONG n, LONG layout) {
  const auto count = static_cast<std::size_t>(n);
  switch (layout) {
    case CHECKSUM_LAYOUT_8BIT_MONO:
      // Mono frames add their one sample as both left and right.
      add_each(sum, count, [&](std::size_t i) { return FramePair{byte_at(data, i), byte_at(data, i)}; });
      break;
    case CHECKSUM_LAYOUT_16BIT_MONO:
      add_each(sum, count, [&](std::size_t i) { return FramePair{word_at(data, i), word_at(data, i)}; });
      break;
    case CHECKSUM_LAYOUT_8BIT_STEREO:
      add_each(sum, count,
               [&](std::size_t i) { return FramePair{byte_at(data, 2 * i), byte_at(data, 2 * i + 1)}; });
      break;
    default:
      // Reached only for layout 3, since the only caller checks layout_known first.
      add_each(sum, count, [&](std::size_t i) { return FramePair{word_at(data, 2 * i), word_at(data, 2 * i + 1)}; });
      break;
  }
}

void add_channel(const void* data, Tchecksum16_type& sum, LONG n, LONG layout, LONG step, LONG index) {
  const bool words = layout_is_16bit(layout);
  add_each(sum, static_cast<std::size_t>(n), [&](std::size_t i) {
    // Example: layout 3 with step 2 and index 1 reads words 1, 3, 5 and so on.
    const std::size_t at = static_cast<std::size_t>(index) + i * static_cast<std::size_t>(step);
    const std::int16_t s = words ? word_at(data, at) : byte_at(data, at);
    return FramePair{s, s};
  });
}

void add_24bit_channel(const void* data, Tchecksum16_type& sum, LONG n, LONG step, LONG index) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  add_each(sum, static_cast<std::size_t>(n), [&](std::size_t i) {
    // Offsets count 3-byte samples, so step 2 with index 1 reads the samples at bytes 3, 9, 15 and
    // so on.
    const std::size_t at = (static_cast<std::size_t>(index) + i * static_cast<std::size_t>(step)) * 3;
    const auto s = static_cast<std::int16_t>(sample_24bit_as_16(bytes + at));
    return FramePair{s, s};
  });
}

}  // namespace

LONG Tchecksum16_calc::go_compsoundchecksum(const void* data, Tchecksum16_type& out, LONG n, LONG layout, LONG skip) {
  Tchecksum16_type sum;
  // When nothing is added (skip set, no data, n not positive, or an unknown layout), out is all
  // zero and 0 is answered.
  if (!skip && data && n > 0 && layout_known(layout)) add_frames(data, sum, n, layout);
  out = sum;
  return byte_sum(out);
}

LONG Tchecksum16_calc::go_compsoundchecksum(const void* data, Tchecksum16_type& out, LONG n, LONG layout, LONG step,
                                            LONG index, LONG mode) {
  // Mode 0 ignores step and index and sums whole frames.
  if (mode == 0) return go_compsoundchecksum(data, out, n, layout, 0);
  Tchecksum16_type sum;
  if (mode == 1 && data && n > 0 && step > 0 && index >= 0 && layout_known(layout)) {
    add_channel(data, sum, n, layout, step, index);
  }
  out = sum;
  return byte_sum(out);
}

LONG Tchecksum16_calc::go_compsoundchecksum_hart(const void* data, Tchecksum16_type& out, LONG n, LONG skip, LONG step,
                                                 LONG index, LONG mode, const T_help_sndinfo_for_resampling_A* format) {
  if (skip) return checksum_hart_skipped;
  // Without a format, out is zeroed and 0 is answered.
  if (!format) return go_compsoundchecksum(data, out, 0, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  const LONG b = format->bytes_per_sample;
  if (b == 1 || b == 2) {
    // Example: 2-byte samples in 2 channels give 1 + 2 = 3, CHECKSUM_LAYOUT_16BIT_STEREO, and
    // 1-byte mono gives 0.
    const LONG layout = (b == 2 ? 1 : 0) + (format->channels == 2 ? 2 : 0);
    return go_compsoundchecksum(data, out, n, layout, step, index, mode);
  }
  Tchecksum16_type sum;
  // Mode is not looked at for 3-byte samples, and any other sample width leaves out at zero.
  if (b == 3 && data && n > 0 && step > 0 && index >= 0) add_24bit_channel(data, sum, n, step, index);
  out = sum;
  return byte_sum(out);
}

void Tchecksum16_running::add_mono16(const WORD* samples, LONG n) {
  if (!samples || n <= 0) return;
  const auto count = static_cast<std::size_t>(n);
  // Passing frames_ resumes the ring at the position where the previous piece stopped.
  add_each(sum_, count, [&](std::size_t i) { return FramePair{word_at(samples, i), word_at(samples, i)}; }, frames_);
  frames_ += count;
}
