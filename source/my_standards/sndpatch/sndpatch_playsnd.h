// One host sound player, whichever generation the host offers; the
// generation is chosen as for Tmy_BaseSound, when the wrapper is made.
#pragma once

#include "my_standards/sndpatch/sndpatch_basesound.h"

class Tmy_GePlaySnd {
 public:
  // A wrapper with a host player of the host's generation (none when the
  // host cannot make one: Open tries again), or null when there is no memory
  // for the wrapper.
  static Tmy_GePlaySnd* Alloc();
  // Frees the host player and the wrapper; nulls the pointer.
  static void Free(Tmy_GePlaySnd*& player);

  // Opens the player on a built sound, from its start to its end. The host's
  // answer; 0 when the sound holds no host sound this player can play.
  // `number` has no effect.
  Bool Open(const Tmy_BaseSound& sound, LONG number = 0);
  // Starts (or restarts) playback `seconds` into the sound. The older
  // interface counts in samples of the 44100 Hz sounds the module plays and
  // stops at the end of the opened sound.
  void StartAt(double seconds);
  void Stop();
  Bool IsPlaying();
  // The playback position in seconds.
  double GetPositionEstimate();

  Tmy_GePlaySnd(const Tmy_GePlaySnd&) = delete;
  Tmy_GePlaySnd& operator=(const Tmy_GePlaySnd&) = delete;

  GePlaySnd_12000* player_12000 = nullptr;
  GePlaySnd_13016* player_13016 = nullptr;
  LONG api_mode = 0;  // 1 older, 2 newer
  // Older interface: the opened sound's sample count, where playback stops.
  LONG opened_samples = 0;

 private:
  Tmy_GePlaySnd() = default;
  ~Tmy_GePlaySnd() = default;
  Bool open_older(const BaseSound_12000* sound);
  Bool open_newer(const BaseSound_13016* sound);
};
