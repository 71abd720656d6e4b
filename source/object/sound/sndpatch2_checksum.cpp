/*
 * Computes a 16-byte ring checksum over sound samples and answers the sum of the ring's bytes. The
 * samples can be 8- or 16-bit mono or stereo frames, a single strided channel, or a strided
 * channel of 24-bit samples. Every path copies its ring into out, including the paths that add no
 * frame. The only exception is the skip path of the _hart variant.
 */
#include "object/sound/sndpatch2_checksum.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "object/sound/sndpatch2_convert.h"

namespace {

constexpr std::size_t ring_size = 16;

// Adds one frame: the four bytes of left and right, each plus one, with
// carry, into four ring positions from i mod 16; the position after them
// takes the last carry plus one.
void add_frame(Tchecksum16_type& sum, std::size_t i, std::int16_t left, std::int16_t right) {
  // Casting through uint16 keeps the sample's two's-complement bits, so -1 gives the bytes 0xFF
  // and 0xFF.
  const unsigned l = static_cast<std::uint16_t>(left);
  const unsigned r = static_cast<std::uint16_t>(right);
  const unsigned bytes[4] = {l & 0xFFU, l >> 8U, r & 0xFFU, r >> 8U};
  // The position is the frame number mod 16, so frame 17 starts at slot 1. Frame 14 writes slots
  // 14, 15, 0 and 1 and finishes on slot 2.
  const std::size_t j = i % ring_size;
  unsigned carry = 0;
  for (std::size_t m = 0; m < 4; ++m) {
    UCHAR& slot = sum.ring[(j + m) % ring_size];
    // Example: a slot holding 0xFE plus the byte 0x02 plus 1 gives 0x101. The slot keeps 0x01 and
    // a carry of 1 moves to the next slot.
    const unsigned s = slot + bytes[m] + 1U + carry;
    slot = static_cast<UCHAR>(s & 0xFFU);
    carry = s >> 8U;
  }
  UCHAR& next = sum.ring[(j + 4) % ring_size];
  next = static_cast<UCHAR>((next + carry + 1U) & 0xFFU);
}

LONG byte_sum(const Tchecksum16_type& sum) {
  LONG total = 0;
  for (UCHAR b : sum.ring) total += b;
  return total;
}

std::int16_t byte_at(const void* data, std::size_t offset) {
  // An 8-bit sample is read as signed. For example, 0x80 becomes -128, which is later split into
  // the bytes 0x80 and 0xFF.
  return static_cast<std::int8_t>(static_cast<const std::uint8_t*>(data)[offset]);
}

std::int16_t word_at(const void* data, std::size_t word) {
  std::int16_t w = 0;
  // memcpy reads the word at any alignment, in the host's byte order.
  std::memcpy(&w, static_cast<const std::uint8_t*>(data) + 2 * word, sizeof w);
  return w;
}

// Only layouts whose numbers lie between 8-bit mono and 16-bit stereo are accepted.
bool layout_known(LONG layout) { return layout >= CHECKSUM_LAYOUT_8BIT_MONO && layout <= CHECKSUM_LAYOUT_16BIT_STEREO; }
bool layout_is_16bit(LONG layout) { return layout == CHECKSUM_LAYOUT_16BIT_MONO || layout == CHECKSUM_LAYOUT_16BIT_STEREO; }

void add_frames(const void* data, Tchecksum16_type& sum, LONG n, LONG layout) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    switch (layout) {
      // For mono data the one sample is used as both left and right.
      case CHECKSUM_LAYOUT_8BIT_MONO: add_frame(sum, i, byte_at(data, i), byte_at(data, i)); break;
      case CHECKSUM_LAYOUT_16BIT_MONO: add_frame(sum, i, word_at(data, i), word_at(data, i)); break;
      case CHECKSUM_LAYOUT_8BIT_STEREO: add_frame(sum, i, byte_at(data, 2 * i), byte_at(data, 2 * i + 1)); break;
      // The default case is 16-bit stereo. This holds because add_frames is only reached after
      // layout_known has been checked.
      default: add_frame(sum, i, word_at(data, 2 * i), word_at(data, 2 * i + 1)); break;
    }
  }
}

void add_channel(const void* data, Tchecksum16_type& sum, LONG n, LONG layout, LONG step, LONG index) {
  const bool words = layout_is_16bit(layout);
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    // Sample index + i * step is read, so index 1 with step 2 reads samples 1, 3, 5 and so on. The
    // ring position still follows the loop count i, not the sample index.
    const std::size_t at = static_cast<std::size_t>(index) + i * static_cast<std::size_t>(step);
    const std::int16_t s = words ? word_at(data, at) : byte_at(data, at);
    add_frame(sum, i, s, s);
  }
}

void add_24bit_channel(const void* data, Tchecksum16_type& sum, LONG n, LONG step, LONG index) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    // Each 24-bit sample takes three bytes, so the sample index is multiplied by 3 to get the byte
    // offset.
    const std::size_t at = (static_cast<std::size_t>(index) + i * static_cast<std::size_t>(step)) * 3;
    const auto s = static_cast<std::int16_t>(sample_24bit_as_16(bytes + at));
    add_frame(sum, i, s, s);
  }
}

}  // namespace

LONG Tchecksum16_calc::go_compsoundchecksum(const void* data, Tchecksum16_type& out, LONG n, LONG layout, LONG skip) {
  Tchecksum16_type sum;
  if (!skip && data && n > 0 && layout_known(layout)) add_frames(data, sum, n, layout);
  out = sum;
  return byte_sum(out);
}

LONG Tchecksum16_calc::go_compsoundchecksum(const void* data, Tchecksum16_type& out, LONG n, LONG layout, LONG step,
                                            LONG index, LONG mode) {
  // Mode 0 ignores step and index and checksums whole frames. Any mode other than 0 or 1 adds no
  // frame.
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
  // This return leaves out untouched.
  if (skip) return checksum_hart_skipped;
  // Without a format the call passes a count of 0, so out gets the ring with no frame added.
  if (!format) return go_compsoundchecksum(data, out, 0, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  const LONG b = format->bytes_per_sample;
  if (b == 1 || b == 2) {
    // The layout is built as 1 for two-byte samples plus 2 for two channels, so 16-bit stereo
    // gives 3 and 8-bit mono gives 0.
    const LONG layout = (b == 2 ? 1 : 0) + (format->channels == 2 ? 2 : 0);
    return go_compsoundchecksum(data, out, n, layout, step, index, mode);
  }
  Tchecksum16_type sum;
  // Any sample width other than 1, 2 or 3 bytes adds nothing.
  if (b == 3 && data && n > 0 && step > 0 && index >= 0) add_24bit_channel(data, sum, n, step, index);
  out = sum;
  return byte_sum(out);
}
