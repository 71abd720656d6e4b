/*
 * Writes a sound as a WAV file. The header holds the RIFF, fmt and data chunk heads, then comes
 * one 16-bit word per sample, then a trailer of an empty cue chunk and an empty LIST chunk.
 * svt_save_wav allocates and opens the host file in Intel byte order and runs svt_write_wav. It
 * then closes and frees the file whatever the write's outcome. svt_wav_name derives the file name.
 */
#include "object/sound/tag/soundvartag_wav.h"

#include <cstdint>

#include "hostsdk/hs_file.h"
#include "my_standards/sndpatch/sndpatch_basesound.h"

namespace {

constexpr LONG wav_sample_rate = 44100;
constexpr LONG wav_bytes_per_frame = 2;
constexpr LONG wav_bits = 16;
constexpr LONG wav_format_size = 16;
constexpr LONG wav_pcm = 1;
constexpr LONG wav_channels = 1;
// 36 header bytes ("WAVE", the fmt head with its 16 bytes, the data head) plus 24 trailer bytes
// make 60; with "RIFF" and its size field the file is 2n + 68 bytes.
constexpr LLONG wav_header_after_size = 60;  // bytes after the RIFF size field, besides the samples
constexpr LONG wav_file_type = 0x48535443;     // 'HSTC'
constexpr LONG wav_file_creator = 0x48535431;  // 'HST1'

// Only the four characters go out, never the literal's terminating zero.
Bool wav_tag(BaseFile& file, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) {
    if (!file.WriteChar(static_cast<CHAR>(tag[i]))) return FALSE;
  }
  return TRUE;
}

// A size field of 32 unsigned bits.
Bool wav_size(BaseFile& file, LLONG size) {
  // The cast keeps the low 32 bits as a bit pattern; for n = 10 the RIFF field holds 80, and the n
  // check upstream keeps 2n + 60 within 32 unsigned bits.
  return file.WriteLong(static_cast<LONG>(static_cast<std::uint32_t>(size)));
}

Bool wav_header(BaseFile& file, LLONG n) {
  // The byte rate is 44100 × 2 = 88200 and the block align 2, matching one 16-bit channel.
  return wav_tag(file, "RIFF") && wav_size(file, 2 * n + wav_header_after_size) && wav_tag(file, "WAVE") &&
         wav_tag(file, "fmt ") && file.WriteLong(wav_format_size) && file.WriteWord(wav_pcm) &&
         file.WriteWord(wav_channels) && file.WriteLong(wav_sample_rate) &&
         file.WriteLong(wav_sample_rate * wav_bytes_per_frame) && file.WriteWord(wav_bytes_per_frame) &&
         file.WriteWord(wav_bits) && wav_tag(file, "data") && wav_size(file, 2 * n);
}

Bool wav_samples(BaseFile& file, Tmy_BaseSound& sound, LLONG n) {
  for (LLONG i = 0; i < n; ++i) {
    SData frame;
    sound.GetSample(static_cast<LONG>(i), &frame);
    // Only the left value of each frame is written, as the header declares one channel.
    if (!file.WriteWord(frame.l)) return FALSE;
  }
  return TRUE;
}

Bool wav_trailer(BaseFile& file) {
  return wav_tag(file, "cue ") && file.WriteLong(4) && file.WriteLong(0) && wav_tag(file, "LIST") &&
         file.WriteLong(4) && wav_tag(file, "adtl");
}

}  // namespace

Bool svt_write_wav(BaseFile& file, Tmy_BaseSound& sound, LLONG n) {
  // The count is checked before any byte goes out, so neither size field can wrap.
  if (n < 0 || n > wav_samples_maximum) return FALSE;
  return wav_header(file, n) && wav_samples(file, sound, n) && wav_trailer(file);
}

svt_wav_save svt_save_wav(const Filename& target, Tmy_BaseSound& sound, LLONG n) {
  if (n < 0 || n > wav_samples_maximum) return svt_wav_not_written;
  BaseFile* file = BaseFile::Alloc();
  if (!file) return svt_wav_no_memory;
  if (!file->Open(target, BASEFILE_OPEN_WRITE, 2, BYTEORDER_INTEL, wav_file_type, wav_file_creator)) {
    BaseFile::Free(file);
    return svt_wav_not_written;
  }
  // Close runs even after a failed write, so the file is always freed; only a full write and a
  // whole close count as saved.
  const Bool written = svt_write_wav(*file, sound, n);
  const Bool closed = file->Close();
  BaseFile::Free(file);
  // The host puts the new file in place only when it closes whole: after a
  // failed write the file that was there stays as it was.
  return written && closed ? svt_wav_saved : svt_wav_not_written;
}

Filename svt_wav_name(const Filename& chosen) {
  Filename name = chosen;
  // All suffixes go, not just the last, before "wav" is set.
  name.ClearSuffixComplete();
  name.SetSuffix(String("wav"));
  return name;
}
