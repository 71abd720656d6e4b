// The summing of a sound variation tag: its switched-on channel slots, each
// weighed by its (possibly animated) gain, added up, optionally passed
// through the band filter and mixed back with the plain sum in a share, then
// stretched over the full 16-bit range times the master gain. Animated
// settings are read along the sound's own time axis: gains, the share and
// the master gain per sample, the band three times per filter chunk.
#pragma once

#include "hostsdk/hs_types.h"
#include "object/sound/analysis/grav_tween_fftfilter.h"
#include "object/sound/tag/sound_track_walk.h"

class BaseDocument;
class CTrack;
class GeListNode;
class SoundVarTag_EvalSoundData;
struct SoundVarTag_resids_B;
struct SoundVarTag_resids_C;

// The document the tracks belong to and the animation tracks of the
// summing's settings; a null track means the setting is not animated.
struct Hsumming_tracks {
  BaseDocument* doc = nullptr;
  LONG fps = 1;
  CTrack* gain[8] = {};
  CTrack* band_centre = nullptr;
  CTrack* band_below = nullptr;
  CTrack* band_above = nullptr;
  CTrack* share = nullptr;
  CTrack* master = nullptr;
};

// The tracks of the tag `node` under the IDs of its records, keyed with the
// tag's plug-in ID as their creator.
Hsumming_tracks summing_tracks_of(GeListNode* node, const SoundVarTag_resids_B& b, const SoundVarTag_resids_C& c);

class SoundVarTag_SummedSound {
 public:
  SoundVarTag_SummedSound(const SoundVarTag_EvalSoundData& settings, const Hsumming_tracks& tracks);
  ~SoundVarTag_SummedSound();
  SoundVarTag_SummedSound(const SoundVarTag_SummedSound&) = delete;
  SoundVarTag_SummedSound& operator=(const SoundVarTag_SummedSound&) = delete;

  // Switched-on slots; 0 means there is nothing to sum.
  LONG active_slots() const { return slot_count_; }
  // The length of the sum: the longest switched-on slot, in samples.
  LONG length() const { return length_; }
  // Mixes, with `filtered` also filters and shares. FALSE when the working
  // memory cannot be had.
  bool compute(bool filtered);
  // The normalised sum as 16-bit samples into out (length() of them).
  void write_samples(WORD* out) const;
  // Samples start..end-1 of it into out[0..end-start-1]: the same values,
  // for a caller that looks at the sum a piece at a time.
  void write_range(WORD* out, LONG start, LONG end) const;
  // Lets go of the working memory; write_samples then writes silence.
  void release();
  // Chunks the band filter ran in the last compute.
  LONG filter_chunks() const { return filter_chunks_; }
  // Called with the band the filter is handed for each chunk, in the
  // fractions it takes, before the chunk runs (null: no one is told): where
  // along the sound each chunk reads its band.
  using Band_follower = void (*)(void* context, LONG chunk, const Tsound_filter_settings_A& band);
  void follow_bands(Band_follower follower, void* context) {
    band_follower_ = follower;
    band_follower_context_ = context;
  }

 private:
  struct Slot {
    const WORD* samples = nullptr;
    LONG count = 0;
    float gain = 0.0F;
    CTrack* track = nullptr;
    // Where the gain track was last read: the mix visits it block by block.
    mutable Hsound_track_walk gain_walk{nullptr, nullptr, 1};
  };
  void take_active_slots();
  bool any_gain_track() const;
  // Whether the sum is kept whole between its passes: filtering needs it,
  // and animated gains would cost more to evaluate again than the memory.
  // Otherwise each pass mixes its block afresh.
  bool keeps_whole_mix(bool filtered) const;
  // The sum of samples start..end-1 (at most summing_block of them) into
  // `block`, in slot order per sample; gain tracks keyed at the same times
  // share their line fractions through `shared` (may be null).
  void mix_block(float* block, LONG start, LONG end, Hsound_line_fractions* shared = nullptr) const;
  // Adds the slot's weighed samples start..end-1 to `block`.
  void add_slot(const Slot& slot, float* block, LONG start, LONG end, Hsound_line_fractions* shared) const;
  // The sum of samples start.. : in the whole mix, or mixed into `scratch`.
  const float* mixed(float* scratch, LONG start, LONG end) const;
  void mix();
  void filter_and_share();
  // Runs the band filter over the mix into filtered_, with the extremes of
  // its output; FALSE when it could not prepare its buffers.
  bool run_filter(float& flo, float& fhi);
  // The share pass over samples start..end-1, with the share w[j - start]
  // or, without w, the constant one.
  void share_block(LONG start, LONG end, const double* w, double constant_w, double filtered_scale, float flo,
                   double frange);
  // With `master` null every sample takes constant_master.
  void write_block(WORD* out, const float* mix, LONG start, LONG end, const double* master,
                   double constant_master) const;

  const SoundVarTag_EvalSoundData& settings_;
  const Hsumming_tracks& tracks_;
  Slot slots_[8];
  LONG slot_count_ = 0;
  LONG length_ = 0;
  float* mix_ = nullptr;
  float* filtered_ = nullptr;
  bool whole_ = false;  // mix_ holds the whole sum
  float lo_ = 0.0F;
  float range_ = 0.0F;
  LONG filter_chunks_ = 0;
  Band_follower band_follower_ = nullptr;
  void* band_follower_context_ = nullptr;
  // The master gain track, read again by every pass that writes the sum out.
  mutable Hsound_track_walk master_walk_;
};
