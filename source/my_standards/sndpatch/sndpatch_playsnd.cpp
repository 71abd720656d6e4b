/*
 * Wraps one sound player of whichever generation the host offers, in step with Tmy_BaseSound.
 * Alloc picks api_mode from the host version, Open takes the matching host sound out of a
 * Tmy_BaseSound, and the start, stop and position calls branch on api_mode. The older player
 * counts in samples at 44100 Hz and gets the sound's sample count from Open, kept in
 * opened_samples; the newer player takes seconds directly.
 */
#include "my_standards/sndpatch/sndpatch_playsnd.h"

#include <cmath>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/sndpatch/sndpatch_playerlib.h"

namespace {

constexpr double kPlayedRate = 44100.0;
// 1/44100 of a second.
constexpr double kSecondsPerPlayedSample = 0.000022675736961451248;

// The sample `seconds` into a 44100 Hz sound, truncated toward zero and kept
// inside the LONG range (a time that is no number gives 0).
LONG played_sample_at(double seconds) {
  // Example: 1.5 seconds gives sample 66150.
  const double sample = std::trunc(seconds * kPlayedRate);
  if (std::isnan(sample)) return 0;
  // Times beyond the LONG range are clamped to its ends instead of casting an out-of-range double.
  if (sample <= static_cast<double>(MINLONGl)) return MINLONGl;
  if (sample >= static_cast<double>(MAXLONGl)) return MAXLONGl;
  return static_cast<LONG>(sample);
}

}  // namespace

Tmy_GePlaySnd* Tmy_GePlaySnd::Alloc() {
  Tmy_GePlaySnd* player = new (std::nothrow, __LINE__, __FILE__) Tmy_GePlaySnd;
  if (!player) return nullptr;
  if (sound_api_mode_of_host() == 2) {
    player->api_mode = 2;
    player->player_13016 = GePlaySnd_13016_Alloc();
  } else {
    player->api_mode = 1;
    player->player_12000 = GePlaySnd_12000::Alloc();
  }
  return player;
}

void Tmy_GePlaySnd::Free(Tmy_GePlaySnd*& player) {
  if (!player) return;
  if (player->api_mode == 1) {
    GePlaySnd_12000::Free(player->player_12000);
  } else if (player->player_13016) {
    GePlaySnd_13016_Free(player->player_13016);
  }
  delete player;
  player = nullptr;
}

Bool Tmy_GePlaySnd::Open(const Tmy_BaseSound& sound, LONG) {
  // With which 0, this picks the host sound that matches the sound wrapper's own mode.
  const Tcurr_BaseSound host_sound = get_curr_BaseSound(sound, 0);
  if (api_mode == 1) return open_older(host_sound.older);
  if (api_mode == 2) return open_newer(host_sound.newer);
  return FALSE;
}

Bool Tmy_GePlaySnd::open_older(const BaseSound_12000* sound) {
  if (!sound) return FALSE;
  // A player that Alloc failed to make gets another chance here.
  if (!player_12000) player_12000 = GePlaySnd_12000::Alloc();
  if (!player_12000) return FALSE;
  const GeSndInfo_12000 info(*sound);
  const Bool opened = player_12000->Open(info);
  // After a failed open this stays 0, so StartAt then passes 0 as the second argument of Start.
  opened_samples = opened ? info.samples : 0;
  return opened;
}

Bool Tmy_GePlaySnd::open_newer(const BaseSound_13016* sound) {
  if (!sound) return FALSE;
  if (!player_13016) player_13016 = GePlaySnd_13016_Alloc();
  if (!player_13016) return FALSE;
  return GePlaySnd_13016_Open(player_13016, sound);
}

void Tmy_GePlaySnd::StartAt(double seconds) {
  if (api_mode == 1) {
    if (player_12000) player_12000->Start(played_sample_at(seconds), opened_samples);
  } else if (api_mode == 2 && player_13016) {
    GePlaySnd_13016_StartAt(player_13016, seconds);
  }
}

void Tmy_GePlaySnd::Stop() {
  if (api_mode == 1) {
    if (player_12000) player_12000->Stop();
  } else if (api_mode == 2 && player_13016) {
    GePlaySnd_13016_Stop(player_13016);
  }
}

Bool Tmy_GePlaySnd::IsPlaying() {
  if (api_mode == 1) return player_12000 ? player_12000->IsPlaying() : FALSE;
  return api_mode == 2 && player_13016 ? GePlaySnd_13016_IsPlaying(player_13016) : FALSE;
}

double Tmy_GePlaySnd::GetPositionEstimate() {
  // The older position is a sample index; multiplied by 1/44100 it becomes seconds, so 88200 gives
  // 2.
  if (api_mode == 1) return player_12000 ? player_12000->GetPosition() * kSecondsPerPlayedSample : 0.0;
  return api_mode == 2 && player_13016 ? GePlaySnd_13016_GetPositionEstimate(player_13016) : 0.0;
}
