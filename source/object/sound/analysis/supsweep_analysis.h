// The analysis of an evaluated sound: an envelope of 100 values per second
// built from the store entry's 16-bit samples, optionally smoothed, from
// which a value request reads the sound value at a time.
#pragma once

#include "hostsdk/hs_types.h"
#include "object/sound/store/sndpatch2_checksum.h"

class SoundVarTag_EvalSoundData;
class Tmy_new_single_sound_info;

// The longest smoothing to either side, in seconds; settings beyond it (and
// below 0) are limited to 0..10 s.
inline constexpr Real smoothing_maximum_seconds = 10.0;

// Reasons sbar_check_need_recompute gives.
enum : LONG {
  recompute_not_needed = 0,
  recompute_sound_changed = 1,
  recompute_offset_changed = 2,
  recompute_no_envelope = 3,
  recompute_look_back_changed = 4,
  recompute_look_ahead_changed = 5,
  recompute_busy = 66,
};

class Sound_bearbeitet_arrayA {
 public:
  Sound_bearbeitet_arrayA() = default;
  ~Sound_bearbeitet_arrayA();
  Sound_bearbeitet_arrayA(const Sound_bearbeitet_arrayA&) = delete;
  Sound_bearbeitet_arrayA& operator=(const Sound_bearbeitet_arrayA&) = delete;

  // Builds the envelope from the entry's samples (kind 0) when the entry's
  // checksum or a setting that shapes it changed: 1 when built; 0 when
  // nothing changed, the entry holds no samples or memory fails. The level
  // values are taken over on every call. The long has no effect.
  LONG sbar_compute_B(const Tmy_new_single_sound_info& entry, const SoundVarTag_EvalSoundData& settings, LONG,
                      LONG kind);
  // Smooths the envelope with the settings' look-back and look-ahead widths:
  // 1 when both are 0 (envelope untouched), else 0.
  LONG sbar_compute_B_step2(const SoundVarTag_EvalSoundData& settings, LONG kind);
  // 1 when a computation is needed, with its reason; else 0.
  LONG sbar_check_need_recompute(const Tmy_new_single_sound_info& entry, const SoundVarTag_EvalSoundData& settings,
                                 LONG* reason) const;
  // The raw value u seconds after the sound's start: -100 before it, +100
  // at or after its end, 0 without an envelope, all with valid 0; inside, the
  // envelope mixed between the level values (never below 0), valid 1.
  double sbar_evaluate(double u, double, int& valid, LONG) const;

  float sample_min = 2.0F;
  float sample_max = -2.0F;
  Tchecksum16_type checksum;
  LONG envelope_length_copy = 0;
  float envelope_min = 2.0F;
  float envelope_max = -2.0F;
  double duration = 0.0;
  double step = 0.0;
  double recorded_offset = 0.0;
  double level_0 = 0.0;
  double level_1 = 1.0;
  double recorded_look_back = 0.0;
  double recorded_look_ahead = 0.0;
  float* envelope = nullptr;
  LONG envelope_length = 0;
  LONG busy = 0;

 private:
  bool reserve_envelope(LONG entries);
};

// The analysis of one play/scrub/evaluate entry, kept with the entry.
struct Sound_bearbeitet_arrayA_compute_struct {
  static constexpr LONG holder_marker = 1318;
  // Computes, then smooths when the computation ran; answers the first.
  LONG sbar_compute_B(const Tmy_new_single_sound_info& entry, const SoundVarTag_EvalSoundData& settings, LONG);
  double sbar_evaluate(double u, double, int& valid, LONG) const { return record.sbar_evaluate(u, 0.0, valid, 0); }

  LONG marker = holder_marker;
  Sound_bearbeitet_arrayA record;
};

// Handle statuses after a value request.
enum : LONG { sound_request_new_record = 0, sound_request_existing_record = 10, sound_request_no_entry = 20 };

// The raw value of play/scrub/evaluate entry `index` u seconds after its
// start, under the store's lock: the entry's analysis is made on the first
// request and computed anew when the entry's samples or the settings that
// shape it changed. No entry, or one without samples: 0.0, valid 0. status
// (may be null) tells which way it went.
double sound_value_of_play_list_entry(LONG index, const SoundVarTag_EvalSoundData& settings, double u, int& valid,
                                      LONG* status);

// Whether play/scrub/evaluate entry `index` has what its values are read
// from: an envelope, or no samples to make one of. False for an entry whose
// analysis could not be made or computed for want of memory, and for no entry.
bool play_list_entry_analysed(LONG index);

// A raw sound value mapped into 0..1 between the two bounds (in either
// order): 0 up to the lower, 1 from the upper on, linear between.
double bound_sound_value(double raw, double first_bound, double second_bound);
