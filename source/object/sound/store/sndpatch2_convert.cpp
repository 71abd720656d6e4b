/*
 * Converts one channel of a loaded sound into signed 16-bit samples at 44100 Hz.
 * get_sndinfo_for_resampling reads the source format from whichever host generation holds the
 * sound. converted_sample_count and converted_buffer_bytes size the result before anything is
 * allocated. go_copy_singlechannel_hart then allocates when asked and reads the channel through
 * ChannelReader. It either copies the samples straight or holds them across two clocks when the
 * rate differs.
 */
#include "object/sound/store/sndpatch2_convert.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/sndpatch/sndpatch_basesound.h"
#include "my_standards/sndpatch/sndpatch_playerlib.h"

namespace {

constexpr Real store_rate = 44100.0;
// The length of one 44100 Hz output sample in seconds, that is 1/44100.
constexpr double seconds_per_output_sample = 0.000022675736961451248;

// Any code other than 0 or 1 is taken as 44100 Hz, so the default code 2 gives the store rate.
Real rate_of_code(LONG freqcode) {
  switch (freqcode) {
    case 0: return 11025.0;
    case 1: return 22050.0;
    default: return 44100.0;
  }
}

// One-byte samples are scaled up by 256 (a byte of -1 gives -256). Two-byte samples are copied in
// machine order, and three-byte ones go through sample_24bit_as_16. Four-byte samples are divided
// by 65536, truncating toward zero.
WORD source_sample(const std::uint8_t* at, LONG bytes_per_sample) {
  switch (bytes_per_sample) {
    case 1: return static_cast<WORD>(static_cast<std::int8_t>(at[0]) * 256);
    case 2: {
      WORD w = 0;
      std::memcpy(&w, at, sizeof w);
      return w;
    }
    case 3: return static_cast<WORD>(sample_24bit_as_16(at));
    default: {
      std::int32_t v = 0;
      std::memcpy(&v, at, sizeof v);
      return static_cast<WORD>(v / 65536);
    }
  }
}

// Reads the samples of one channel in order.
class ChannelReader {
 public:
  ChannelReader(const void* src, LONG n, LONG channels, LONG channel, LONG bytes_per_sample)
      : bytes_(static_cast<const std::uint8_t*>(src)),
        n_(n),
        stride_(static_cast<std::size_t>(channels) * static_cast<std::size_t>(bytes_per_sample)),
        offset_(static_cast<std::size_t>(channel) * static_cast<std::size_t>(bytes_per_sample)),
        b_(bytes_per_sample) {}
  // The next sample; past the last one the last sample read comes again.
  WORD next() {
    // With n of 0 this never reads, so every call answers 0.
    if (read_ < n_) {
      held_ = source_sample(bytes_ + offset_ + static_cast<std::size_t>(read_) * stride_, b_);
      ++read_;
    }
    return held_;
  }

 private:
  const std::uint8_t* bytes_;
  LONG n_;
  std::size_t stride_;
  std::size_t offset_;
  LONG b_;
  LONG read_ = 0;
  WORD held_ = 0;
};

void copy_at_store_rate(ChannelReader& reader, WORD* out, LLONG count) {
  for (LLONG w = 0; w < count; ++w) out[w] = reader.next();
}

// Zero-order hold with two clocks, advanced by repeated addition as the
// stored sounds always were, so equal files convert to equal samples.
void hold_to_store_rate(ChannelReader& reader, WORD* out, LLONG count, Real rate) {
  const double source_step = 1.0 / rate;
  double t_in = 0.0;
  double t_out = 0.0;
  WORD held = 0;
  LLONG written = 0;
  while (written < count) {
    // At 22050 Hz a source step is two output steps: the equal branch writes sample 0, then the
    // third branch writes it again. When t_in falls just behind t_out, this branch reads the next
    // sample without writing, which skips source samples above 44100 Hz.
    if (t_in < t_out) {
      held = reader.next();
      t_in += source_step;
    } else if (t_in == t_out) {
      held = reader.next();
      out[written++] = held;
      t_in += source_step;
      t_out += seconds_per_output_sample;
    } else {
      out[written++] = held;
      t_out += seconds_per_output_sample;
    }
  }
}

// Widths outside 1 to 4 bytes, no channels or a null format make the count -1, so nothing is
// converted.
bool format_usable(const T_help_sndinfo_for_resampling_A* format) {
  return format && format->bytes_per_sample >= 1 && format->bytes_per_sample <= 4 && format->channels >= 1;
}

}  // namespace

Bool get_sndinfo_for_resampling(const Tmy_BaseSound& sound, T_help_sndinfo_for_resampling_A& format, LONG& frames) {
  // The older generation reports only stereo and 16-bit flags and a frequency code. freqcode
  // starts at 2 so an unset code reads as 44100 Hz.
  if (sound.api_mode == 1 && sound.sound_12000) {
    int stereo = 0;
    int b16 = 0;
    LONG freqcode = 2;
    LONG samples = 0;
    sound.sound_12000->GetSoundInfo(&stereo, &b16, &freqcode, &samples, nullptr);
    format.channels = stereo ? 2 : 1;
    format.bytes_per_sample = b16 ? 2 : 1;
    format.rate = rate_of_code(freqcode);
    frames = samples;
    return TRUE;
  }
  const HostSoundTable* table = host_sound_table();
  if (sound.api_mode != 2 || !sound.sound_13016 || !table || !table->GetSoundInfo) return FALSE;
  GeSndInfo_13016 info;
  table->GetSoundInfo(sound.sound_13016, &info);
  format.channels = info.channels;
  // Any bit depth other than 16, 24 or 32 is read as one byte per sample.
  format.bytes_per_sample = info.bits == 24 ? 3 : info.bits == 32 ? 4 : info.bits == 16 ? 2 : 1;
  format.rate = info.rate;
  frames = info.samples;
  return TRUE;
}

LLONG converted_sample_count(LLONG n, Real rate) {
  if (!(rate > 0.0) || !std::isfinite(rate)) return -1;
  if (n <= 0) return 0;
  if (rate == store_rate) return n;
  // The result is truncated: 1000 samples at 48000 Hz give 918.75, so 918.
  const double count = store_rate * (1.0 / rate) * static_cast<double>(n);
  // Beyond the store's limit the exact value no longer matters.
  if (!(count < static_cast<double>(store_sample_limit))) return store_sample_limit;
  return static_cast<LLONG>(count);
}

// The spare word after the samples is what the stored sounds always had.
LLONG converted_buffer_bytes(LLONG count, Real rate) { return count * 2 + (rate > store_rate ? 0 : 2); }

LONG sample_24bit_as_16(const std::uint8_t* bytes) {
  const auto raw = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8U) |
                   (static_cast<std::uint32_t>(bytes[2]) << 16U);
  // Bit 23 is the sign: raw 0xFFFFFF becomes -1, and -1/256 truncates to 0.
  const std::int32_t value = (raw & 0x800000U) ? static_cast<std::int32_t>(raw) - 0x1000000 : static_cast<std::int32_t>(raw);
  return value / 256;
}

void go_copy_singlechannel_hart(const void* src, char*& dst, LONG n, LONG& count, LONG skip, LONG channels,
                                LONG channel, LONG, LONG allocate, const T_help_sndinfo_for_resampling_A* format) {
  // A non-zero skip returns before dst or count are touched.
  if (skip) return;
  const LLONG out_count = format_usable(format) ? converted_sample_count(n, format->rate) : -1;
  if (allocate == 1) {
    count = 0;
    dst = nullptr;
    // Refused counts leave dst null and count 0, with nothing allocated.
    if (out_count < 0 || out_count >= store_sample_limit) return;
    const LLONG bytes = converted_buffer_bytes(out_count, format->rate);
    dst = static_cast<char*>(HostOS_punkt_Ge_pfeil_Alloc(bytes, __LINE__, __FILE__, ALLOC_KIND_DIRECT));
    if (!dst) return;
    count = static_cast<LONG>(out_count);
  }
  // When allocate is not 1, dst must already hold out_count words. These checks return without
  // writing.
  if (!dst || out_count <= 0 || !src || channel < 0 || channel >= channels) return;
  ChannelReader reader(src, n, channels, channel, format->bytes_per_sample);
  auto* out = reinterpret_cast<WORD*>(dst);
  // Only an exactly equal rate takes the straight copy.
  if (format->rate == store_rate) {
    copy_at_store_rate(reader, out, out_count);
  } else {
    hold_to_store_rate(reader, out, out_count, format->rate);
  }
}
