// The samples of a host sound, both generations: interleaved frames in the
// machine's byte order, loaded from sound files with libsndfile.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hostimpl/file_records.h"
#include "hostsdk/hs_sound.h"

namespace hostimpl {

struct SoundSamples {
  LONG channels = 0;
  LONG bits = 0;  // 8, 16, 24 or 32
  Real rate = 0;
  LONG frames = 0;
  std::vector<std::uint8_t> raw;

  bool Empty() const { return frames == 0; }
  // Whether frame i exists.
  bool Holds(LONG i) const { return i >= 0 && i < frames; }
  // Channel c of frame i scaled to 16 bits; both must exist.
  WORD Get16(LONG i, LONG c) const;
  // Stores a 16-bit value into channel c of frame i at the sound's depth.
  void Set16(LONG i, LONG c, WORD v);
  // Empties the sound.
  void Clear() { *this = SoundSamples(); }
};

// `frames` silent frames (frames >= 1, channels 1..8, bits 8/16/24/32,
// rate > 0); false (out untouched) when out of range or out of memory.
bool MakeSilentSamples(LONG frames, LONG channels, LONG bits, Real rate, SoundSamples* out);

// What a load of a sound file came to.
enum class SoundLoad {
  kLoaded,
  kNotSound,     // no regular readable sound file of 1..8 channels with at least one frame
  kNoMemory,     // memory ran out while it was opened or decoded
  kNotAccepted,  // the caller's check refused the format its header gives
};

// Whether a sound of `format` (no samples yet) may be decoded.
using SoundFormatCheck = std::function<bool(const SoundSamples& format)>;

// Loads a sound file libsndfile reads (WAV, AIFF, FLAC...): 8-bit files as
// signed bytes, 16-bit as words, 24-bit packed, 32-bit and floating point as
// 32-bit integers. The file is opened once: its header is read, `accept`
// (when given) is asked with the format it gives, and then only the frames
// the header describes are decoded from that same open file. Anything but
// kLoaded leaves out untouched.
SoundLoad LoadSoundFile(const std::string& path, SoundSamples* out, const SoundFormatCheck& accept = {});

// The format LoadSoundFile would give the file (frames, channels, depth and
// rate), read from its header alone; false for a file it refuses from its
// header.
bool ReadSoundFileFormat(const std::string& path, SoundSamples* format);

// What turning samples into the bytes of a WAV file came to.
enum class WavEncoding {
  kEncoded,
  kEmpty,           // no frames
  kRateRefused,     // a rate no WAV header holds: rounded to whole hertz, below 1 Hz or beyond its field
  kFormatRefused,   // channels or a depth the encoder does not take
  kEncoderFailed,   // the encoder stopped for a reason of its own
  kNoMemory,
};

// The samples as the bytes of a PCM WAV file of their depth (8-bit
// unsigned, otherwise 16, 24 or 32 bits).
WavEncoding WavFileBytes(const SoundSamples& samples, std::vector<std::uint8_t>* bytes);

// Why `samples` made no WAV file, in words, for an encoding other than kEncoded.
std::string WavEncodingFailure(WavEncoding encoding, const SoundSamples& samples);

// Writes that WAV file, made whole before it replaces a file that is there:
// when it cannot be written, that file stays as it was, and `failure` says
// why (nothing set when the file was never reached: then `*encoding`, when
// given, says why its bytes were not made).
bool SaveWavFile(const std::string& path, const SoundSamples& samples, ReplaceFailure& failure,
                 WavEncoding* encoding = nullptr);

// The same for the samples of a sound of the older interface.
WavEncoding WavFileBytes(const BaseSound_12000& sound, std::vector<std::uint8_t>* bytes);
std::string WavEncodingFailure(WavEncoding encoding, const BaseSound_12000& sound);
bool SaveWavFile(const std::string& path, const BaseSound_12000& sound, ReplaceFailure& failure,
                 WavEncoding* encoding = nullptr);

}  // namespace hostimpl
