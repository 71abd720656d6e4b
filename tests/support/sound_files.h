// Small sound files written with libsndfile, for tests that load sounds.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <vector>

struct SoundFileFormat {
  int format;  // libsndfile's container | sample format
  int rate;
  int channels;
};

// Writes interleaved samples given as full-scale 32-bit values (libsndfile
// converts them to the file's depth); false when the file cannot be written.
inline bool WriteSoundFile(const std::filesystem::path& file, const SoundFileFormat& f, const std::vector<int>& samples) {
  SF_INFO info{};
  info.samplerate = f.rate;
  info.channels = f.channels;
  info.format = f.format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) return false;
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / f.channels;
  const bool written = sf_writef_int(out, samples.data(), frames) == frames;
  return sf_close(out) == 0 && written;
}

// Writes the sample bytes exactly as given (in the file's own byte order).
inline bool WriteRawSoundFile(const std::filesystem::path& file, const SoundFileFormat& f,
                              const std::vector<std::uint8_t>& bytes) {
  SF_INFO info{};
  info.samplerate = f.rate;
  info.channels = f.channels;
  info.format = f.format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) return false;
  const auto size = static_cast<sf_count_t>(bytes.size());
  const bool written = sf_write_raw(out, bytes.data(), size) == size;
  return sf_close(out) == 0 && written;
}

// A 16-bit value as libsndfile's full-scale 32-bit form.
inline int Full16(int v) { return static_cast<int>(static_cast<unsigned>(v) << 16); }

// Writes interleaved samples given as -1..1 (for floating-point files).
inline bool WriteSoundFile(const std::filesystem::path& file, const SoundFileFormat& f,
                           const std::vector<double>& samples) {
  SF_INFO info{};
  info.samplerate = f.rate;
  info.channels = f.channels;
  info.format = f.format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) return false;
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / f.channels;
  const bool written = sf_writef_double(out, samples.data(), frames) == frames;
  return sf_close(out) == 0 && written;
}
