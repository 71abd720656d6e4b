// The 16-byte content checksum of the sound store: a ring of 16 bytes into
// which every sample frame is added with carries. Cheap and order-sensitive
// only within 16 frames, so equal checksums do not prove equal sounds: the
// store uses it as a pre-filter and compares the samples before it shares.
#pragma once

#include <cstddef>

#include "hostsdk/hs_types.h"

struct T_help_sndinfo_for_resampling_A;

struct Tchecksum16_type {
  UCHAR ring[16] = {};
  bool operator==(const Tchecksum16_type& other) const = default;
};

// Layouts of the frames a checksum is taken over.
enum : LONG {
  CHECKSUM_LAYOUT_8BIT_MONO = 0,
  CHECKSUM_LAYOUT_16BIT_MONO = 1,
  CHECKSUM_LAYOUT_8BIT_STEREO = 2,
  CHECKSUM_LAYOUT_16BIT_STEREO = 3,
};

// What go_compsoundchecksum_hart answers when told to skip: 'hart'.
inline constexpr LONG checksum_hart_skipped = 0x68617274;

class Tchecksum16_calc {
 public:
  // n frames of `data` in `layout` (8-bit samples are signed bytes, widened);
  // skip non-zero leaves the ring at zero. Answers the sum of the 16 bytes.
  static LONG go_compsoundchecksum(const void* data, Tchecksum16_type& out, LONG n, LONG layout, LONG skip);
  // mode 0: as above; mode 1: the n samples of one channel of interleaved
  // data, sample i at byte (layouts 0, 2) or word (layouts 1, 3) offset
  // index + i * step; any other mode: the ring stays zero.
  static LONG go_compsoundchecksum(const void* data, Tchecksum16_type& out, LONG n, LONG layout, LONG step, LONG index,
                                   LONG mode);
  // One channel of a loaded sound in its source format: 1- and 2-byte
  // samples as above; 3-byte samples as 24-bit values divided by 256. 4-byte
  // samples are not read here (the store keys them on their converted
  // samples): the ring stays zero. skip non-zero answers 'hart', out untouched.
  static LONG go_compsoundchecksum_hart(const void* data, Tchecksum16_type& out, LONG n, LONG skip, LONG step,
                                        LONG index, LONG mode, const T_help_sndinfo_for_resampling_A* format);
};

// The checksum of 16-bit mono samples taken piece by piece, in order: the
// same as go_compsoundchecksum over all of them in CHECKSUM_LAYOUT_16BIT_MONO.
class Tchecksum16_running {
 public:
  void add_mono16(const WORD* samples, LONG n);
  const Tchecksum16_type& result() const { return sum_; }

 private:
  Tchecksum16_type sum_;
  std::size_t frames_ = 0;
};
