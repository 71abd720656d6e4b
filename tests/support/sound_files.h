// Small sound files written with libsndfile, for tests that load sounds.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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

// `frames` frames of silence, written a block at a time, so that a sound
// far longer than memory allows costs only its file. False when the file
// cannot be written.
inline bool WriteSilentSoundFile(const std::filesystem::path& file, const SoundFileFormat& f, sf_count_t frames) {
  SNDFILE* out = OpenForWriting(file, f);
  if (!out) return false;
  constexpr sf_count_t kBlock = 65536;
  const std::vector<short> block(static_cast<std::size_t>(kBlock * f.channels), 0);
  bool written = true;
  for (sf_count_t done = 0; written && done < frames; done += kBlock) {
    const sf_count_t now = frames - done < kBlock ? frames - done : kBlock;
    written = sf_writef_short(out, block.data(), now) == now;
  }
  return sf_close(out) == 0 && written;
}

// Rewrites the rate and the frame count a FLAC file's stream info claims
// (libsndfile writes no FLAC file above 655350 Hz; libFLAC reads one up to
// 2^20 - 1 Hz). False when the file cannot be rewritten.
inline bool SetFlacHeader(const std::filesystem::path& file, std::uint32_t rate, std::uint64_t frames) {
  // After "fLaC", the block's header and the block and frame sizes, eight
  // big-endian bytes hold the rate (20 bits), channels and depth (8 bits)
  // and the frame count (36 bits).
  constexpr std::streamoff kAt = 18;
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char field[8] = {};
  if (!f.seekg(kAt) || !f.read(reinterpret_cast<char*>(field), sizeof field)) return false;
  std::uint64_t bits = 0;
  for (unsigned char byte : field) bits = bits << 8 | byte;
  bits = static_cast<std::uint64_t>(rate & 0xFFFFFU) << 44 | (bits & (std::uint64_t{0xFF} << 36)) |
         (frames & ((std::uint64_t{1} << 36) - 1));
  for (int k = 7; k >= 0; --k, bits >>= 8) field[k] = static_cast<unsigned char>(bits);
  return static_cast<bool>(f.seekp(kAt)) && static_cast<bool>(f.write(reinterpret_cast<const char*>(field), sizeof field));
}
