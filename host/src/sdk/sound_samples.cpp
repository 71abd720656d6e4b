// Sample storage of host sounds and its loading and saving with libsndfile.
#include "sound_samples.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>

#include "file_replace.h"
#include "large_block_pages.h"
#include "os_table.h"
#include "regular_file.h"
#include "sndfile_read_guard.h"

namespace hostimpl {
namespace {

constexpr LONG kMaxChannels = SDataEx::max_channels;

bool KnownDepth(LONG bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

std::size_t SampleOffset(const SoundSamples& s, LONG i, LONG c) {
  return (static_cast<std::size_t>(i) * static_cast<std::size_t>(s.channels) + static_cast<std::size_t>(c)) *
         static_cast<std::size_t>(s.bits / 8);
}

// Makes room for frames x channels samples of `bits`; false when that cannot be had.
bool Allocate(LONG frames, LONG channels, LONG bits, std::vector<std::uint8_t>* raw) {
  const std::uint64_t bytes =
      static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(bits / 8);
  if (bytes > raw->max_size()) return false;
  try {
    // Minutes of sound fill tens of megabytes: their pages are advised before
    // the clearing writes them the first time.
    raw->reserve(static_cast<std::size_t>(bytes));
    AdviseLargeBlockPages(raw->data(), static_cast<std::size_t>(bytes));
    raw->assign(static_cast<std::size_t>(bytes), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Stores a 32-bit sample (full scale) at the sound's depth.
void Put32(SoundSamples& s, std::size_t at, std::int32_t v) {
  std::uint8_t* p = s.raw.data() + at;
  switch (s.bits) {
    case 8:
      p[0] = static_cast<std::uint8_t>(v >> 24);
      break;
    case 16: {
      const auto w = static_cast<std::int16_t>(v >> 16);
      std::memcpy(p, &w, sizeof w);
      break;
    }
    case 24: {
      const auto u = static_cast<std::uint32_t>(v) >> 8;
      p[0] = static_cast<std::uint8_t>(u);
      p[1] = static_cast<std::uint8_t>(u >> 8);
      p[2] = static_cast<std::uint8_t>(u >> 16);
      break;
    }
    default:
      std::memcpy(p, &v, sizeof v);
  }
}

std::int32_t Get32(const SoundSamples& s, std::size_t at) {
  const std::uint8_t* p = s.raw.data() + at;
  switch (s.bits) {
    case 8:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 24);
    case 16: {
      std::int16_t w = 0;
      std::memcpy(&w, p, sizeof w);
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(w)) << 16);
    }
    case 24:
      return static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                       (static_cast<std::uint32_t>(p[1]) << 16) |
                                       (static_cast<std::uint32_t>(p[2]) << 24));
    default: {
      std::int32_t v = 0;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
  }
}

// --- A file held in memory, read or written through libsndfile's virtual I/O ---

struct MemoryFile {
  std::vector<std::uint8_t>* bytes;
  sf_count_t pos = 0;
  bool memory_refused = false;  // a write found no memory to grow the bytes
};

sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->bytes->size());
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : size;
  const sf_count_t to = base + offset;
  if (to < 0 || to > size) return -1;
  f->pos = to;
  return to;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t left = static_cast<sf_count_t>(f->bytes->size()) - f->pos;
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
  if (n > 0) std::memcpy(ptr, f->bytes->data() + f->pos, static_cast<std::size_t>(n));
  f->pos += n;
  return n;
}
// Writing grows the bytes: a file is made whole in memory before it takes the
// place of the one there.
sf_count_t MemWrite(const void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  if (count <= 0) return 0;
  const auto end = static_cast<std::size_t>(f->pos + count);
  try {
    if (end > f->bytes->size()) f->bytes->resize(end);
  } catch (const std::bad_alloc&) {
    f->memory_refused = true;
    return 0;
  }
  std::memcpy(f->bytes->data() + f->pos, ptr, static_cast<std::size_t>(count));
  f->pos += count;
  return count;
}
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

struct SndfileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

// The depth a file's samples are kept at; 0 for floating point (kept as 32-bit).
LONG DepthOf(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      return 8;
    case SF_FORMAT_PCM_24:
      return 24;
    case SF_FORMAT_PCM_32:
      return 32;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
      return 0;
    default:
      return 16;  // 16-bit files and compressed ones, decoded to 16 bits
  }
}

constexpr sf_count_t kChunkFrames = 4096;

// Integer files: libsndfile hands every depth over left-aligned in 32 bits
// (unsigned 8-bit files already centred on zero).
sf_count_t ReadChunk(SNDFILE* file, int* chunk, sf_count_t frames) { return sf_readf_int(file, chunk, frames); }
std::int32_t Sample32(int v) { return v; }

// Floating-point files: -1..1 scaled to the full 32-bit range, clipped.
sf_count_t ReadChunk(SNDFILE* file, double* chunk, sf_count_t frames) { return sf_readf_double(file, chunk, frames); }
std::int32_t Sample32(double d) {
  const double clipped = std::isfinite(d) ? std::clamp(d, -1.0, 1.0) : 0.0;
  return static_cast<std::int32_t>(std::lrint(clipped * 2147483647.0));
}

// Reads every frame of the file into the samples, read as `Chunk` values.
// The samples grow with each chunk read: a header may claim far more frames
// than its file holds.
template <class Chunk>
bool ReadAllFrames(SNDFILE* file, SoundSamples* s) {
  std::vector<Chunk> chunk(static_cast<std::size_t>(kChunkFrames * s->channels));
  const std::size_t frame_bytes = static_cast<std::size_t>(s->channels) * static_cast<std::size_t>(s->bits / 8);
  std::size_t at = 0;
  for (sf_count_t done = 0; done < s->frames;) {
    const sf_count_t got = ReadChunk(file, chunk.data(), std::min<sf_count_t>(kChunkFrames, s->frames - done));
    if (got <= 0) return false;
    s->raw.resize(at + static_cast<std::size_t>(got) * frame_bytes);
    for (sf_count_t k = 0; k < got * s->channels; ++k, at += static_cast<std::size_t>(s->bits / 8)) {
      Put32(*s, at, Sample32(chunk[static_cast<std::size_t>(k)]));
    }
    done += got;
  }
  return true;
}

}  // namespace

WORD SoundSamples::Get16(LONG i, LONG c) const {
  return static_cast<WORD>(Get32(*this, SampleOffset(*this, i, c)) >> 16);
}

void SoundSamples::Set16(LONG i, LONG c, WORD v) {
  Put32(*this, SampleOffset(*this, i, c),
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)) << 16));
}

bool MakeSilentSamples(LONG frames, LONG channels, LONG bits, Real rate, SoundSamples* out) {
  if (frames < 1 || channels < 1 || channels > kMaxChannels || !KnownDepth(bits) || !(rate > 0) ||
      !std::isfinite(rate)) {
    return false;
  }
  SoundSamples s;
  if (!Allocate(frames, channels, bits, &s.raw)) return false;
  s.frames = frames;
  s.channels = channels;
  s.bits = bits;
  s.rate = rate;
  *out = std::move(s);
  return true;
}

namespace {

// The samples' format from a file's header, without samples; false for a
// header the host refuses.
bool FormatOf(const SF_INFO& info, SoundSamples* s) {
  if (info.frames < 1 || info.frames > MAXLONGl || info.channels < 1 || info.channels > kMaxChannels ||
      info.samplerate < 1) {
    return false;
  }
  const LONG depth = DepthOf(info.format);
  s->frames = static_cast<LONG>(info.frames);
  s->channels = info.channels;
  s->bits = depth == 0 ? 32 : depth;
  s->rate = info.samplerate;
  return true;
}

// A sound file opened once for both its header and its samples.
struct OpenedSound {
  std::optional<Descriptor> descriptor;  // closed after libsndfile's handle
  std::optional<GuardedSoundSource> source;
  SndfilePtr file;
  SoundSamples format;  // without samples
  bool floating = false;
  std::uint64_t file_bytes = 0;
};

// libsndfile answers a failed allocation of its own like any other refusal:
// only its message tells it apart.
bool SndfileRanOutOfMemory() {
  const char* text = sf_error_number(sf_error(nullptr));
  return text && std::strstr(text, "malloc") != nullptr;
}

// Opens the regular file at `path` and reads its header alone: nothing of the
// file beyond the header is read, so a file that is no sound, however large,
// is refused at the cost of its first bytes.
SoundLoad OpenSoundFile(const std::string& path, OpenedSound* opened) {
  int fd = -1;
  const FileRead open = OpenRegularFile(path, &fd, &opened->file_bytes);
  if (open.result != FileReadResult::kRead) {
    return open.error == ENOMEM || open.result == FileReadResult::kOutOfMemory ? SoundLoad::kNoMemory
                                                                                : SoundLoad::kNotSound;
  }
  opened->descriptor.emplace(fd);
  SF_INFO info{};
  opened->file.reset(opened->source.emplace(fd, opened->file_bytes).Open(&info));
  if (opened->source->MemoryRefused() || (!opened->file && SndfileRanOutOfMemory())) {
    // libsndfile's allocations are the C library's, which no handler of the
    // host's counts.
    CountRuntimeRefusal();
    return SoundLoad::kNoMemory;
  }
  if (!opened->file) return SoundLoad::kNotSound;
  if (!FormatOf(info, &opened->format)) return SoundLoad::kNotSound;
  opened->floating = DepthOf(info.format) == 0;
  return SoundLoad::kLoaded;
}

}  // namespace

bool ReadSoundFileFormat(const std::string& path, SoundSamples* format) {
  OpenedSound opened;
  if (OpenSoundFile(path, &opened) != SoundLoad::kLoaded) return false;
  *format = std::move(opened.format);
  return true;
}

SoundLoad LoadSoundFile(const std::string& path, SoundSamples* out, const SoundFormatCheck& accept) {
  OpenedSound opened;
  if (const SoundLoad why = OpenSoundFile(path, &opened); why != SoundLoad::kLoaded) return why;
  SoundSamples& s = opened.format;
  try {
    // Asked while the file stays open: what is decoded below is the file
    // whose header was checked, whatever takes its name meanwhile.
    if (accept && !accept(s)) return SoundLoad::kNotAccepted;
    // Room for what the claimed frames take, but never more than the file's
    // own size: uncompressed files fit it, compressed ones grow as they are
    // decoded, and a header that claims more than its file holds costs only
    // what is read.
    const std::uint64_t claimed = static_cast<std::uint64_t>(s.frames) * static_cast<std::uint64_t>(s.channels) *
                                  static_cast<std::uint64_t>(s.bits / 8);
    s.raw.reserve(static_cast<std::size_t>(std::min(claimed, opened.file_bytes)));
    const bool read = opened.floating ? ReadAllFrames<double>(opened.file.get(), &s)
                                      : ReadAllFrames<int>(opened.file.get(), &s);
    if (opened.source->MemoryRefused()) {
      CountRuntimeRefusal();
      return SoundLoad::kNoMemory;
    }
    if (!read) return SoundLoad::kNotSound;
  } catch (const std::bad_alloc&) {
    return SoundLoad::kNoMemory;
  }
  *out = std::move(s);
  return SoundLoad::kLoaded;
}

namespace {

// The rate a WAV file's header holds for `rate`, or 0 for none: rounded to
// a whole number of 1 Hz or more that fits the header's field.
int WavRate(Real rate) {
  const Real whole = std::round(rate);
  return whole >= 1 && whole <= std::numeric_limits<int>::max() ? static_cast<int>(whole) : 0;
}

// Why the encoder stopped on `file` (null: while it opened): libsndfile
// words a failed allocation of its own as it words any other refusal.
WavEncoding EncoderStopped(SNDFILE* file, const MemoryFile& memory, WavEncoding otherwise) {
  const char* text = sf_error_number(sf_error(file));
  const bool no_memory = memory.memory_refused || (text && std::strstr(text, "malloc") != nullptr);
  return no_memory ? WavEncoding::kNoMemory : otherwise;
}

}  // namespace

WavEncoding WavFileBytes(const SoundSamples& samples, std::vector<std::uint8_t>* bytes) {
  if (samples.Empty()) return WavEncoding::kEmpty;
  if (samples.channels < 1 || samples.channels > kMaxChannels || !KnownDepth(samples.bits)) {
    return WavEncoding::kFormatRefused;
  }
  SF_INFO info{};
  info.samplerate = WavRate(samples.rate);
  if (info.samplerate == 0) return WavEncoding::kRateRefused;
  info.channels = samples.channels;
  const int depth = samples.bits == 8    ? SF_FORMAT_PCM_U8
                    : samples.bits == 24 ? SF_FORMAT_PCM_24
                    : samples.bits == 32 ? SF_FORMAT_PCM_32
                                         : SF_FORMAT_PCM_16;
  info.format = SF_FORMAT_WAV | depth;
  std::vector<int> frames;
  try {
    frames.resize(static_cast<std::size_t>(samples.frames) * static_cast<std::size_t>(samples.channels));
  } catch (const std::bad_alloc&) {
    return WavEncoding::kNoMemory;
  }
  for (std::size_t k = 0; k < frames.size(); ++k) frames[k] = Get32(samples, k * static_cast<std::size_t>(samples.bits / 8));
  MemoryFile memory{bytes};
  SF_VIRTUAL_IO io{&MemLength, &MemSeek, &MemRead, &MemWrite, &MemTell};
  SndfilePtr file(sf_open_virtual(&io, SFM_WRITE, &info, &memory));
  if (!file) return EncoderStopped(nullptr, memory, WavEncoding::kFormatRefused);
  if (sf_writef_int(file.get(), frames.data(), samples.frames) != samples.frames) {
    return EncoderStopped(file.get(), memory, WavEncoding::kEncoderFailed);
  }
  // Closing writes the header's final sizes.
  if (sf_close(file.release()) != 0) return memory.memory_refused ? WavEncoding::kNoMemory : WavEncoding::kEncoderFailed;
  return memory.memory_refused ? WavEncoding::kNoMemory : WavEncoding::kEncoded;
}

std::string WavEncodingFailure(WavEncoding encoding, const SoundSamples& samples) {
  switch (encoding) {
    case WavEncoding::kEncoded:
      return "";
    case WavEncoding::kEmpty:
      return "the sound is empty";
    case WavEncoding::kRateRefused: {
      char rate[32];
      std::snprintf(rate, sizeof rate, "%.15g", samples.rate);
      return std::string("the WAV encoder refuses the rate of ") + rate + " Hz";
    }
    case WavEncoding::kFormatRefused:
      return "the WAV encoder refuses " + std::to_string(samples.channels) +
             (samples.channels == 1 ? " channel of " : " channels of ") + std::to_string(samples.bits) +
             "-bit samples";
    case WavEncoding::kEncoderFailed:
      return "the WAV encoder failed";
    case WavEncoding::kNoMemory:
      break;
  }
  return "out of memory";
}

bool SaveWavFile(const std::string& path, const SoundSamples& samples, ReplaceFailure& failure,
                 WavEncoding* encoding) {
  std::vector<std::uint8_t> bytes;
  const WavEncoding made = WavFileBytes(samples, &bytes);
  if (encoding) *encoding = made;
  if (made != WavEncoding::kEncoded) {
    failure = ReplaceFailure();  // never reached its file
    return false;
  }
  return host_files::ReplaceFileContent(path, bytes, failure);
}

}  // namespace hostimpl
