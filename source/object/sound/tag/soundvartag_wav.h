// The WAV file the tag's save button writes for its evaluated sound: 16-bit
// PCM, mono, 44100 Hz, followed by an empty cue chunk and an empty
// associated-data list, 2n + 68 bytes for n samples.
#pragma once

#include "hostsdk/hs_string.h"
#include "hostsdk/hs_types.h"

class BaseFile;
class Tmy_BaseSound;

// The most samples one file can describe: its RIFF size field holds 2n + 60
// in 32 unsigned bits.
inline constexpr LLONG wav_samples_maximum = (0xFFFFFFFFLL - 60) / 2;

// Writes the first n samples of `sound` (the left value of each frame) as
// the WAV file into `file`, opened for writing in little-endian order. FALSE
// when n is negative or above the maximum, or a write fails.
Bool svt_write_wav(BaseFile& file, Tmy_BaseSound& sound, LLONG n);

// Saves the first n samples of `sound` as that WAV file to `target`, in
// place of a file there only once the whole file is written. A count the
// file cannot describe is refused before anything is opened: a file opened
// and then given up would still take the old one's place.
enum svt_wav_save { svt_wav_saved, svt_wav_no_memory, svt_wav_not_written };
svt_wav_save svt_save_wav(const Filename& target, Tmy_BaseSound& sound, LLONG n);

// The name a chosen file is written under: every suffix replaced by "wav".
Filename svt_wav_name(const Filename& chosen);
