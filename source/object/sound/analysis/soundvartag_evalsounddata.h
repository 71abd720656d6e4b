// A sound variation tag's evaluation settings: the working copy of its
// parameters and the store indices of its eight channel slots.
#pragma once

#include "hostsdk/hs_types.h"

// The band filter's settings; band values and the filtered share are in
// thousandths of the scale.
struct SoundVarTag_EvalSoundData_FilterSettings {
  // The chunk size string resource 470310 holds, or 4096 when it holds no
  // number; kept once read.
  static LONG get_default_filter_chunksize_called_from_SoundVarTag_EvalSoundData_FilterSettings();

  Real scale = 1000.0;
  LONG chunk_size = get_default_filter_chunksize_called_from_SoundVarTag_EvalSoundData_FilterSettings();
  Real band_centre = 44.0;
  Real band_width_below = 44.0;
  Real band_width_above = 0.0;
  Real filtered_share = 500.0;
  LONG filter_on = 0;
};

class SoundVarTag_EvalSoundData {
 public:
  static constexpr LONG slot_count = 8;

  // The main-list entry of slot `slot` loses (erase) or gains (copied) one
  // holder; nothing for an empty slot or a slot number outside 0..7.
  void monochan_idnum_erase(LONG slot);
  void monochan_idnum_copied(LONG slot);

  LONG slot_index[slot_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
  LONG slot_on[slot_count] = {};
  Real slot_gain[slot_count] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
  Real master_gain = 0.5;
  SoundVarTag_EvalSoundData_FilterSettings filter;
  Real time_offset = 0.0;
  LONG spare_long = 99;
  Real sound_setting_1 = 1.0;
  Real spare_real = -1.0;
  Real level_0_value = 0.0;  // set by the variant
  Real level_1_value = 0.0;  // set by the variant
  Real sound_setting_4 = 0.0;  // set by the variant
  Real smoothing_look_back = 0.0;
  Real smoothing_look_ahead = 0.0;
  Real first_bound = 0.9;
  Real second_bound = 0.0;
};
