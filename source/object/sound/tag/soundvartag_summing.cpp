#include "object/sound/tag/soundvartag_summing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_track.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/scene/susi0_params.h"
#include "object/sound/analysis/grav_tween_fftfilter.h"
#include "object/sound/analysis/sound_lanes.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/analysis/soundvartag_evalsounddata.h"
#include "object/sound/tag/soundvartag_resids.h"

namespace {

constexpr LONG summing_real_type = 19;
constexpr double summing_half_sample_seconds = 0.000011337868480725624;  // 1 / 88200
constexpr double summing_third = 0.3333333333333333;
constexpr double summing_headroom = 0.99999;
constexpr double summing_full_scale = 32767.0;
constexpr LONG summing_block = 4096;  // samples mixed from every slot in turn
static_assert(Hsound_line_fractions::capacity >= summing_block, "a block's line fractions are shared whole");

// A negative gain (or none that is a number) silences its slot, a gain above
// 1 counts as 1.
float summing_weight(float gain) { return gain >= 0.0F ? std::min(gain, 1.0F) : 0.0F; }

// The same for gains in lanes, from the track's values narrowed to floats.
sound_lanes::Floats summing_weights(const sound_lanes::Doubles& value) {
  using namespace sound_lanes;
  const Floats gain = narrowed(value);
  Floats weight = gain;
  where(Floats(1.0F) < gain, weight) = 1.0F;
  where(!(gain >= 0.0F), weight) = 0.0F;
  return weight;
}

// The master gain's factor: beyond 0..1 the samples would leave the 16-bit
// range.
double summing_master(double m) { return std::isnan(m) ? 0.0 : std::clamp(m, 0.0, 1.0); }

float* summing_floats(LONG count) {
  const LLONG bytes = static_cast<LLONG>(std::max<LONG>(count, 1)) * static_cast<LLONG>(sizeof(float));
  return static_cast<float*>(HostOS_punkt_Ge_pfeil_Alloc(bytes, __LINE__, __FILE__, ALLOC_KIND_DIRECT));
}

CTrack* summing_track(GeListNode* node, LONG id, LONG creator) {
  return get_CTrack(node, id, summing_real_type, creator, nullptr);
}

// A band value averaged over a chunk's start, middle and end, in fractions.
// Chunks follow each other a quarter of the transform length apart, so that
// is the stretch of the sound's time each one stands for.
double summing_band_value(CTrack* track, const Hsumming_tracks& t, LONG chunk, LONG quarter, double setting,
                          double scale) {
  const double start = static_cast<double>(chunk) * quarter * sound_seconds_per_sample;
  const double middle = start + quarter * summing_half_sample_seconds;
  const double end = static_cast<double>(chunk + 1) * quarter * sound_seconds_per_sample;
  const double sum = eval_CTrack(track, BaseTime(start), t.doc, t.fps, setting) +
                     eval_CTrack(track, BaseTime(middle), t.doc, t.fps, setting) +
                     eval_CTrack(track, BaseTime(end), t.doc, t.fps, setting);
  return sum / scale * summing_third;
}

}  // namespace

Hsumming_tracks summing_tracks_of(GeListNode* node, const SoundVarTag_resids_B& b, const SoundVarTag_resids_C& c) {
  Hsumming_tracks t;
  t.doc = node ? node->GetDocument() : nullptr;
  t.fps = t.doc ? t.doc->GetFps() : 1;
  const LONG creator = b.plugin_id();
  for (LONG k = 0; k < 8; ++k) t.gain[k] = summing_track(node, b.channel_gain(k), creator);
  t.band_centre = summing_track(node, c.band_centre(), creator);
  t.band_below = summing_track(node, c.band_below(), creator);
  t.band_above = summing_track(node, c.band_above(), creator);
  t.share = summing_track(node, c.filtered_share(), creator);
  t.master = summing_track(node, b.master_gain(), creator);
  return t;
}

SoundVarTag_SummedSound::SoundVarTag_SummedSound(const SoundVarTag_EvalSoundData& settings,
                                                 const Hsumming_tracks& tracks)
    : settings_(settings), tracks_(tracks), master_walk_(tracks.master, tracks.doc, tracks.fps) {
  take_active_slots();
}

SoundVarTag_SummedSound::~SoundVarTag_SummedSound() { release(); }

void SoundVarTag_SummedSound::release() {
  HostOS_punkt_Ge_pfeil_Free(mix_);
  HostOS_punkt_Ge_pfeil_Free(filtered_);
  mix_ = nullptr;
  filtered_ = nullptr;
  whole_ = false;
  range_ = 0.0F;
}

void SoundVarTag_SummedSound::take_active_slots() {
  for (LONG k = 0; k < SoundVarTag_EvalSoundData::slot_count; ++k) {
    if (!settings_.slot_on[k]) continue;
    Slot& slot = slots_[slot_count_++];
    Tmy_new_single_sound_liste* main_list = Tmy_new_single_sound_liste_first_record;
    const Tmy_new_single_sound_info* entry = main_list ? main_list->entry_at(settings_.slot_index[k]) : nullptr;
    if (entry && entry->sound && entry->sound->samples) {
      slot.samples = reinterpret_cast<const WORD*>(entry->sound->samples);
      slot.count = std::max<LONG>(entry->sound->byte_count / 2, 0);
    }
    slot.gain = static_cast<float>(settings_.slot_gain[k]);
    slot.track = tracks_.gain[k];
    slot.gain_walk = Hsound_track_walk(slot.track, tracks_.doc, tracks_.fps);
    length_ = std::max(length_, slot.count);
  }
}

bool SoundVarTag_SummedSound::any_gain_track() const {
  for (LONG c = 0; c < slot_count_; ++c) {
    if (slots_[c].track) return true;
  }
  return false;
}

bool SoundVarTag_SummedSound::keeps_whole_mix(bool filtered) const { return filtered || any_gain_track(); }

bool SoundVarTag_SummedSound::compute(bool filtered) {
  filter_chunks_ = 0;
  release();
  if (keeps_whole_mix(filtered)) {
    mix_ = summing_floats(length_);
    if (!mix_) return false;
    whole_ = true;
  }
  mix();
  if (filtered) filter_and_share();
  return true;
}

void SoundVarTag_SummedSound::add_slot(const Slot& slot, float* block, LONG start, LONG end,
                                       Hsound_line_fractions* shared) const {
  using namespace sound_lanes;
  if (end <= start) return;
  const WORD* samples = slot.samples + start;
  // The track's values for the block first; one value for all of it weighs
  // the block as a constant gain does.
  float gain = slot.gain;
  double values[summing_block];
  double constant = 0.0;
  if (slot.track) {
    if (!slot.gain_walk.values(start, end, values, constant, shared)) {
      in_lanes(end - start, [&](long i, int count) {
        store(load(block + i, count) + load_words(samples + i, count) * summing_weights(load(values + i, count)),
              block + i, count);
      });
      return;
    }
    gain = static_cast<float>(constant);
  }
  const Floats weight(summing_weight(gain));
  in_lanes(end - start, [&](long i, int count) {
    store(load(block + i, count) + load_words(samples + i, count) * weight, block + i, count);
  });
}

void SoundVarTag_SummedSound::mix_block(float* block, LONG start, LONG end, Hsound_line_fractions* shared) const {
  // Every sample takes its contributions in slot order, starting from 0.
  std::fill(block, block + (end - start), 0.0F);
  for (LONG c = 0; c < slot_count_; ++c) add_slot(slots_[c], block, start, std::min(end, slots_[c].count), shared);
}

const float* SoundVarTag_SummedSound::mixed(float* scratch, LONG start, LONG end) const {
  if (whole_) return mix_ + start;
  mix_block(scratch, start, end);
  return scratch;
}

void SoundVarTag_SummedSound::mix() {
  // A block stays in the cache while every slot adds to it.
  sound_lanes::Extremes extremes(10.0F, -10.0F);
  float scratch[summing_block];
  // Without this memory each gain track divides for itself.
  Hsound_line_fractions* shared =
      any_gain_track() ? new (std::nothrow, __LINE__, __FILE__) Hsound_line_fractions : nullptr;
  for (LONG start = 0; start < length_; start += summing_block) {
    const LONG end = std::min(start + summing_block, length_);
    float* block = whole_ ? mix_ + start : scratch;
    mix_block(block, start, end, shared);
    sound_lanes::in_lanes(end - start, [&](long i, int count) { extremes.take(sound_lanes::load(block + i, count)); });
  }
  delete shared;
  lo_ = extremes.low();
  range_ = extremes.high() - lo_;
}

bool SoundVarTag_SummedSound::run_filter(float& flo, float& fhi) {
  const SoundVarTag_EvalSoundData_FilterSettings& f = settings_.filter;
  if (!filtered_) filtered_ = summing_floats(length_);
  T_fft_handler_A filter;
  if (!filtered_ || !filter.tffth_init_clipsize(f.chunk_size, 1)) return false;
  filter.tffth_init_inputdata(length_, mix_, filtered_);
  if (!filter.tffth_init_compute(0, T_fft_handler_A::combine_crossfade, 0)) return false;
  filter.window_switch = 1;
  Tsound_filter_settings_A band;
  band.centre = static_cast<float>(f.band_centre / f.scale);
  band.lower_width = static_cast<float>(f.band_width_below / f.scale);
  band.upper_width = static_cast<float>(f.band_width_above / f.scale);
  filter.tffth_put_filter_Tsound_filter_settings_A(band);
  const Hsumming_tracks& t = tracks_;
  const bool animated = t.band_centre || t.band_below || t.band_above;
  const LONG quarter = filter.quarter();
  for (LONG chunk = 0; filter.tffth_avail(); ++chunk) {
    if (animated) {
      band.centre = summing_band_value(t.band_centre, t, chunk, quarter, f.band_centre, f.scale);
      band.lower_width = summing_band_value(t.band_below, t, chunk, quarter, f.band_width_below, f.scale);
      band.upper_width = summing_band_value(t.band_above, t, chunk, quarter, f.band_width_above, f.scale);
      filter.tffth_put_filter_Tsound_filter_settings_A(band);
    }
    if (band_follower_) band_follower_(band_follower_context_, chunk, filter.band);
    if (!filter.tffth_compute_chunk()) break;
    ++filter_chunks_;
  }
  filter.tffth_get_min_max(flo, fhi);
  return true;
}

void SoundVarTag_SummedSound::filter_and_share() {
  float flo = 32767.0F;
  float fhi = -32767.0F;
  // A constant sum gives nothing to filter, and a filter without buffers
  // nothing to mix in: the filtered term is then 0.
  bool have_filtered = false;
  if (range_ != 0.0F) have_filtered = run_filter(flo, fhi);
  const double frange = static_cast<double>(fhi) - flo;
  const double scale = settings_.filter.scale;
  const double share_setting = settings_.filter.filtered_share;
  // The filtered signal is stretched over the sum's range; without it the
  // term is 0.
  const bool with_filtered = have_filtered && frange != 0.0;
  const double filtered_scale = with_filtered ? range_ * summing_headroom : 0.0;
  sound_lanes::Extremes extremes(32767.0F, -32767.0F);
  Hsound_track_walk share_walk(tracks_.share, tracks_.doc, tracks_.fps);
  double shares[summing_block];
  for (LONG start = 0; start < length_; start += summing_block) {
    const LONG end = std::min(start + summing_block, length_);
    // A share that stays one number over the block is divided once; a value
    // that is no number counts as the setting.
    const double* w = nullptr;
    double share = share_setting;
    if (tracks_.share) {
      if (share_walk.values(start, end, shares, share)) {
        share = finite_or(share, share_setting);
      } else {
        for (LONG j = 0; j < end - start; ++j) shares[j] = finite_or(shares[j], share_setting) / scale;
        w = shares;
      }
    }
    share_block(start, end, w, share / scale, filtered_scale, flo,
                with_filtered ? frange : 0.0);
    sound_lanes::in_lanes(end - start,
                          [&](long i, int count) { extremes.take(sound_lanes::load(mix_ + start + i, count)); });
  }
  lo_ = extremes.low();
  range_ = extremes.high() - lo_;
}

void SoundVarTag_SummedSound::share_block(LONG start, LONG end, const double* w, double constant_w,
                                          double filtered_scale, float flo, double frange) {
  using namespace sound_lanes;
  float* mix = mix_ + start;
  const float* filtered = filtered_ ? filtered_ + start : nullptr;
  in_lanes(end - start, [&](long i, int count) {
    const Doubles share = w ? load(w + i, count) : Doubles(constant_w);
    Doubles term(0.0);
    if (filtered && frange != 0.0) {
      const Doubles x = widened(load(filtered + i, count) - Floats(flo)) / frange * 2.0 - 1.0;
      term = share * (filtered_scale * x);
    }
    store(narrowed(term + widened(load(mix + i, count)) * (1.0 - share)), mix + i, count);
  });
}

void SoundVarTag_SummedSound::write_block(WORD* out, const float* mix, LONG start, LONG end, const double* master,
                                          double constant_master) const {
  const double lo = lo_;
  const double range = range_;
  const LONG n = end - start;
  // One plain loop per kind of master gain, which the compiler runs in
  // vector lanes: each sample still takes exactly its own operations.
  const auto write = [&](auto master_at) {
    for (LONG j = 0; j < n; ++j) {
      const double value = ((static_cast<double>(mix[j]) - lo) / range * 2.0 - 1.0) * summing_headroom * master_at(j);
      // Truncated to a whole sample inside the 16-bit range; what is no
      // number is silence.
      double v = summing_full_scale * value;
      v = std::fabs(v) <= std::numeric_limits<double>::max() ? v : 0.0;
      v = v > summing_full_scale ? summing_full_scale : v;
      v = v < -summing_full_scale ? -summing_full_scale : v;
      out[j] = static_cast<WORD>(static_cast<int>(v));
    }
  };
  if (master) {
    write([master](LONG j) { return master[j]; });
  } else {
    write([constant_master](LONG) { return constant_master; });
  }
}

void SoundVarTag_SummedSound::write_samples(WORD* out) const { write_range(out, 0, length_); }

void SoundVarTag_SummedSound::write_range(WORD* out, LONG start, LONG end) const {
  // A constant sum, zero or not, has no shape to stretch: silence.
  if (range_ == 0.0F) {
    std::fill(out, out + (end - start), WORD{0});
    return;
  }
  float scratch[summing_block];
  double masters[summing_block];
  for (LONG from = start; from < end; from += summing_block) {
    const LONG to = std::min(from + summing_block, end);
    // The track's value, a value that is no number counting as 0, or
    // without a track the setting.
    const double* master = nullptr;
    double m = settings_.master_gain;
    if (tracks_.master) {
      if (master_walk_.values(from, to, masters, m)) {
        m = finite_or(m, 0.0);
      } else {
        for (LONG j = 0; j < to - from; ++j) masters[j] = summing_master(finite_or(masters[j], 0.0));
        master = masters;
      }
    }
    write_block(out + (from - start), mixed(scratch, from, to), from, to, master, summing_master(m));
  }
}
