// Conversion of one channel of a loaded sound into the store's form: signed
// 16-bit samples at 44100 Hz. Other rates are converted by zero-order hold:
// output sample w carries the latest source sample whose time is not after
// w / 44100 s.
#pragma once

#include <cstdint>

#include "hostsdk/hs_types.h"

class Tmy_BaseSound;

// The source format of one loaded sound.
struct T_help_sndinfo_for_resampling_A {
  LONG bytes_per_sample = 2;  // 1, 2, 3 or 4
  LONG channels = 1;
  Real rate = 44100.0;  // Hz
};

// The format and frame count of a loaded sound as its host generation reports
// them; FALSE when the wrapper holds no host sound.
Bool get_sndinfo_for_resampling(const Tmy_BaseSound& sound, T_help_sndinfo_for_resampling_A& format, LONG& frames);

// A store sound, and all channels of one sound file together, decoded at the
// file's own rate and after conversion, hold fewer samples than this (over 25
// minutes of mono, 12 of stereo): larger ones are refused before anything is
// allocated, so no size computed from a count can wrap and no small file at a
// low or a high rate can claim gigabytes.
inline constexpr LLONG store_sample_limit = LLONG{1} << 26;

// How many 44100 Hz samples n source samples at `rate` become; -1 for a rate
// that is no positive finite number.
LLONG converted_sample_count(LLONG n, Real rate);

// The bytes of the buffer that holds `count` converted samples of a sound at
// `rate`: a spare word after them, except above 44100 Hz, so that a sound
// converting to no sample there needs none.
LLONG converted_buffer_bytes(LLONG count, Real rate);

// Three packed bytes, least significant first, as a 24-bit value divided by
// 256 (truncated toward zero).
LONG sample_24bit_as_16(const std::uint8_t* bytes);

// Converts the n frames of channel `channel` (of `channels` interleaved) at
// `src` into signed 16-bit 44100 Hz samples. allocate 1: a new buffer from
// the module's allocator goes to dst and its sample count to count (count 0
// and dst null when the buffer cannot be had or the channel would reach
// store_sample_limit samples); any other value writes into the buffer dst
// already holds and leaves count alone. skip non-zero does nothing.
void go_copy_singlechannel_hart(const void* src, char*& dst, LONG n, LONG& count, LONG skip, LONG channels,
                                LONG channel, LONG reserved, LONG allocate, const T_help_sndinfo_for_resampling_A* format);
