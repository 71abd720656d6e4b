// The container IDs under which a sound variation tag finds its parameters.
// Each variant hands the tag core its three records before the core's Init;
// the core reads, writes and compares parameters only through them.
#pragma once

#include "hostsdk/hs_types.h"

// The tag's own settings: links, switches, buttons, bounds and smoothing.
struct SoundVarTag_resids_A {
  static constexpr LONG count = 12;
  LONG id[count] = {};

  LONG copy_sounds_link() const { return id[0]; }
  LONG scrub() const { return id[1]; }
  LONG time_offset() const { return id[2]; }
  LONG load_button() const { return id[3]; }
  LONG clear_all_button() const { return id[4]; }
  LONG play_a_button() const { return id[5]; }
  LONG play_b_button() const { return id[6]; }
  LONG copy_filter_link() const { return id[7]; }
  LONG first_bound() const { return id[8]; }
  LONG second_bound() const { return id[9]; }
  LONG smooth_back() const { return id[10]; }
  LONG smooth_ahead() const { return id[11]; }
};

// The container IDs of a tag's slot and output parameters: [3k] on, [3k+1]
// load button, [3k+2] text, [24+k] gain of slot k, then master gain, save
// button, plug-in ID, the result and waveform bitmap buttons and one entry
// the variant uses.
struct SoundVarTag_resids_B {
  static constexpr LONG count = 38;
  LONG id[count] = {};

  LONG channel_on(LONG slot) const { return id[3 * slot]; }
  LONG channel_load_button(LONG slot) const { return id[3 * slot + 1]; }
  LONG channel_text(LONG slot) const { return id[3 * slot + 2]; }
  LONG channel_gain(LONG slot) const { return id[24 + slot]; }
  LONG master_gain() const { return id[32]; }
  LONG save_wav_button() const { return id[33]; }
  LONG plugin_id() const { return id[34]; }
  LONG result_bitmap() const { return id[35]; }
  LONG wave_bitmap() const { return id[36]; }
};

// The band filter's settings: centre, width below and above, filtered share,
// one entry that only re-reads the settings, and the filter switch.
struct SoundVarTag_resids_C {
  static constexpr LONG count = 6;
  LONG id[count] = {};

  LONG band_centre() const { return id[0]; }
  LONG band_below() const { return id[1]; }
  LONG band_above() const { return id[2]; }
  LONG filtered_share() const { return id[3]; }
  LONG filter_on() const { return id[5]; }
};
