#include "object/sound/tag/soundvartag_summing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_track.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_doctime.h"
#include "object/sound/analysis/grav_tween_fftfilter.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/tag/soundvartag_evalsounddata.h"
#include "object/sound/tag/soundvartag_resids.h"

namespace {

constexpr LONG summing_real_type = 19;
constexpr double summing_sample_seconds = 0.000022675736961451248;  // 1 / 44100
constexpr double summing_half_sample_seconds = 0.000011337868480725624;  // 1 / 88200
constexpr double summing_third = 0.3333333333333333;
constexpr double summing_headroom = 0.99999;
constexpr double summing_full_scale = 32767.0;
constexpr LONG summing_block = 4096;  // samples mixed from every slot in turn

double summing_seconds(LLONG j) { return static_cast<double>(j) * summing_sample_seconds; }

float summing_sample(const WORD* samples, LONG j) {
  WORD s = 0;
  std::memcpy(&s, samples + j, sizeof s);
  return static_cast<float>(s);
}

// A negative gain (or none that is a number) silences its slot, a gain above
// 1 counts as 1.
float summing_weight(float gain) { return gain >= 0.0F ? std::min(gain, 1.0F) : 0.0F; }

// Truncated to a whole sample inside the 16-bit range; what is no number is
// silence.
WORD summing_word(double value) {
  const double v = std::trunc(summing_full_scale * value);
  return std::isfinite(v) ? static_cast<WORD>(std::clamp(v, -summing_full_scale, summing_full_scale)) : WORD{0};
}

float* summing_floats(LONG count) {
  const LLONG bytes = static_cast<LLONG>(std::max<LONG>(count, 1)) * static_cast<LLONG>(sizeof(float));
  return static_cast<float*>(HostOS_punkt_Ge_pfeil_Alloc(bytes, __LINE__, __FILE__, ALLOC_KIND_DIRECT));
}

CTrack* summing_track(GeListNode* node, LONG id, LONG creator) {
  return get_CTrack(node, id, summing_real_type, creator, nullptr);
}

// A band value averaged over a chunk's start, middle and end, in fractions.
double summing_band_value(CTrack* track, const Hsumming_tracks& t, LONG chunk, LONG len, double setting,
                          double scale) {
  const double start = static_cast<double>(chunk) * len * summing_sample_seconds;
  const double middle = start + len * summing_half_sample_seconds;
  const double end = static_cast<double>(chunk + 1) * len * summing_sample_seconds;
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
    : settings_(settings), tracks_(tracks) {
  take_active_slots();
}

SoundVarTag_SummedSound::~SoundVarTag_SummedSound() {
  HostOS_punkt_Ge_pfeil_Free(mix_);
  HostOS_punkt_Ge_pfeil_Free(filtered_);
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
    length_ = std::max(length_, slot.count);
  }
}

bool SoundVarTag_SummedSound::compute(bool filtered) {
  filter_chunks_ = 0;
  HostOS_punkt_Ge_pfeil_Free(mix_);
  mix_ = summing_floats(length_);
  if (!mix_) return false;
  mix();
  if (filtered) filter_and_share();
  return true;
}

void SoundVarTag_SummedSound::mix() {
  // The block stays in the cache while every slot adds to it, each sample
  // still taking its contributions in slot order. The host's memory comes
  // zero-filled.
  Hsumming_extremes extremes(10.0F, -10.0F);
  for (LONG start = 0; start < length_; start += summing_block) {
    const LONG end = std::min(start + summing_block, length_);
    for (LONG c = 0; c < slot_count_; ++c) mix_block(slots_[c], start, std::min(end, slots_[c].count));
    for (LONG j = start; j < end; ++j) extremes.take(mix_[j]);
  }
  keep_extremes(extremes);
}

void SoundVarTag_SummedSound::mix_block(const Slot& slot, LONG from, LONG to) {
  if (!slot.track) {
    const float weight = summing_weight(slot.gain);
    for (LONG j = from; j < to; ++j) mix_[j] += summing_sample(slot.samples, j) * weight;
    return;
  }
  // The block's weights come from the host first; the samples are then
  // weighed in one plain loop, apart from the calls.
  float weights[summing_block];
  const CTrack& track = *slot.track;
  for (LONG j = from; j < to; ++j) {
    const auto gain = static_cast<float>(track.GetValue(tracks_.doc, BaseTime(summing_seconds(j)), tracks_.fps));
    weights[j - from] = summing_weight(gain);
  }
  for (LONG j = from; j < to; ++j) mix_[j] += summing_sample(slot.samples, j) * weights[j - from];
}

void SoundVarTag_SummedSound::keep_extremes(const Hsumming_extremes& extremes) {
  lo_ = extremes.lo;
  range_ = extremes.hi - extremes.lo;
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
  for (LONG chunk = 0; filter.tffth_avail(); ++chunk) {
    if (animated) {
      band.centre = summing_band_value(t.band_centre, t, chunk, filter.len, f.band_centre, f.scale);
      band.lower_width = summing_band_value(t.band_below, t, chunk, filter.len, f.band_width_below, f.scale);
      band.upper_width = summing_band_value(t.band_above, t, chunk, filter.len, f.band_width_above, f.scale);
      filter.tffth_put_filter_Tsound_filter_settings_A(band);
    }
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
  // Without a track the share is one number, divided once.
  const double constant_share = share_setting / scale;
  Hsumming_extremes extremes(32767.0F, -32767.0F);
  for (LONG j = 0; j < length_; ++j) {
    const double w = tracks_.share ? eval_CTrack(tracks_.share, BaseTime(summing_seconds(j)), tracks_.doc,
                                                 tracks_.fps, share_setting) /
                                         scale
                                   : constant_share;
    const double term = have_filtered && frange != 0.0
                            ? w * (range_ * summing_headroom * ((filtered_[j] - flo) / frange * 2.0 - 1.0))
                            : 0.0;
    mix_[j] = static_cast<float>(term + mix_[j] * (1.0 - w));
    extremes.take(mix_[j]);
  }
  keep_extremes(extremes);
}

double SoundVarTag_SummedSound::master_gain_at(LONG j) const {
  // Beyond 0..1 the samples would leave the 16-bit range.
  const double m = tracks_.master
                       ? eval_CTrack(tracks_.master, BaseTime(summing_seconds(j)), tracks_.doc, tracks_.fps, 0.0)
                       : settings_.master_gain;
  return std::isnan(m) ? 0.0 : std::clamp(m, 0.0, 1.0);
}

void SoundVarTag_SummedSound::write_samples(WORD* out) const {
  // A constant sum, zero or not, has no shape to stretch: silence.
  if (range_ == 0.0F || !mix_) {
    std::fill(out, out + length_, WORD{0});
    return;
  }
  const double lo = lo_;
  const double range = range_;
  double master = master_gain_at(0);
  for (LONG j = 0; j < length_; ++j) {
    if (tracks_.master) master = master_gain_at(j);
    const double value = ((mix_[j] - lo) / range * 2.0 - 1.0) * summing_headroom * master;
    out[j] = summing_word(value);
  }
}
