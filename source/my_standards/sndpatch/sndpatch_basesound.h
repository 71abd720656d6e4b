// One host sound, whichever generation of sound interface the host offers.
//
// The generation is chosen once, when the wrapper is made: hosts above API
// version 12999 give the newer interface (API mode 2), older ones the older
// classes (API mode 1). Every later call branches on that mode.
#pragma once

#include "hostsdk/hs_sound.h"

// Seconds per sample of a frequency code; 0 for an unknown code.
double get_GeSndInfo_singlesample_deltatime(LONG freqcode);

class Tmy_BaseSound {
 public:
  // A wrapper with an empty host sound of the host's generation, or null
  // when there is no memory for the wrapper. `number` has no effect.
  static Tmy_BaseSound* Alloc(LONG number = 0);
  // Flushes and frees the host sound and the wrapper; nulls the pointer.
  static void Free(Tmy_BaseSound*& sound, LONG number = 0);
  ~Tmy_BaseSound();

  // `samples` silent frames at the rate of `freqcode` (0, 1, 2), two
  // channels when `stereo`; the newer interface always stores 16 bits.
  // `value` has no effect. The host's answer (0: failure).
  Bool Init(LONG samples, LONG freqcode, int stereo, int b16, LONG value = 0);
  Bool Load(const Filename& name);
  // Loads like Load, but the host asks `check` with the file's format before
  // it decodes a sample, from the one opening of the file it loads. The
  // host's SOUND_LOAD_* answer; SOUND_LOAD_NO_MEMORY when the wrapper holds no
  // host sound (the host had no memory for it). The older interface cannot
  // tell a format before loading: there the check is not asked.
  LONG LoadChecked(const Filename& name, SoundFileCheck check, void* user);
  // Fills each output that is not null. On the newer interface the rate
  // becomes the nearest code at or above it (any rate above 22050 Hz gives
  // 2); a rate of 0 leaves `freqcode` as it was.
  void GetSoundInfo(int* stereo, int* b16, LONG* freqcode, LONG* samples, BaseTime* length, LONG* channels);
  LONG get_sample_count();
  LONG get_channel_count();
  // The raw frames, null for an empty sound.
  void* GetRAW();
  Bool GetSample(LONG i, SData* d);
  // Stores frame i. On the newer interface a 16-bit mono or stereo sound is
  // written straight into its raw memory (mono takes the mean of left and
  // right), a mono or stereo sound of another depth is left alone, and other
  // channel counts go through the host. Nothing is written without raw
  // memory or for i outside the sound.
  void SetSample(LONG i, const SData& d);
  // Releases the samples; the host sound stays, empty.
  void FlushAll_new8er(LONG number = 0);

  Tmy_BaseSound(const Tmy_BaseSound&) = delete;
  Tmy_BaseSound& operator=(const Tmy_BaseSound&) = delete;

  BaseSound_12000* sound_12000 = nullptr;  // older interface only
  BaseSound_13016* sound_13016 = nullptr;  // newer interface only
  LONG api_mode = 0;                       // 1 older, 2 newer; 0 until Alloc
  WORD* raw = nullptr;                     // newer interface: the raw frames as last asked for

 private:
  Tmy_BaseSound() = default;
  void refresh_raw();
  void release_host_sound();
};

// The host sound a wrapper uses: which = 0 by its API mode, 12000 the older
// one, any other value the newer one. At most one member is set.
struct Tcurr_BaseSound {
  BaseSound_12000* older = nullptr;
  BaseSound_13016* newer = nullptr;
};
Tcurr_BaseSound get_curr_BaseSound(const Tmy_BaseSound& sound, LONG which);
