#include "object/sound/analysis/supsweep_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>

#include "my_standards/core/susi0_alloc.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/analysis/soundvartag_evalsounddata.h"

namespace {

constexpr double seconds_per_sample = 0.000022675736961451248;  // the store's 44100 Hz
constexpr double one_over_32767 = 0.00003051850947599719;

// An array from the module's allocator that frees itself.
template <typename T>
class HostBuffer {
 public:
  explicit HostBuffer(LLONG count)
      : data_(count > 0 ? static_cast<T*>(HostOS_punkt_Ge_pfeil_Alloc(count * LLONG{sizeof(T)}, __LINE__, __FILE__,
                                                                      ALLOC_KIND_DIRECT))
                        : nullptr) {}
  ~HostBuffer() { HostOS_punkt_Ge_pfeil_Free(data_); }
  HostBuffer(const HostBuffer&) = delete;
  HostBuffer& operator=(const HostBuffer&) = delete;
  T* get() const { return data_; }

 private:
  T* data_;
};
using FloatBuffer = HostBuffer<float>;

double limited_smoothing(double seconds) {
  if (!(seconds > 0.0)) return 0.0;
  return std::min(seconds, smoothing_maximum_seconds);
}

// Sample j of the entry.
LONG sample_at(const char* samples, LONG j) {
  WORD s = 0;
  std::memcpy(&s, samples + 2 * static_cast<std::size_t>(j), sizeof s);
  return s;
}

// A sample or a sum of samples scaled to about -1..1 (per sample).
float scaled(LONG value, double per_value) { return static_cast<float>(value * one_over_32767 * per_value); }

// The least and the largest of the values seen.
struct Range {
  LONG lowest = std::numeric_limits<LONG>::max();
  LONG highest = std::numeric_limits<LONG>::min();

  void see(LONG value) {
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  void see(const Range& other) {
    lowest = std::min(lowest, other.lowest);
    highest = std::max(highest, other.highest);
  }
};

// The smoothed signal s of an entry: s_j is the mean of the four samples
// before j, for 4 <= j < count (the first four take s_4, which block 0 holds
// anyway). As s is four times less than the sum of those samples, the ranges
// are kept in whole sums, exact and cheap; the samples' own range comes with
// them.
struct SmoothedRanges {
  Range sums;     // of every s_j
  Range samples;  // of every sample
};

// The range of the sums for from <= j < to (4 <= from); samples from .. to
// - 1 join sample_range.
Range sums_between(const char* samples, LONG from, LONG to, Range& sample_range) {
  Range sums;
  // Kept in a local: as the samples are read as chars, which may alias it,
  // the loop would otherwise store it after every sample.
  Range seen = sample_range;
  LONG sum = sample_at(samples, from - 4) + sample_at(samples, from - 3) + sample_at(samples, from - 2) +
             sample_at(samples, from - 1);
  for (LONG j = from; j < to; ++j) {
    sums.see(sum);
    const LONG entering = sample_at(samples, j);
    seen.see(entering);
    sum += entering - sample_at(samples, j - 4);
  }
  sample_range = seen;
  return sums;
}

// One pass over the n samples: block k of `width` values gets the range of
// its sums (blocks the sums do not reach keep theirs untouched).
SmoothedRanges smoothed_signal(const char* samples, LONG n, LONG count, Range* blocks, LONG block_count, LONG width) {
  SmoothedRanges all;
  LONG j = 0;
  for (; j < std::min<LONG>(n, 4); ++j) all.samples.see(sample_at(samples, j));
  if (count > 4) {
    for (LONG k = 0; k < block_count && j < count; ++k) {
      const LONG to = static_cast<LONG>(std::min<LLONG>(LLONG{k + 1} * width, count));
      if (j >= to) continue;
      blocks[k] = sums_between(samples, j, to, all.samples);
      all.sums.see(blocks[k]);
      j = to;
    }
    if (j < count) all.sums.see(sums_between(samples, j, count, all.samples));
    j = std::max(j, count);
  }
  for (; j < n; ++j) all.samples.see(sample_at(samples, j));
  return all;
}

// s rescaled from its own range a..b to the samples' range.
float rescaled(float value, float a, float b, float sample_min, float sample_max) {
  if (a == b) return a;
  const float t = (value - a) / (b - a);
  return (1 - t) * sample_min + t * sample_max;
}

}  // namespace

Sound_bearbeitet_arrayA::~Sound_bearbeitet_arrayA() { HostOS_punkt_Ge_pfeil_Free(envelope); }

bool Sound_bearbeitet_arrayA::reserve_envelope(LONG entries) {
  if (envelope && envelope_length == entries) return true;
  busy = 1;
  HostOS_punkt_Ge_pfeil_Free(envelope);
  envelope = nullptr;
  envelope_length = 0;
  if (entries > 0) {
    envelope = static_cast<float*>(HostOS_punkt_Ge_pfeil_Alloc(LLONG{entries} * LLONG{sizeof(float)}, __LINE__,
                                                               __FILE__, ALLOC_KIND_DIRECT));
    if (envelope) envelope_length = entries;
  }
  busy = 0;
  return entries == 0 || envelope;
}

LONG Sound_bearbeitet_arrayA::sbar_check_need_recompute(const Tmy_new_single_sound_info& entry,
                                                        const SoundVarTag_EvalSoundData& settings,
                                                        LONG* reason) const {
  LONG why = recompute_not_needed;
  if (!(entry.checksum == checksum)) {
    why = recompute_sound_changed;
  } else if (recorded_offset != settings.time_offset) {
    why = recompute_offset_changed;
  } else if (!envelope) {
    why = recompute_no_envelope;
  } else if (recorded_look_back != limited_smoothing(settings.smoothing_look_back)) {
    why = recompute_look_back_changed;
  } else if (recorded_look_ahead != limited_smoothing(settings.smoothing_look_ahead)) {
    why = recompute_look_ahead_changed;
  } else if (busy) {
    why = recompute_busy;
  }
  if (reason) *reason = why;
  return why != recompute_not_needed ? 1 : 0;
}

LONG Sound_bearbeitet_arrayA::sbar_compute_B(const Tmy_new_single_sound_info& entry,
                                             const SoundVarTag_EvalSoundData& settings, LONG, LONG) {
  level_0 = settings.level_0_value;
  level_1 = settings.level_1_value;
  if (!sbar_check_need_recompute(entry, settings, nullptr)) return 0;
  recorded_offset = settings.time_offset;
  recorded_look_back = limited_smoothing(settings.smoothing_look_back);
  recorded_look_ahead = limited_smoothing(settings.smoothing_look_ahead);
  if (!entry.sound) return 0;
  const LONG n = entry.sound->byte_count / 2;
  const LONG count = std::max<LONG>(n - 4, 0);  // the samples that enter blocks
  const double new_duration = seconds_per_sample * n;
  const auto entries = static_cast<LONG>(new_duration * 100.0);
  const auto width = static_cast<LONG>(1.0 / (100.0 * seconds_per_sample));
  HostBuffer<Range> blocks(entries);
  if (entries > 0 && !blocks.get()) return 0;
  std::uninitialized_fill_n(blocks.get(), entries, Range{});
  const SmoothedRanges ranges = smoothed_signal(entry.sound->samples, n, count, blocks.get(), entries, width);
  if (!reserve_envelope(entries)) return 0;
  checksum = entry.checksum;
  sample_min = n > 0 ? scaled(ranges.samples.lowest, 1.0) : 2.0F;
  sample_max = n > 0 ? scaled(ranges.samples.highest, 1.0) : -2.0F;
  duration = new_duration;
  envelope_length_copy = entries;
  step = width * seconds_per_sample;
  envelope_min = 2.0F;
  envelope_max = -2.0F;
  const float a = scaled(ranges.sums.lowest, 0.25);
  const float b = scaled(ranges.sums.highest, 0.25);
  // Every entry takes the largest magnitude of its block; a block cut short
  // by the end of the sound takes the largest it has, and an entry past the
  // last sample repeats the one before it.
  float previous = 0.0F;
  for (LONG k = 0; k < entries; ++k) {
    float largest = previous;
    if (LLONG{k} * width < count) {
      const Range& block = blocks.get()[k];
      largest = std::max(std::fabs(rescaled(scaled(block.lowest, 0.25), a, b, sample_min, sample_max)),
                         std::fabs(rescaled(scaled(block.highest, 0.25), a, b, sample_min, sample_max)));
    }
    envelope[k] = largest;
    previous = largest;
    envelope_min = std::min(envelope_min, largest);
    envelope_max = std::max(envelope_max, largest);
  }
  return 1;
}

LONG Sound_bearbeitet_arrayA::sbar_compute_B_step2(const SoundVarTag_EvalSoundData& settings, LONG) {
  const auto look_back = static_cast<LONG>(limited_smoothing(settings.smoothing_look_back) * 50);
  const auto look_ahead = static_cast<LONG>(limited_smoothing(settings.smoothing_look_ahead) * 50);
  if (look_back == 0 && look_ahead == 0) return 1;
  const LONG smoothed = envelope_length - 2;
  if (smoothed <= 0 || !envelope) return 0;
  // Triangular weights over the offsets -look_back .. look_ahead.
  const LONG first = look_back > 0 ? -look_back : -1;
  const LONG last = look_ahead > 0 ? look_ahead : 1;
  FloatBuffer weights(LLONG{last} - first + 1);
  FloatBuffer out(smoothed);
  if (!weights.get() || !out.get()) return 0;
  float* w = weights.get() - first;  // w[k] for k = first .. last
  float up = 0.0F;
  for (LONG k = first; k < 0; ++k) {
    up += look_back > 0 ? 1.0F / static_cast<float>(look_back + 1) : 0.0F;
    w[k] = up;
  }
  w[0] = 1.0F;
  float down = 1.0F;
  for (LONG k = 1; k <= last; ++k) {
    down -= look_ahead > 0 ? 1.0F / static_cast<float>(look_ahead + 1) : 1.0F;
    w[k] = down;
  }
  double total = 0.0;
  for (LONG k = first; k <= last; ++k) total += w[k];
  float lo = 3.4e38F;
  float hi = -3.4e38F;
  for (LONG i = 0; i < smoothed; ++i) {
    double sum = 0.0;
    for (LONG k = first; k <= last; ++k) {
      const LLONG j = LLONG{i} + k;
      if (j >= 0 && j < smoothed) sum += static_cast<double>(envelope[j]) * w[k];
    }
    out.get()[i] = static_cast<float>(sum / total);
    lo = std::min(lo, out.get()[i]);
    hi = std::max(hi, out.get()[i]);
  }
  for (LONG i = 0; i < smoothed; ++i) {
    if (hi == lo) {
      envelope[i] = (envelope_min + envelope_max) * 0.5F;
      continue;
    }
    const float t = (out.get()[i] - lo) / (hi - lo);
    envelope[i] = (1 - t) * envelope_min + t * envelope_max;
  }
  return 0;
}

double Sound_bearbeitet_arrayA::sbar_evaluate(double u, double, int& valid, LONG) const {
  valid = 0;
  // A time that is no number lies nowhere in the sound.
  if (!envelope || envelope_length <= 0 || std::isnan(u)) return 0.0;
  if (u < 0.0) return -100.0;
  if (u >= duration) return 100.0;
  // The last part of a sound that is no whole number of blocks reads the
  // last entry.
  const auto i = std::min(static_cast<LLONG>(u / step), LLONG{envelope_length} - 1);
  const double f = envelope[i];
  valid = 1;
  return std::max((1.0 - f) * level_0 + f * level_1, 0.0);
}

LONG Sound_bearbeitet_arrayA_compute_struct::sbar_compute_B(const Tmy_new_single_sound_info& entry,
                                                            const SoundVarTag_EvalSoundData& settings, LONG) {
  const LONG computed = record.sbar_compute_B(entry, settings, 0, 0);
  if (computed == 1) record.sbar_compute_B_step2(settings, 1);
  return computed;
}

namespace {

void free_analysis_record(Sound_bearbeitet_arrayA_compute_struct* analysis) { delete analysis; }

}  // namespace

double sound_value_of_play_list_entry(LONG index, const SoundVarTag_EvalSoundData& settings, double u, int& valid,
                                      LONG* status) {
  valid = 0;
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  Tmy_new_single_sound_liste* first = first_block_made(*Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference());
  Tmy_new_single_sound_info* entry = first ? first->entry_at(index) : nullptr;
  LONG how = sound_request_no_entry;
  double value = 0.0;
  if (entry && !entry->analysis) {
    entry->analysis = new (std::nothrow, __LINE__, __FILE__) Sound_bearbeitet_arrayA_compute_struct;
    entry->free_analysis = &free_analysis_record;
    how = sound_request_new_record;
  } else if (entry) {
    how = sound_request_existing_record;
  }
  if (entry && entry->analysis) {
    entry->analysis->sbar_compute_B(*entry, settings, 0);
    value = entry->analysis->sbar_evaluate(u, 0.0, valid, 0);
  }
  if (status) *status = how;
  return value;
}

bool play_list_entry_analysed(LONG index) {
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  Tmy_new_single_sound_liste* first = *Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference();
  const Tmy_new_single_sound_info* entry = first ? first->entry_at(index) : nullptr;
  if (!entry) return false;
  if (!entry->sound || entry->sound->byte_count < 2) return true;
  return entry->analysis && entry->analysis->record.envelope;
}

double bound_sound_value(double raw, double first_bound, double second_bound) {
  const double lo = std::min(first_bound, second_bound);
  const double hi = std::max(first_bound, second_bound);
  if (raw <= lo) return 0.0;
  if (raw < hi) return (raw - lo) / (hi - lo);
  return 1.0;
}
