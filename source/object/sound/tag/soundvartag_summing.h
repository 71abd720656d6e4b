// The summing of a sound variation tag: its switched-on channel slots, each
// weighed by its (possibly animated) gain, added up, optionally passed
// through the band filter and mixed back with the plain sum in a share, then
// stretched over the full 16-bit range times the master gain. Animated
// settings are read along the sound's own time axis: gains, the share and
// the master gain per sample, the band three times per filter chunk.
#pragma once

#include "hostsdk/hs_types.h"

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

// The lowest and highest value seen, from the given start values.
struct Hsumming_extremes {
  Hsumming_extremes(float low_start, float high_start) : lo(low_start), hi(high_start) {}
  void take(float v) {
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  float lo;
  float hi;
};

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
  // Chunks the band filter ran in the last compute.
  LONG filter_chunks() const { return filter_chunks_; }

 private:
  struct Slot {
    const WORD* samples = nullptr;
    LONG count = 0;
    float gain = 0.0F;
    CTrack* track = nullptr;
  };
  void take_active_slots();
  void mix();
  // Adds the slot's weighed samples from..to-1 to the mix.
  void mix_block(const Slot& slot, LONG from, LONG to);
  void filter_and_share();
  // Runs the band filter over the mix into filtered_, with the extremes of
  // its output; FALSE when it could not prepare its buffers.
  bool run_filter(float& flo, float& fhi);
  void keep_extremes(const Hsumming_extremes& extremes);
  double master_gain_at(LONG j) const;

  const SoundVarTag_EvalSoundData& settings_;
  const Hsumming_tracks& tracks_;
  Slot slots_[8];
  LONG slot_count_ = 0;
  LONG length_ = 0;
  float* mix_ = nullptr;
  float* filtered_ = nullptr;
  float lo_ = 0.0F;
  float range_ = 0.0F;
  LONG filter_chunks_ = 0;
};
