// Small sound files written with libsndfile, for tests that load sounds.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <type_traits>
#include <vector>

struct SoundFileFormat {
  int format;  // libsndfile's container | sample format
  int rate;
  int channels;
};

// A new sound file of the format, or null.
inline SNDFILE* OpenForWriting(const std::filesystem::path& file, const SoundFileFormat& f) {
  SF_INFO info{};
  info.samplerate = f.rate;
  info.channels = f.channels;
  info.format = f.format;
  return sf_open(file.c_str(), SFM_WRITE, &info);
}

// Writes interleaved samples: full-scale 32-bit values (libsndfile converts
// them to the file's depth), or -1..1 for floating-point files. False when
// the file cannot be written.
template <class Sample>
bool WriteSoundFile(const std::filesystem::path& file, const SoundFileFormat& f, const std::vector<Sample>& samples) {
  SNDFILE* out = OpenForWriting(file, f);
  if (!out) return false;
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / f.channels;
  sf_count_t written = 0;
  if constexpr (std::is_same_v<Sample, double>) {
    written = sf_writef_double(out, samples.data(), frames);
  } else {
    written = sf_writef_int(out, samples.data(), frames);
  }
  return sf_close(out) == 0 && written == frames;
}

// Writes the sample bytes exactly as given (in the file's own byte order).
inline bool WriteRawSoundFile(const std::filesystem::path& file, const SoundFileFormat& f,
                              const std::vector<std::uint8_t>& bytes) {
  SNDFILE* out = OpenForWriting(file, f);
  if (!out) return false;
  const auto size = static_cast<sf_count_t>(bytes.size());
  const bool written = sf_write_raw(out, bytes.data(), size) == size;
  return sf_close(out) == 0 && written;
}

// A 16-bit value as libsndfile's full-scale 32-bit form.
inline int Full16(int v) { return static_cast<int>(static_cast<unsigned>(v) << 16); }

